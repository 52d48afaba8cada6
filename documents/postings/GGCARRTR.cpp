#include "documents/postings/GGCARRTR.h"

#include "core/contatori.h"
#include "core/controlli.h"
#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/record.h"
#include "core/transazioni.h"

namespace zt {

ZT_REGISTER_FORM(TCARRTR);
ZT_REGISTER_FORM(TCARRTRINH);

trznumericedit_zt& TCARRTR::totale(QString nome, QString etichetta, QString campo) {
    return valore_mostrato(std::move(nome), std::move(etichetta), totali, std::move(campo));
}

ui::Layout TCARRTR::disposizione() {
    return Column{pannello_parametri, pannello_codice, Row{Grow{pannello_campi}, pannello_bottoni_nuovi}};
}

void TCARRTR::FormCreate() {
    tabella.set_sql("select * from rtr where progressivo = :progressivo");
    testo_query_codice = "select rtr.progressivo, rtr.gen_codice, gen.descrizione1 gen_descrizione1, "
                         "rtr.data_registrazione, rtr.importo_dare_euro, rtr.importo_avere_euro, rtr.data_inizio, "
                         "rtr.data_fine, rtr.cen_codice, rtr.tvc_codice from rtr "
                         "inner join gen on gen.codice = rtr.gen_codice "
                         "where rtr.pnr_progressivo = :pnr_progressivo and rtr.pnr_riga = :pnr_riga";
    inserisci_progressivo = true;
    const QString importo = ",0.00;-,0.00;#";
    v_griglia.set_columns({{.field = "gen_codice", .title = "sottoconto"},
                           {.field = "gen_descrizione1", .title = "descrizione sottoconto", .width = 24},
                           {.field = "data_registrazione", .title = "data"},
                           {.field = "importo_dare_euro", .title = "costi", .format = importo},
                           {.field = "importo_avere_euro", .title = "ricavi", .format = importo},
                           {.field = "data_inizio", .title = "data inizio"},
                           {.field = "data_fine", .title = "data fine"},
                           {.field = "cen_codice", .title = "codice centro"},
                           {.field = "tvc_codice", .title = "codice voce"}});
    v_griglia_righe.set_columns({{.field = "data_registrazione", .title = "data"},
                                 {.field = "importo_dare_euro", .title = "costi", .format = importo},
                                 {.field = "importo_avere_euro", .title = "ricavi", .format = importo},
                                 {.field = "data_inizio", .title = "data inizio"},
                                 {.field = "data_fine", .title = "data fine"},
                                 {.field = "cen_codice", .title = "codice centro"},
                                 {.field = "tvc_codice", .title = "codce voce"}});
    gruppo_previsionali.set_layout(v_griglia_righe);
    pannello_codice.set_layout(Column{v_griglia, gruppo_previsionali});
    pannello_parametri.set_layout(Column{Row{v_pnr_progressivo, v_pnr_riga, v_conto, v_conto_descrizione},
                                         Table{Row{v_riga_dare, v_totale_dare}, Row{v_riga_avere, v_totale_avere}}});
    tab_pagina1.set_layout(
        Column{Row{v_gen_codice, v_gen_descrizione}, v_descrizione,
               Table{Row{v_data_inizio, v_data_fine}, Row{v_importo_dare_euro, v_importo_avere_euro}},
               Row{v_cen_codice, v_cen_descrizione}, Row{v_tvc_codice, v_tvc_descrizione}});
    tab_pannello_bottoni_nuovi_base.append(v_assegna_previsionale);
    for (trznumericedit_zt* campo : {&v_riga_dare, &v_riga_avere, &v_totale_dare, &v_totale_avere,
                                     static_cast<trznumericedit_zt*>(&v_importo_dare_euro),
                                     static_cast<trznumericedit_zt*>(&v_importo_avere_euro)}) {
        campo->set_decimals(sessione.decimali_importo);
        campo->set_format(importo);
    }
    TGESGRD::FormCreate();
    ordinamento = "gen_codice";
}

void TCARRTR::FormShow() {
    const Variant::List chiave = codice.list();
    pnr_progressivo = chiave.empty() ? 0 : chiave[0].integer();
    pnr_riga = chiave.size() < 2 ? 0 : chiave[1].integer();
    v_pnr_progressivo.set_value(pnr_progressivo);
    v_pnr_riga.set_value(pnr_riga);
    v_conto.set_value(gen_codice);
    v_conto_descrizione.set_value(ARC.arcdit.value(
        "select concat(trim(descrizione1), ' ', descrizione2) from gen where codice = :codice", gen_codice));
    v_riga_dare.set_value(importo_dare);
    v_riga_avere.set_value(importo_avere);
    aggiorna_totali();
    apri_query(previsionali, gen_codice);
    if (previsionali.empty()) {
        gruppo_previsionali.set_visible(false);
        v_assegna_previsionale.set_visible(false);
        v_griglia.set_hint("Ins - Invio - bottone barra strumenti per inserire competenza");
    } else {
        v_griglia.set_hint("selezionare nella griglia inferiore l'eventuale rateo previsionale da chiudere");
    }
    TGESGRD::FormShow();
}

void TCARRTR::FormKeyDown(ui::Key& key) {
    // The forecasts are only picked here: Enter and Ins start no competence row.
    if (v_griglia_righe.focused() && (key.is(Qt::Key_Return) || key.is(Qt::Key_Insert))) {
        key.consume();
        return;
    }
    TGESGRD::FormKeyDown(key);
}

void TCARRTR::esegui_query_codice() {
    query_codice.bind_named({{"pnr_progressivo", pnr_progressivo}, {"pnr_riga", pnr_riga}});
    TGESGRD::esegui_query_codice();
}

void TCARRTR::aggiorna_totali() {
    apri_query(totali, Variant::List{pnr_progressivo, pnr_riga});
}

void TCARRTR::assegna_codice() {
    codice =
        progressivo_inserimento_record != 0 ? progressivo_inserimento_record : query_codice["progressivo"].integer();
}

void TCARRTR::inizializza_record() {
    TGESGRD::inizializza_record();
    proponi_competenza();
}

/// A new row proposes the part of the journal row that the others leave uncovered.
void TCARRTR::proponi_competenza() {
    tabella["gen_codice"] = gen_codice;
    tabella["data_registrazione"] = data_registrazione;
    tabella["descrizione"] = descrizione;
    tabella["importo_dare_euro"] = arrotonda_importo(importo_dare - v_totale_dare.number());
    tabella["importo_avere_euro"] = arrotonda_importo(importo_avere - v_totale_avere.number());
    tabella["pnr_progressivo"] = pnr_progressivo;
    tabella["pnr_riga"] = pnr_riga;
}

void TCARRTR::controllo_sottoconto(bool blocco) {
    tabella_controllo(tabella_controllo_gen, v_gen_codice, {.blocco = blocco});
}

void TCARRTR::controllo_centro(bool blocco) {
    tabella_controllo(cen, v_cen_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TCARRTR::controllo_voce(bool blocco) {
    tabella_controllo(tvc, v_tvc_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TCARRTR::controllo_data_inizio() {
    if (!controllo || !v_data_inizio.date().empty())
        return;
    messaggio(msg::valore_non_consentito, "inizio competenza");
    v_data_inizio.set_focus();
    throw Abort{};
}

void TCARRTR::controllo_data_fine() {
    if (!controllo)
        return;
    if (v_data_fine.date().empty()) {
        messaggio(msg::valore_non_consentito, "fine competenza");
    } else if (!v_data_inizio.date().empty() && v_data_inizio.date() >= v_data_fine.date()) {
        messaggio(msg::errore, "la data di fine competenza deve essere superiore alla data di inizio");
    } else {
        return;
    }
    v_data_fine.set_focus();
    throw Abort{};
}

void TCARRTR::controllo_campi() {
    TGESGRD::controllo_campi();
    // A row without its account would count in the totals and be missing from the grid.
    controllo_sottoconto(true);
    controllo_data_inizio();
    controllo_data_fine();
    controllo_centro(true);
    controllo_voce(true);
}

void TCARRTR::visualizza_descrizioni() {
    controllo_sottoconto(false);
    controllo_centro(false);
    controllo_voce(false);
}

void TCARRTR::v_grigliaEnter() {
    TGESGRD::v_grigliaEnter();
    aggiorna_totali();
}

void TCARRTR::after_post() {
    TGESGRD::after_post();
    aggiorna_totali();
}

void TCARRTR::after_delete() {
    TGESGRD::after_delete();
    aggiorna_totali();
}

bool TCARRTR::FormCloseQuery() {
    if (!TGESGRD::FormCloseQuery())
        return false;
    if (!query_codice.empty() &&
        (query_codice["data_inizio"].date().empty() || query_codice["data_fine"].date().empty())) {
        messaggio(msg::errore, "date competenza non compilate correttamente");
        v_griglia.set_focus();
        return false;
    }
    aggiorna_totali();
    if (pareggiato_rateo)
        return true;
    if (arrotonda_importo(v_totale_dare.number()) == arrotonda_importo(importo_dare) &&
        arrotonda_importo(v_totale_avere.number()) == arrotonda_importo(importo_avere))
        return true;
    if (messaggio(msg::domanda_no, "l'importo del movimento è diverso da quello di primanota") == msg::si)
        return true;
    if (!query_codice.empty())
        v_importo_dare_euro.set_focus();
    return false;
}

void TCARRTR::v_assegna_previsionaleClick() {
    if (!v_assegna_previsionale.enabled() || previsionali.empty() ||
        messaggio(msg::domanda_no, "conferma assegnazione movimento previsionale") != msg::si)
        return;
    chiudi_rateo_previsionale();
}

/// Everything is asked before the transaction, which reads the forecast again under its lock, writes the entry and
/// changes the forecast; the analytic entries and the messages come after it.
void TCARRTR::chiudi_rateo_previsionale() {
    const int progressivo = previsionali["progressivo"].integer();
    const rateo_previsionale rateo = leggi_rateo_previsionale(progressivo);
    pareggiato_rateo = true;
    if (!rateo.ha_quota_fuori_esercizio()) {
        Close();
        return;
    }
    const bool sostituisci =
        messaggio(msg::domanda, "conferma per sostituire al movimento originale previsionale\r\n"
                                "un movimento per determinare la competenza parziale dell'esercizio\r\n"
                                "dalla data di inizio esercizio alla data di registrazione\r\n\r\n"
                                "la mancata conferma cancella il movimento originale previsionale") == msg::si;
    rateo_chiuso chiuso;
    const bool scritto = esegui_in_transazione([&] {
        chiuso = zt::chiudi_rateo_previsionale({.progressivo = progressivo,
                                                .pnr_progressivo = pnr_progressivo,
                                                .pnr_riga = pnr_riga,
                                                .data_registrazione = data_registrazione,
                                                .importo_dare = importo_dare,
                                                .importo_avere = importo_avere,
                                                .sostituisci = sostituisci});
    });
    if (!scritto) {
        // Another user may have closed it meanwhile: the grid shows what is left.
        pareggiato_rateo = false;
        riapri_query(previsionali);
        return;
    }
    if (chiuso.pnt_progressivo != 0) {
        scrivi_analitica_rateo(chiuso, data_registrazione);
        messaggio(msg::informazione,
                  "creato movimento primanota con progressivo: " + QString::number(chiuso.pnt_progressivo));
        messaggio(msg::informazione,
                  sostituisci ? "modificato movimento originale rateo con progressivo: " + QString::number(progressivo)
                              : "cancellato movimento originale rateo");
    }
    Close();
}

} // namespace zt
