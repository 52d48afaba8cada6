// Entering a row: the article and its stock, quantity, price, discounts and amounts, the single lot, the rows of the
// barcode reader and the spread of accessory costs.

#include "core/controlli.h"
#include "core/finestre.h"
#include "core/importi.h"
#include "core/lookup.h"
#include "core/lotti.h"
#include "core/numeri.h"
#include "core/record.h"
#include "framework/GGIMPALF.h"
#include "platform/base/number.h"
#include "pricing/GGVISLSV.h"
#include "pricing/listini_acquisto.h"
#include "warehouse/GGARFACQ.h"
#include "warehouse/GGGESMOV.h"

#include "warehouse/GGGESMOV/calcoli.h"
#include "warehouse/GGLTTERLAS.h"
#include "warehouse/GGSCELTM.h"
#include "warehouse/GGSPEMOV.h"

namespace zt {
namespace {

[[noreturn]] void rifiuta_campo(ui::Control& campo, const QString& testo) {
    messaggio(msg::errore, testo);
    setta_fuoco(campo);
    throw Abort{};
}

QColor colore_esistenza(double esistenza) {
    if (esistenza < 0)
        return Qt::red;
    return esistenza > 0 ? QColor(Qt::green) : QColor(Qt::yellow);
}

} // namespace

// The row panel and the values before the edit.

void TGESMOV::pannello_righeEnter() {
    TGESDOC::pannello_righeEnter();
    imposta_abilitazione(v_quantita_prelevata, tmo["registro_imbottigliamento"] == "si");
    codice_lotto_matricola_singolo.clear();
    peso_letto = 0;
    progressivo_nca = 0;
    tac_codice_nca.clear();
    if (tabella_righe.state() == sql::State::insert) {
        decimali_quantita_riga = 4;
        if (tabella_righe["tma_codice"].text().isEmpty())
            tabella_righe["tma_codice"] = tabella["tma_codice"];
        tabella_righe["cms_codice"] = tabella["cms_codice"];
        tabella_righe["tipologia"] = tabella["tipologia"];
        if (tabella_righe["tipo_movimento"].text().isEmpty())
            tabella_righe["tipo_movimento"] = "normale";
    } else {
        decimali_quantita_riga = decimali_articolo(tabella_righe["art_codice"].text());
    }
    abilita_importo();
}

void TGESMOV::azzera_valori_riga() {
    vecchio_riga = {};
}

void TGESMOV::salva_valori_riga() {
    const auto& r = tabella_righe;
    vecchio_riga = {.art_codice = r["art_codice"].text(),
                    .quantita = r["quantita"].number(),
                    .prezzo = r["prezzo"].number(),
                    .tsm_codice = r["tsm_codice"].text(),
                    .tsm_codice_art = r["tsm_codice_art"].text(),
                    .tipo_movimento = r["tipo_movimento"].text(),
                    .importo = r["importo"].number(),
                    .importo_euro = r["importo_euro"].number(),
                    .spese = r["importo_spese"].number(),
                    .spese_euro = r["importo_spese_euro"].number(),
                    .tma_codice = r["tma_codice"].text(),
                    .cms_codice = r["cms_codice"].text(),
                    .tipologia = r["tipologia"].text()};
}

/// With a movement linked to this one, the change or deletion of the row will be carried over to it.
void TGESMOV::nota_collegato() {
    collegato.open(tabella["progressivo"].integer());
    std::vector<int> progressivi;
    for (const sql::Record& riga : collegato)
        progressivi.push_back(riga["progressivo"].integer());
    const int progressivo = movimenti::movimento_collegato(progressivi, tabella["progressivo_collegato_dsb"].integer());
    if (progressivo == 0)
        return;
    messaggio(msg::errore, "il documento ha un movimento collegato che verrà aggiornato automaticamente");
    progressivo_collegato_modifica = progressivo;
    riga_origine_modifica = tabella_righe["riga"].integer();
}

void TGESMOV::controllo_edit_righe() {
    TGESDOC::controllo_edit_righe();
    if (!controllo_cancella_edit || generazione_collegato || lettore || assegna_spese_trasporto ||
        riassegnazione_commessa)
        return;
    if (controllo_esercizio_giornale()) {
        controllo_cancella_edit = false;
        return;
    }
    if (tabella_righe.state() != sql::State::insert && esiste_righe)
        nota_collegato();
}

void TGESMOV::controllo_cancella_righe() {
    TGESDOC::controllo_cancella_righe();
    if (!controllo_cancella_edit)
        return;
    if (controllo_esercizio_giornale()) {
        controllo_cancella_edit = false;
        return;
    }
    nota_collegato();
}

// The checks.

void TGESMOV::visualizza_descrizioni_righe() {
    tabella_controllo(tabella_controllo_art, v_art_codice,
                      {.frn_codice = tabella["cfg_tipo"] == "F" ? tabella["cfg_codice"].text() : QString()});
    tabella_controllo(tma_righe, v_tma_codice_righe);
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
    leggi_esistenze();
}

void TGESMOV::art_controllo(bool blocco) {
    const QString fornitore = tabella["cfg_tipo"] == "F" ? tabella["cfg_codice"].text() : QString();
    tabella_controllo(tabella_controllo_art, v_art_codice, {.blocco = blocco, .frn_codice = fornitore});
    // The grid shows the article's description from the moment its code is typed, not from the row's store.
    if (tabella_righe.editing() && tabella_righe["art_descrizione"] != tabella_controllo_art["descrizione"])
        tabella_righe["art_descrizione"] = tabella_controllo_art["descrizione"].value();
    if (blocco)
        peso_letto = barcode.da_barcode ? 0 : barcode.peso;
    art.open(tabella_righe["art_codice"].text());
    if (controllo)
        leggi_esistenze();
    if (blocco && !tabella_controllo_art.empty() && tabella_controllo_art["tipo_articolo"] != "fiscale")
        rifiuta_campo(v_art_codice, "il tipo articolo deve assere \"fiscale\" per poter essere gestito a magazzino");
}

void TGESMOV::controllo_campi_righe() {
    art_controllo(true);
    tabella_controllo(tma_righe, v_tma_codice_righe, {.blocco = true});
    if (!domanda_quantita_zero()) {
        setta_fuoco(v_quantita);
        throw Abort{};
    }
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true, .blocco = true});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true, .blocco = true});
}

bool TGESMOV::domanda_quantita_zero() {
    if (!controllo || tabella_righe["quantita"].number() != 0)
        return true;
    return messaggio(msg::domanda_no, "la quantità del movimento è zero\rsi vuole proseguire comunque?") == msg::si;
}

// The article and its stock.

void TGESMOV::leggi_esistenze() {
    const QString articolo = tabella_righe["art_codice"].text();
    QString deposito = tabella_righe["tma_codice"].text();
    if (deposito.isEmpty())
        deposito = tabella["tma_codice"].text();
    esistenza_deposito.open(articolo, deposito);
    esistenza_totale.open(articolo);
    // Until the linked movement is written, the stock holds only this movement's side of it.
    const double in_attesa = esistenza_collegato_in_attesa(articolo);
    const double nel_deposito =
        esistenza_deposito["esistenza"].number() + (deposito == tabella["tma_codice_collegato"].text() ? in_attesa : 0);
    const double nei_depositi = esistenza_totale["esistenza"].number() + in_attesa;
    v_esistenza_deposito.set_value(nel_deposito);
    v_esistenza_totale.set_value(nei_depositi);
    v_esistenza_deposito.set_color(colore_esistenza(nel_deposito));
    v_esistenza_totale.set_color(colore_esistenza(nei_depositi));
}

double TGESMOV::esistenza_collegato_in_attesa(const QString& articolo) {
    const QString tmo_collegata = tabella["tmo_codice_collegato"].text();
    const QString tma_collegato = tabella["tma_codice_collegato"].text();
    if (progressivo_da_collegare <= 0 || tmo_collegata.isEmpty() || tma_collegato.isEmpty() || articolo.isEmpty())
        return 0;
    if (ARC.arcdit.value("select proprieta from tma where codice = :codice", tma_collegato) != "si")
        return 0;
    const double quantita = ARC.arcdit
                                .value("select sum(quantita) from mmr where progressivo = :progressivo "
                                       "and art_codice = :art_codice",
                                       progressivo_da_collegare, articolo)
                                .number();
    const auto effetto = movimenti::movimento_quantita(
        ARC.arcdit.value("select esistenza from tmo where codice = :codice", tmo_collegata).text(), quantita);
    return effetto ? effetto->quantita_entrate - effetto->quantita_uscite : 0;
}

void TGESMOV::avviso_esistenza() {
    if (controllo_esistenza != "si" || esistenza_deposito["esistenza"].number() > 0)
        return;
    QString deposito = tabella_righe["tma_codice"].text();
    if (deposito.isEmpty())
        deposito = tabella["tma_codice"].text();
    messaggio(msg::avviso, "l'esistenza dell'articolo [" +
                               format_number(esistenza_deposito["esistenza"].number(),
                                             formato_numero(sessione.decimali_max_quantita)) +
                               "] nel deposito [" + deposito + "] è negativa o uguale a zero");
}

void TGESMOV::v_art_codiceExit() {
    const QString precedente = valore_entrata;
    art_controllo(true);
    if (!controllo || v_art_codice.text() == precedente)
        return;
    // Once for each change, also when what follows stores the row and so leaves the field again.
    valore_entrata = v_art_codice.text();
    avviso_esistenza();
    decimali_quantita_riga = decimali_articolo(tabella_righe["art_codice"].text());
    if (tabella_righe.state() == sql::State::insert && tmo["controllo_articoli_doppi"] == "si") {
        const Variant doppio = ARC.arcdit.value(
            "select riga from mmr where progressivo = :progressivo and art_codice = :art_codice order by riga",
            tabella["progressivo"].integer(), tabella_righe["art_codice"].text());
        if (!doppio.is_blank())
            messaggio(msg::avviso, "l'articolo è già stato inserito alla riga " + doppio.text());
    }
    proponi_prezzo();
    completa_da_barcode();
}

/// A new row read from a barcode that carries its quantity, or from a weight barcode, is complete: it is stored, and
/// the focus goes back to the grid for the next one.
void TGESMOV::completa_da_barcode() {
    if (tabella_righe.state() != sql::State::insert)
        return;
    double quantita = 0;
    if (barcode.da_barcode)
        quantita = ARC.dit["barcode_quantita_unitaria"] == "si" ? barcode.quantita : 0;
    else
        quantita = barcode.peso;
    if (quantita == 0)
        return;
    tabella_righe["quantita"] = quantita;
    proponi_prezzo();
    calcola_importi();
    v_griglia_righe.set_focus();
}

// Quantity, price, discounts and amounts.

/// A weight read from a weight barcode for the row's article becomes its quantity.
void TGESMOV::v_quantitaEnter() {
    numero_entrata = arrotonda(4, tabella_righe["quantita"].number());
    if (peso_letto != 0 && art["codice_barre_peso"] != "no" && modifica_dataset(tabella_righe))
        tabella_righe["quantita"] = std::exchange(peso_letto, 0);
}

void TGESMOV::v_quantitaExit(bool scegli_lotto) {
    if (!controllo)
        return;
    if (!domanda_quantita_zero()) {
        setta_fuoco(v_quantita);
        throw Abort{};
    }
    const double quantita = tabella_righe["quantita"].number();
    if (arrotonda(decimali_quantita_riga, quantita) != arrotonda(4, quantita))
        tabella_righe["quantita"] = arrotonda(decimali_quantita_riga, quantita);
    regola_quantita_zero();
    regola_prezzo_zero();
    if (arrotonda(4, tabella_righe["quantita"].number()) != numero_entrata) {
        if (art["registro_commercializzazione"] == "si" && tmo["registro_imbottigliamento"] == "si")
            tabella_righe["quantita_prelevata"] =
                tabella_righe["quantita"].number() * art["coefficiente_commercializzazio"].number();
        if (listini_scaglioni == "si")
            proponi_prezzo();
        calcola_importi();
    }
    if (scegli_lotto)
        scegli_lotto_singolo();
}

void TGESMOV::regola_quantita_zero() {
    if (tabella_righe["quantita"].number() == 0 && tabella_righe["prezzo"].number() != 0) {
        tabella_righe["prezzo"] = 0;
        calcola_importi();
    }
}

void TGESMOV::regola_prezzo_zero() {
    if (!controllo || tabella_righe["prezzo"].number() != 0)
        return;
    for (const char* campo : {"tsm_codice", "tsm_codice_art"})
        if (!tabella_righe[campo].text().isEmpty()) {
            tabella_righe[campo] = "";
            calcola_importi();
        }
}

/// On a new row of a lot article, with one lot a row, the lot is chosen as the quantity is given.
void TGESMOV::scegli_lotto_singolo() {
    if (tabella_righe.state() != sql::State::insert || art["lotti"] != "si" || lotti != "si" ||
        gestione_lotto_singolo != "si")
        return;
    auto scelta = ui::create_form_as<TSCELTM>("TSCELTM");
    if (!scelta)
        return;
    scelta->art_codice = tabella_righe["art_codice"].text().trimmed();
    scelta->quantita = tabella_righe["quantita"].number();
    scelta->lotto = codice_lotto_matricola_singolo;
    scelta->tma_codice = tabella_righe["tma_codice"].text();
    scelta->tmo_codice = tabella["tmo_codice"].text().trimmed();
    scelta->cifre_decimali_quantita = decimali_quantita_riga;
    scelta->esiste_righe = esiste_righe;
    if (!scelta->esegui_form)
        return;
    scelta->ShowModal();
    if (scelta->lotto != codice_lotto_matricola_singolo)
        codice_lotto_matricola_singolo = scelta->lotto;
    if (scelta->quantita != tabella_righe["quantita"].number()) {
        tabella_righe["quantita"] = scelta->quantita;
        regola_quantita_zero();
        calcola_importi();
    }
}

void TGESMOV::v_prezzoEnter() {
    numero_entrata = arrotonda(sessione.decimali_prezzo_acq, v_prezzo.number());
    if (tabella_righe["quantita"].number() != 0 && tabella_righe["prezzo"].number() == 0 && tabella_righe.editing())
        proponi_prezzo();
}

void TGESMOV::v_prezzoExit() {
    const double prezzo = tabella_righe["prezzo"].number();
    if (arrotonda(decimali_prezzo, prezzo) != arrotonda(sessione.decimali_prezzo_acq, prezzo))
        tabella_righe["prezzo"] = arrotonda(decimali_prezzo, prezzo);
    abilita_importo();
    regola_quantita_zero();
    regola_prezzo_zero();
    if (arrotonda(sessione.decimali_prezzo_acq, tabella_righe["prezzo"].number()) != numero_entrata)
        calcola_importi();
}

void TGESMOV::v_scontoExit(trzedit_zt& campo, TMyQuery_zt& controllo_codice) {
    const QString precedente = valore_entrata;
    regola_prezzo_zero();
    tabella_controllo(controllo_codice, campo, {.accetta_vuoto = true, .blocco = true});
    if (campo.text() != precedente)
        calcola_importi();
}

void TGESMOV::v_importoExit() {
    if (!tabella_righe.editing())
        return;
    const double importo = tabella_righe["importo"].number();
    if (arrotonda(decimali_importo, importo) != arrotonda(2, importo))
        tabella_righe["importo"] = arrotonda(decimali_importo, importo);
    if (arrotonda(2, tabella_righe["importo"].number()) != numero_entrata)
        tabella_righe["importo_euro"] =
            arrotonda_importo(tabella_righe["importo"].number() / tabella["cambio"].number());
}

void TGESMOV::v_importo_speseExit() {
    if (!tabella_righe.editing())
        return;
    const double spese = tabella_righe["importo_spese"].number();
    if (arrotonda(decimali_importo, spese) != arrotonda(2, spese))
        tabella_righe["importo_spese"] = arrotonda(decimali_importo, spese);
    if (arrotonda(2, tabella_righe["importo_spese"].number()) != numero_entrata)
        tabella_righe["importo_spese_euro"] =
            arrotonda_importo(tabella_righe["importo_spese"].number() / tabella["cambio"].number());
}

void TGESMOV::abilita_importo() {
    const bool digitabile = tabella_righe["prezzo"].number() == 0 && parte_attiva == "pannello_righe" &&
                            ARC.utn["importi_magazzino"] != "visualizza";
    imposta_abilitazione(v_importo, digitabile);
}

void TGESMOV::proponi_prezzo() {
    if (!tabella_righe.editing())
        return;
    const Date data_documento = tabella["data_documento"].date();
    const QString cfg_tipo = tabella["cfg_tipo"].text();
    const prezzo_trovato trovato = cerca_prezzi.cerca_prezzo(
        {.cfg_tipo = cfg_tipo,
         .cfg_codice = tabella["cfg_codice"].text(),
         .tipo_prezzo = movimenti::tipo_prezzo_proposto(tmo["prezzo_proposto"].text(), cfg_tipo),
         .art_codice = tabella_righe["art_codice"].text(),
         .tma_codice = tabella_righe["tma_codice"].text(),
         .quantita = tabella_righe["quantita"].number(),
         .data_prezzo = data_documento.empty() ? tabella["data_registrazione"].date() : data_documento,
         .tva_codice = tabella["tva_codice"].text(),
         .cambio = tabella["cambio"].number(),
         .cifre_decimali_prezzo = decimali_prezzo});
    tabella_righe["prezzo"] = trovato.prezzo;
    tabella_righe["tsm_codice"] = trovato.tsm_codice;
    tabella_righe["tsm_codice_art"] = trovato.tsm_codice_art;
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true});
    tabella_controllo(tsm_art, v_tsm_codice_art, {.accetta_vuoto = true});
    calcola_importi();
    abilita_importo();
}

void TGESMOV::calcola_importi() {
    if (!tabella_righe.editing())
        return;
    importi_riga importi{.importo = tabella_righe["importo"].number(),
                         .importo_euro = tabella_righe["importo_euro"].number()};
    calcola_importi_riga({.sconto_imponibile_lordo = sconto_imponibile_lordo,
                          .tum_codice = unita_misura_articolo(tabella_righe["art_codice"].text()),
                          .quantita = tabella_righe["quantita"].number(),
                          .prezzo = tabella_righe["prezzo"].number(),
                          .cambio = tabella["cambio"].number(),
                          .importo_sconto = tabella_righe["importo_sconto"].number(),
                          .tsm_codice = tabella_righe["tsm_codice"].text(),
                          .tsm_codice_art = tabella_righe["tsm_codice_art"].text()},
                         importi);
    tabella_righe["importo"] = importi.importo;
    tabella_righe["importo_euro"] = importi.importo_euro;
}

// Searches and price lists.

/// F9 on the article: the article by the code that the holder gives it.
void TGESMOV::cerca_codice_partner() {
    if (!tabella_righe.editing() || tabella["cfg_codice"].text().isEmpty())
        return;
    const QString articolo =
        cerca_articolo_codice_partner(tabella["cfg_tipo"].text(), tabella["cfg_codice"].text(), v_art_codice.text());
    if (articolo.isEmpty())
        return;
    tabella_righe["art_codice"] = articolo;
    art_controllo(false);
}

/// The sales lists of the article: with `aggiorna` updated from this price, otherwise one of their prices taken.
void TGESMOV::listini_vendita(bool aggiorna) {
    auto listini = ui::create_form_as<TVISLSV>("TVISLSV");
    if (!listini)
        return;
    listini->art_codice = tabella_righe["art_codice"].text();
    listini->data_validita = today();
    listini->prezzo = tabella_righe["prezzo"].number();
    listini->cifre_decimali_prezzo = decimali_prezzo;
    listini->tsm_codice = tabella_righe["tsm_codice"].text();
    listini->tsm_codice_art = tabella_righe["tsm_codice_art"].text();
    listini->aggiorna = aggiorna;
    listini->modificabile = !aggiorna;
    listini->sconto_imponibile_lordo = sconto_imponibile_lordo;
    if (listini->esegui_form)
        listini->ShowModal();
    if (aggiorna || !listini->modificato || !modifica_dataset(tabella_righe))
        return;
    tabella_righe["prezzo"] = listini->prezzo;
    tabella_righe["tsm_codice_art"] = listini->tsm_codice_art;
    calcola_importi();
}

/// The purchase lists of the article: a price chosen there brings its discount as the row's first one.
void TGESMOV::listini_acquisto() {
    const auto listini = crea_finestra<finestra_listini_acquisto>("VISLSA");
    if (!listini)
        return;
    listini->art_codice = tabella_righe["art_codice"].text();
    listini->data_validita = today();
    listini->modificabile = true;
    listini.form->ShowModal();
    if (!listini->modificato || !modifica_dataset(tabella_righe))
        return;
    tabella_righe["prezzo"] = listini->prezzo;
    tabella_righe["tsm_codice"] = listini->tsm_codice_art;
    tabella_righe["tsm_codice_art"] = "";
    tabella_controllo(tsm, v_tsm_codice, {.accetta_vuoto = true});
    calcola_importi();
}

/// A character typed on the grid starts a row from a barcode.
void TGESMOV::v_griglia_righeKeyPress(QChar& carattere) {
    if (carattere.unicode() < 32 || carattere.unicode() > 122 || sola_lettura())
        return;
    const auto letto = chiedi_valore({.v_form_caption = "Lettura codice a barre",
                                      .v_descrizione_caption = "barcode",
                                      .tipo_campo = "alfa",
                                      .v_width_campo = 30,
                                      .valore_passato = QString(carattere),
                                      .input_visarc = true});
    if (!letto || letto->text().trimmed().isEmpty())
        return;
    carattere = QChar();
    QString codice = letto->text().trimmed();
    const QString fornitore = tabella["cfg_tipo"] == "F" ? tabella["cfg_codice"].text() : QString();
    TMyQuery_zt trovato{ARC.arcdit, "select codice from art where codice = :codice union select art.codice from bar "
                                    "join art on art.codice = bar.art_codice where bar.codice_barre = :codice "
                                    "union select art_codice from arf where frn_codice = :fornitore and "
                                    "codice_articolo_fornitore = :codice and :fornitore <> '' order by 1 limit 1"};
    trovato.param("codice") = codice;
    trovato.param("fornitore") = fornitore;
    if (!trovato.open()) {
        Variant scelto = codice;
        lookup_archivio(ARC.arcdit, "art", "ART", scelto, {.programma_gestione = "GESART"});
        codice = scelto.text();
        trovato.param("codice") = codice;
        if (codice.isEmpty() || !trovato.open()) {
            messaggio(msg::avviso, "codice articolo non trovato");
            return;
        }
    }
    assegna_righe(in_coda);
    tabella_righe["art_codice"] = codice;
    // The article's rules run as for one typed in the field.
    valore_entrata.clear();
    v_art_codiceExit();
}

// The row save.

void TGESMOV::before_post_righe() {
    TGESDOC::before_post_righe();
    regola_quantita_zero();
    regola_prezzo_zero();
    if (const auto movimento = movimenti::movimento_quantita(tmo_esistenza, tabella_righe["quantita"].number())) {
        tabella_righe["quantita_entrate"] = movimento->quantita_entrate;
        tabella_righe["quantita_uscite"] = movimento->quantita_uscite;
    }
    if (!tabella_righe["art_codice"].text().isEmpty() && tabella_righe["tma_codice"].text().isEmpty())
        tabella_righe["tma_codice"] = tabella["tma_codice"];
    aggiorna_disposto_giro(vecchio_riga.quantita - tabella_righe["quantita"].number());
}

// The rows of the barcode reader.

void TGESMOV::carica_righe_lettore() {
    const ScopedValue dal_lettore(lettore, true);
    auto dialogo = ui::create_form_as<TLTTERLAS>("TLTTERLASINH");
    if (!dialogo)
        return;
    if (tabella["cfg_tipo"] == "F")
        dialogo->frn_codice = tabella["cfg_codice"].text();
    if (dialogo->esegui_form)
        dialogo->ShowModal();
    if (!dialogo->conferma || dialogo->voci.empty())
        return;

    parte_attiva = "pannello_righe";
    query_presenti_righe.open(tabella["progressivo"].integer());
    int riga = query_presenti_righe["ultima_riga"].integer();
    {
        const auto senza_controlli = tabella_righe.disable_controls();
        for (const voce_letta& voce : dialogo->voci) {
            if (!ARC.arcdit.exists("select codice from art where codice = :codice", voce.art_codice)) {
                messaggio(msg::errore, "il codice  " + voce.art_codice.trimmed() +
                                           "  non è presente nell'anagrafica articoli\rla riga della quantità di  " +
                                           voce.quantita.trimmed() +
                                           "  non verrà generata \ril movimento va "
                                           "caricato manualmente dopo aver creato il nuovo articolo");
                continue;
            }
            esiste_righe = false;
            vecchio_riga = {};
            tabella_righe.append();
            tabella_righe["progressivo"] = tabella["progressivo"];
            tabella_righe["riga"] = ++riga;
            tabella_righe["art_codice"] = voce.art_codice;
            tabella_righe["quantita"] = voce.quantita_numerica();
            tabella_righe["prezzo"] = voce.prezzo_numerico();
            tabella_righe["tipo_movimento"] = "normale";
            tabella_righe["tma_codice"] = tabella["tma_codice"];
            tabella_righe["cms_codice"] = tabella["cms_codice"];
            tabella_righe["tipologia"] = tabella["tipologia"];
            art.open(voce.art_codice);
            if (voce.prezzo_numerico() != 0)
                calcola_importi();
            else
                proponi_prezzo();
            tabella_righe.post();
            if (!voce.codice_lotto.isEmpty())
                crea_ltm_lettore(
                    {.art_codice = voce.art_codice,
                     .lotto = voce.codice_lotto,
                     .tma_codice = tabella["tma_codice"].text(),
                     .quantita = voce.quantita,
                     .data_scadenza = voce.data_scadenza.empty() ? QString() : Variant(voce.data_scadenza).text(),
                     .documento_origine = "movimenti magazzino",
                     .esistenza = tmo_esistenza,
                     .cfg_tipo = tabella["cfg_tipo"].text(),
                     .cfg_codice = tabella["cfg_codice"].text(),
                     .serie_documento = tabella["serie_documento"].text(),
                     .progressivo = tabella["progressivo"].integer(),
                     .riga = riga,
                     .numero_documento = tabella["numero_documento"].number(),
                     .data_registrazione = tabella["data_registrazione"].date(),
                     .data_documento = tabella["data_documento"].date()});
            crea_ubicazioni_riga(tabella, tabella_righe);
        }
    }
    esiste_righe = true;
    apri_righe();
    tabella.refresh_record();
    parte_attiva = "griglia_righe";
    abilita_pannello_righe(true);
}

// The spread of accessory costs.

void TGESMOV::ripartisci_spese_accessorie() {
    const double spese = chiedi_spese_accessorie(tabella["importo_totale_documento"].number(), decimali_importo);
    if (spese == 0)
        return;
    const double cambio = tabella["cambio"].number();
    const double spese_euro = arrotonda_importo(spese / (cambio == 0 ? 1 : cambio));
    const double base =
        arrotonda_importo(tabella["importo_totale_documento"].number() - tabella["importo_totale_spese"].number());
    const double base_euro = arrotonda_importo(tabella["importo_totale_documento_euro"].number() -
                                               tabella["importo_totale_spese_euro"].number());

    const ScopedValue in_ripartizione(assegna_spese_trasporto, true);
    std::vector<double> importi, importi_euro;
    for (const sql::Record& riga : tabella_righe) {
        importi.push_back(riga["importo"].number());
        importi_euro.push_back(riga["importo_euro"].number());
    }
    const auto quote = movimenti::ripartisci_spese(importi, spese, base, decimali_importo);
    const auto quote_euro = movimenti::ripartisci_spese(importi_euro, spese_euro, base_euro, sessione.decimali_importo);

    parte_attiva = "pannello_righe";
    esiste_righe = true;
    {
        const auto senza_controlli = tabella_righe.disable_controls();
        tabella_righe.first();
        for (std::size_t indice = 0; indice < quote.size() && !tabella_righe.eof(); ++indice) {
            salva_valori_riga();
            tabella_righe.edit();
            tabella_righe["importo_spese"] = quote[indice];
            tabella_righe["importo_spese_euro"] = quote_euro[indice];
            tabella_righe.post();
            tabella_righe.next();
        }
    }
    parte_attiva = "griglia_righe";
    apri_righe();
    tabella_righe.first();
    tabella.refresh_record();
    abilita_codice();
}

} // namespace zt
