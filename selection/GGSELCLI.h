#pragma once

#include "selection/GGSELEZIONE.h"

namespace zt {

/// Customers, by ten fields in two columns and "escludi obsoleti". Customer codes are filled with "0" to 8 characters
/// when the company's names are numeric; every open-bound completion stops once the dialog is closing.
class TSELCLI : public TSELEZIONE {
public:
    TSELCLI();
    static const dialogo_selezione& campi_tabella();
};

/// The customers' extra conditions.
class TSELCLI01 : public TSELEXTRA {};

/// The branches of the customer `cli_codice`, which the caller sets before the show: F4 and Ins list only that
/// customer's branches, and give back the branch code alone.
class TSELIND : public TSELEZIONE {
public:
    QString cli_codice;
    /// Holds `cli_codice` while the dialog shows; never shown.
    trzedit_zt& v_cli_codice;

    TSELIND();

protected:
    void FormShow() override;
    void set_codice_archivio() override;
    void get_codice_archivio() override;
    void inserisci(riga_selezione& riga) override;

private:
    /// The branch edit with the focus, or null.
    trzedit_zt* codice_filiale_attivo() const;
};

/// The customers' accounting categories.
class TSELTCC : public TSELEZIONE {
public:
    TSELTCC();
};

} // namespace zt
