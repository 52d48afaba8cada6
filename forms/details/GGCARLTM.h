#pragma once

#include "forms/details/GGDETRIGA.h"
#include "forms/details/lotti_riga.h"

namespace zt {

/// The lots of a document row, each with its quantity.
class TCARLTM : public TDETRIGA {
public:
    TCARLTM();

    dati_lotti dati;

private:
    lotti_riga lotti{dati};
    TMyQuery_zt lot{ARC.arcdit, "select descrizione, chiuso, data_scadenza from lot "
                                "where art_codice = :art_codice and lotto = :lotto"};
    /// The company and the warehouse both refuse to take more of a lot than is available.
    bool limita_a_disponibilita = false;
    /// The transaction of scrivi_record(), which after_post() commits before the grid is read again.
    sql::Transaction* memorizzazione = nullptr;

    trzedit_zt& v_art_codice = dato("v_art_codice", "codice articolo", 26);
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", lotti.art, "descrizione1");
    trznumericedit_zt& v_quantita_totale = totale("v_quantita_totale", "quantità totale", "totale_quantita");
    trznumericedit_zt& v_quantita_riga = valore_mostrato("v_quantita_riga", "quantità riga documento");

    trzdbedit_zt& v_lotto =
        add<trzdbedit_zt>("v_lotto", {.label = "lotto",
                                      .hint = "lotto o matricola [F4 F5] [F9=codice automatico]",
                                      .data = {tabella, "lotto"},
                                      .lookcoll = {.table = "lot", .visname = "LOT001", .program = "GESLOT"},
                                      .on_enter = [this] { v_lottoEnter(); },
                                      .on_exit = [this] { v_lottoExit(); }});
    trzedit_zt& v_lot_descrizione = descrizione("v_lot_descrizione", lot);
    trzdatetimeedit_zt& v_lot_data_scadenza = add<trzdbdatetimeedit_zt>(
        "v_lot_data_scadenza", {.label = "scadenza", .data = {lot, "data_scadenza"}, .read_only = true});
    trzedit_zt& v_lot_chiuso =
        add<trzdbeditdescrizione_zt>("v_lot_chiuso", {.label = "chiuso", .data = {lot, "chiuso"}, .width = 3});
    trzdbnumericedit_zt& v_quantita =
        add<trzdbnumericedit_zt>("v_quantita", {.label = "quantità",
                                                .hint = "quantità del lotto [F11=saldo riga]",
                                                .data = {tabella, "quantita"},
                                                .on_exit = [this] { v_quantitaExit(); }});
    trzdatetimeedit_zt& v_data_scadenza = add<trzdatetimeedit_zt>(
        "v_data_scadenza", {.label = "data scadenza", .hint = "scadenza del nuovo lotto", .read_only = true});

    void FormCreate() override;
    void FormShow() override;
    /// F9: in the grid a run of serial numbers, in the lot field the automatic code.
    void FormKeyDown(ui::Key& key) override;
    void inizializza_record() override;
    void pannello_campiExit() override;
    /// Stores the posting in a transaction that first takes the lot again under a lock, and refuses it when another
    /// user has taken meanwhile what the user chose.
    void scrivi_record() override;
    void after_post() override;
    void visualizza_descrizioni() override;
    void controllo_campi() override { controllo_disponibilita(); }
    void visualizza_collegato(bool obbligatorio) override;
    void set_codice_archivio() override;
    sql::Values campi_riga() const override { return lotti.campi_riga(); }
    void assegna_saldo() override;
    bool controllo_quadratura() override;
    void voci_cambiate() override;

    void genera_matricole();
    void v_lottoEnter();
    void v_lottoExit();
    void v_quantitaExit();
    void controllo_lotto();
    void avvisa_sul_lotto();
    void avvisa_scadenza_precedente();
    void controllo_disponibilita();
    std::optional<double> giacenza_lotto(const QString& saldo, bool bloccata = false);
    /// Why the posting cannot be stored as it stands, read under the lot's lock; empty when it can.
    QString mancanza_bloccata();
    void abilita_scadenza(bool abilita);
    [[noreturn]] void rifiuta_lotto();
    bool quadra() const;
};

class TCARLTMINH : public TCARLTM {};

} // namespace zt
