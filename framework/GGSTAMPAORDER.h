#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The choice among the pieces of SQL stored for a print program.
class scelta_testo_stampa : public TSCELTA {
public:
    QString programma_passato;

protected:
    /// `risultato` gets the chosen row's `testo`, or is emptied.
    scelta_testo_stampa(const QString& tabella, QString titolo, QString& risultato);

private:
    void FormShow() override;
    void FormClose() override;

    TMyQuery_zt query;
    QString titolo;
    QString& risultato;
};

/// The stored sort orders (table `torder`).
class TSTAMPAORDER : public scelta_testo_stampa {
public:
    TSTAMPAORDER() : scelta_testo_stampa("torder", "STAMPAORDER  Selezione ordinamento", testo_order_by) {}
    QString testo_order_by;
};

/// The stored extra filters (table `twhere`).
class TSTAMPAWHERE : public scelta_testo_stampa {
public:
    TSTAMPAWHERE() : scelta_testo_stampa("twhere", "STAMPAWHERE  Selezione filtro extra", testo_where) {}
    QString testo_where;
};

} // namespace zt
