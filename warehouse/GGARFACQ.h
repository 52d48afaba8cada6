#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// The search for an article by the code that a supplier (TARFACQ) or a customer (TARCVEN) gives it: the articles
/// whose partner code contains the text, in any case, with "%" and "_" as wildcards. Enter or a double click gives
/// the article chosen; Esc leaves `art_codice` empty.
class TRICERCA_CODICE_PARTNER : public TSCELTA {
public:
    /// The article chosen; empty when none was.
    QString art_codice;

protected:
    struct ricerca {
        QString titolo;
        /// The select, with the parameters `partner` and `modello`.
        QString testo;
        std::vector<ui::GridColumn> colonne;
    };
    explicit TRICERCA_CODICE_PARTNER(ricerca definizione) : definizione(std::move(definizione)) {}

    virtual QString partner() const = 0;
    virtual QString codice_cercato() const = 0;

private:
    ricerca definizione;
    TMyQuery_zt query{ARC.arcdit};

    void FormShow() override;
    void v_confermaClick() override;
};

/// By the supplier's codes, its alternative ones (`arfart`) included.
class TARFACQ : public TRICERCA_CODICE_PARTNER {
public:
    TARFACQ();
    QString frn_codice, codice_articolo_fornitore;

private:
    QString partner() const override { return frn_codice; }
    QString codice_cercato() const override { return codice_articolo_fornitore; }
};

/// By the customer's codes.
class TARCVEN : public TRICERCA_CODICE_PARTNER {
public:
    TARCVEN();
    QString cli_codice, codice_articolo_cliente;

private:
    QString partner() const override { return cli_codice; }
    QString codice_cercato() const override { return codice_articolo_cliente; }
};

/// The article that the holder of a movement (`cfg_tipo` "F" or "C", `cfg_codice`) calls by a code containing
/// `testo`, as the user picks it; empty when he picks none, or the movement has no such holder.
QString cerca_articolo_codice_partner(const QString& cfg_tipo, const QString& cfg_codice, const QString& testo);

} // namespace zt
