#pragma once

#include "forms/details/GGDETRIGA.h"

namespace zt {

/// The warehouse locations of a document row.
class TCARUBM : public TDETRIGA {
public:
    TCARUBM();

    dati_ubicazioni dati;

private:
    TMyQuery_zt art{ARC.arcdit,
                    "select concat(trim(art.descrizione1), ' ', art.descrizione2) descrizione, tub.ubicazione_unica "
                    "from art left join tub on tub.codice = art.tub_codice where art.codice = :codice"};
    TMyQuery_zt tmo{ARC.arcdit, "select descrizione from tmo where codice = :codice"};
    /// The location, with the article's stock in it.
    TMyQuery_zt tub{ARC.arcdit};

    trzedit_zt& v_art_codice = dato("v_art_codice", "articolo", 26);
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art);
    trzedit_zt& v_tmo_codice = dato("v_tmo_codice", "causale", 5);
    trzedit_zt& v_tmo_descrizione = descrizione("v_tmo_descrizione", tmo);
    trznumericedit_zt& v_quantita_totale = totale("v_quantita_totale", "quantità totale", "quantita");
    trznumericedit_zt& v_quantita_riga = valore_mostrato("v_quantita_riga", "qtà documento");

    trzdbedit_zt& v_tub_codice =
        add<trzdbedit_zt>("v_tub_codice", {.label = "ubicazione",
                                           .hint = "codice ubicazione [F4 F5]",
                                           .data = {tabella, "tub_codice"},
                                           .lookcoll = {.table = "tub", .visname = "TUB", .program = "GESTUB"},
                                           .on_exit = [this] { controllo_ubicazione(true); }});
    trzedit_zt& v_tub_descrizione = descrizione("v_tub_descrizione", tub);
    trzdbnumericedit_zt& v_quantita = add<trzdbnumericedit_zt>(
        "v_quantita", {.label = "quantità", .hint = "quantità [F11=saldo riga]", .data = {tabella, "quantita"}});
    trzdbedit_zt& v_descrizione =
        add<trzdbedit_zt>("v_descrizione", {.label = "descrizione", .data = {tabella, "descrizione"}});
    trzdbcombobox_zt& v_tipo_movimento =
        add<trzdbcombobox_zt>("v_tipo_movimento", {.label = "tipo movimento",
                                                   .data = {tabella, "tipo_movimento"},
                                                   .items = {"carico", "scarico", "impegnato", "ordinato"},
                                                   .read_only = true});
    trznumericedit_zt& v_esistenza = giacenza("esistenza", "esistenza");
    trznumericedit_zt& v_impegnato = giacenza("impegnato", "impegnato");
    trznumericedit_zt& v_ordinato = giacenza("ordinato", "ordinato");
    trznumericedit_zt& v_disponibilita = giacenza("disponibilita", "disponibilità");

    void FormCreate() override;
    void FormShow() override;
    void visualizza_descrizioni() override { controllo_ubicazione(false); }
    void controllo_campi() override { controllo_ubicazione(true); }
    void voci_cambiate() override { controllo_ubicazione(false); }
    sql::Values campi_riga() const override;
    void assegna_saldo() override;
    bool controllo_quadratura() override;

    trznumericedit_zt& giacenza(const QString& campo, QString etichetta);
    void controllo_ubicazione(bool blocco);
};

class TCARUBMINH : public TCARUBM {};

} // namespace zt
