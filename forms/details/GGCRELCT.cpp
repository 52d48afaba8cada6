#include "forms/details/GGCRELCT.h"

#include "core/importi.h"
#include "forms/details/campi.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "pricing/campi_prezzo.h"

namespace zt {

ZT_REGISTER_FORM(TCRELCT);
ZT_REGISTER_FORM(TCRELCTINH);

trzedit_zt& TCRELCT::sconto(const QString& colonna, QString etichetta, TMyQuery_zt& controllo_sconto) {
    trzedit_zt& codice_sconto =
        aggiungi_sconto(*this, "v_" + colonna, {.label = std::move(etichetta), .data = {tabella, colonna}});
    codice_sconto.on_exit.connect([this, &controllo_sconto, &codice_sconto] {
        tabella_controllo(controllo_sconto, codice_sconto, {.accetta_vuoto = true, .blocco = true});
    });
    return codice_sconto;
}

void TCRELCT::FormCreate() {
    tabella.set_sql("select * from lct where progressivo = :progressivo");
    disabilita_navigazione = true;
    disponi_campi();
    TGESARC::FormCreate();
    no_inserimento_record = true;
    tool_inserimento.set_visible(false);
    v_progressivo.set_tab_stop(true);
    for (trznumericedit_zt* quantita : {&v_quantita, &v_quantita_origine}) {
        quantita->set_decimals(sessione.decimali_max_quantita);
        quantita->set_format(formato_numero_vuoto(sessione.decimali_max_quantita));
    }
}

void TCRELCT::disponi_campi() {
    v_art_codice.set_width(20);
    pannello_codice.set_layout(v_progressivo);
    tab_pagina1.set_layout(
        Column{Row{v_data_registrazione, v_data_documento}, Row{v_numero_documento, v_serie_documento},
               Row{v_cli_codice, v_cli_descrizione1, v_cli_citta},
               Row{v_art_codice, v_art_descrizione1, v_art_descrizione2, v_art_tum_codice}, v_riferimento,
               v_riferimento_interno, v_quantita_tum, Row{v_quantita, v_quantita_origine},
               Row{v_fct_codice, v_fct_descrizione1}, Row{v_numero_certificato, v_data_certificato},
               Row{v_data_produzione, v_pezzatura}, Row{v_art_codice_lavorazione, v_art_descrizione1_lavorazione},
               v_prezzo, Row{v_tsm_codice, v_tsm_descrizione}, Row{v_tsm_codice_art, v_tsm_descrizione_art}});
}

void TCRELCT::FormShow() {
    origine = origine_riga::da_codice(std::exchange(codice, {}));
    TGESARC::FormShow();
    v_quantita_origine.set_value(dati.quantita);
    progressivo = dati.lct_progressivo;
    if (dati.creazione_modifica)
        crea_lavorazione();
    carica_parametro_query(tabella, progressivo);
    visualizza_descrizioni();
}

void TCRELCT::crea_lavorazione() {
    const Variant art_codice_prestazione =
        ARC.arcdit.value("select art_codice from tlt where codice = :codice", sessione.ditta_corrente);
    progressivo = setta_valore_generatore(ARC.arcdit, "LCT_PROGRESSIVO");
    tabella.append();
    assegna_campi(tabella, origine.colonne());
    assegna_campi(tabella, {{"progressivo", progressivo},
                            {"data_registrazione", dati.data_registrazione},
                            {"data_documento", dati.data_documento},
                            {"cli_codice", dati.cli_codice},
                            {"art_codice", dati.art_codice},
                            {"serie_documento", dati.serie_documento},
                            {"numero_documento", dati.numero_documento},
                            {"quantita", dati.quantita},
                            {"art_codice_lavorazione", art_codice_prestazione.text()}});
    scrivi_record();
}

void TCRELCT::FormKeyDown(ui::Key& key) {
    if (v_riferimento.focused() && key.take(Qt::Key_F4))
        scegli_riferimento();
    else
        TGESARC::FormKeyDown(key);
}

void TCRELCT::esci() {
    TGESARC::esci();
    Close();
}

void TCRELCT::scegli_riferimento() {
    Variant lavorazione;
    lookup_archivio(ARC.arcdit, "lct", "LCTRIF", lavorazione,
                    {.filtro_01 = v_cli_codice.value(), .filtro_02 = "no", .chiave_fissa = "RIFERIMENTO"});
    if (!lavorazione.is_blank())
        v_riferimento.set_value(
            ARC.arcdit.value("select riferimento from lct where progressivo = :progressivo", lavorazione.integer()));
}

void TCRELCT::visualizza_descrizioni() {
    tabella_controllo(cli, v_cli_codice);
    tabella_controllo(art, v_art_codice);
    cifre_decimali_quantita = decimali_articolo(v_art_codice.text());
    controllo_codici(false);
}

void TCRELCT::controllo_codici(bool blocco) {
    controllo_produttore(blocco);
    tabella_controllo(art_lavorazione, v_art_codice_lavorazione, {.blocco = blocco});
    controllo_sconti(blocco);
}

void TCRELCT::controllo_produttore(bool blocco) {
    tabella_controllo(fct, v_fct_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TCRELCT::controllo_sconti(bool blocco) {
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true, .blocco = blocco});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true, .blocco = blocco});
}

void TCRELCT::v_quantitaExit() {
    if (!controllo)
        return;
    arrotonda_quantita(v_quantita, cifre_decimali_quantita);
    const double quantita = arrotonda(4, v_quantita.number());
    if (quantita != arrotonda(4, dati.quantita))
        messaggio(msg::errore, "la quantità digitata è diversa dalla quantità di origine del documento");
    if (quantita != arrotonda(4, variato_importo) && ARC.dit["listini_scaglioni"] == "si")
        proponi_prezzo();
}

void TCRELCT::v_art_codice_lavorazioneExit() {
    const QString precedente = variato_stringa; // a refused code is entered again, which would forget it
    tabella_controllo(art_lavorazione, v_art_codice_lavorazione, {.blocco = true});
    if (controllo && (v_art_codice_lavorazione.text() != precedente || v_prezzo.number() == 0))
        proponi_prezzo();
}

void TCRELCT::v_prezzoExit() {
    const double prezzo = arrotonda(sessione.decimali_prezzo, v_prezzo.number());
    if (controllo && prezzo != arrotonda(sessione.decimali_max_prezzo, v_prezzo.number()))
        v_prezzo.set_value(prezzo);
}

void TCRELCT::proponi_prezzo() {
    const prezzo_trovato trovato = TCERCA_PREZZO().cerca_prezzo({.cfg_tipo = "C",
                                                                 .cfg_codice = v_cli_codice.text(),
                                                                 .tipo_prezzo = "listino vendita",
                                                                 .art_codice = v_art_codice_lavorazione.text(),
                                                                 .quantita = v_quantita.number(),
                                                                 .data_prezzo = v_data_registrazione.date(),
                                                                 .tva_codice = sessione.valuta_ditta,
                                                                 .cifre_decimali_prezzo = sessione.decimali_prezzo,
                                                                 .listino = cli["tlv_codice"].text()});
    if (modifica_dataset(tabella))
        assegna_campi(tabella, {{"prezzo", trovato.prezzo},
                                {"tsm_codice", trovato.tsm_codice},
                                {"tsm_codice_art", trovato.tsm_codice_art}});
    controllo_sconti(false);
}

void TCRELCT::controllo_cancella() {
    TGESARC::controllo_cancella();
    if (tabella["quantita_evasa"].number() == 0)
        return;
    messaggio(msg::errore, "il documento è già stato evaso e quindi non è possibile cancellarlo");
    controllo_cancella_edit = false;
}

} // namespace zt
