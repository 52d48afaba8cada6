// Which fields and buttons the order's state enables, by the rules of regole_ordine.h.

#include "core/controlli.h"
#include "production/GGGESORDP.h"
#include "production/regole_ordine.h"

namespace zt {
namespace {

regole_ordine::parte parte_del_form(const QString& parte_attiva) {
    if (parte_attiva == "pannello_campi")
        return regole_ordine::parte::campi;
    if (parte_attiva == "griglia_righe")
        return regole_ordine::parte::griglia;
    if (parte_attiva == "pannello_righe")
        return regole_ordine::parte::righe;
    return regole_ordine::parte::codice;
}

} // namespace

bool TGESORDP::scrittura_vietata() const {
    return sola_lettura() || sessione.storico || ARC.utn["vietata_modifica"] == "si";
}

regole_ordine::stato_ordine TGESORDP::stato_abilitazioni() {
    const bool aperto = tabella.is_open() && !tabella.empty();
    const auto testo = [&](const char* campo) { return aperto ? tabella[campo].text() : QString(); };
    return {
        .parte_attiva = parte_del_form(parte_attiva),
        .nuovo = tabella.state() == sql::State::insert,
        .memorizzato = aperto && tabella.state() != sql::State::insert && tabella["progressivo"].integer() != 0,
        .in_modifica = tabella.editing(),
        .sola_lettura = scrittura_vietata(),
        .situazione = testo("situazione"),
        .avanzamento_fasi = testo("avanzamento_fasi") == "si",
        .fase_corrente = !testo("fas_codice").isEmpty(),
        .conto_lavoro = !testo("frn_codice").isEmpty(),
        .documento_origine = testo("documento_origine"),
        .ovr_progressivo = aperto ? tabella["ovr_progressivo"].integer() : 0,
        .quantita_evasa = aperto ? tabella["quantita_evasa"].number() : 0,
        .con_articolo = !testo("art_codice").isEmpty(),
        .variabili_formula = art_finiti.is_open() && !art_finiti.empty() && art_finiti["arv_id"].integer() != 0,
        .lotti_materie_prime =
            tmo_materie_prime.is_open() && !tmo_materie_prime.empty() && tmo_materie_prime["lotti"] == "si",
        .usa_top_codice = ARC.dit["usa_top_codice"] == "si",
        .accettazione_ordini = ARC.utn["accettazione_ordini_produzione"] == "si",
        .conferma_evasione = top.is_open() && !top.empty() && top["conferma_evasione"] == "si",
    };
}

void TGESORDP::abilitazioni() {
    const regole_ordine::abilitazioni_testata a = regole_ordine::abilitazioni(stato_abilitazioni());
    imposta_abilitazione(v_tipo_esplosione, a.tipo_esplosione);
    imposta_abilitazione(v_art_codice_finiti, a.articolo_finito);
    imposta_abilitazione(v_quantita_finiti, a.quantita_finiti);
    for (ui::Control* campo : std::initializer_list<ui::Control*>{
             &v_tmo_codice_finiti, &v_tma_codice_finiti, &v_tmo_codice_materie_prime, &v_tma_codice_materie_prime})
        imposta_abilitazione(*campo, a.movimenti_depositi);
    imposta_abilitazione(v_frn_codice, a.fornitore);
    imposta_abilitazione(v_top_codice, a.top_codice);
    imposta_abilitazione(v_abilita_evasione, a.abilita_evasione);
    v_abilita_evasione.set_visible(a.abilita_evasione_visibile);

    v_lettore.set_enabled(a.lettore);
    v_cancella_collegati.set_enabled(a.cancella_con_collegati);
    tool_movmag.set_enabled(a.carico_produzione);
    v_storno_movimenti.set_enabled(a.carico_produzione);
    tool_staordfas.set_enabled(a.situazione_fasi);
    for (ui::ToolButton* bottone : {&tool_etiart, &v_stampa_etichetta, &v_opc, &v_totalizza, &v_analisi})
        bottone->set_enabled(a.ordine_memorizzato);
    v_cambia_deposito.set_enabled(a.varia_deposito_righe);
    v_date_lavoro.set_enabled(a.assegna_date_lavoro);
    v_aggiorna_data_consegna.set_enabled(a.aggiorna_data_consegna);
    v_evasione.set_enabled(a.evadi);
    v_evasione_fasi.set_enabled(a.avanzamento);
    v_formula.set_enabled(a.visualizza_variabili);
    v_aggiorna_dsb.set_enabled(a.aggiorna_dsb);
    tool_lavorazione_presso_terzi.set_enabled(a.strumenti_conto_lavoro);
    tool_ddt_lavorazione_presso_terzi.set_enabled(a.strumenti_conto_lavoro);
    v_storno_evasione.set_enabled(a.storno_evasione);
    v_evasione_saldo.set_enabled(a.chiusura_ordine);
    v_gestione_movimenti_carico.set_enabled(a.movimento_carico);
    v_ordine.set_enabled(a.documenti_conto_lavoro);
    v_ddt_fornitore.set_enabled(a.documenti_conto_lavoro);
    v_ordine_cliente.set_enabled(a.ordine_cliente);
    v_documento_originale.set_enabled(a.documento_origine);
    v_gestione_collegato.set_enabled(a.documento_origine);
    v_lotti_globali.set_enabled(a.lotti_ordine);
    tool_distinta.set_enabled(a.distinta_prelievo);
    tool_documenti_allegati.set_enabled(a.documenti_allegati);
}

void TGESORDP::abilitazioni_righe() {
    const bool aperta = tabella_righe.is_open() && !tabella_righe.empty();
    const regole_ordine::stato_riga riga{
        .semilavorato = aperta && tabella_righe["semilavorato"] == "si",
        .richieste_acquisto = aperta && righe_con_rda(),
        .lotti_articolo = aperta && tabella_righe["lotti"] == "si",
        .quantita_evasa = aperta ? tabella_righe["quantita_evasa"].number() : 0,
        .memorizzata = aperta && esiste_righe && tabella_righe.state() != sql::State::insert,
    };
    const regole_ordine::abilitazioni_righe a = regole_ordine::abilitazioni(stato_abilitazioni(), riga);
    for (ui::ToolButton* bottone : {&tool_rda_totale, &tool_rda, &v_non_conformita, &v_cruscotto})
        bottone->set_enabled(a.griglia);
    v_genera_ordine_produzione.set_enabled(a.ordine_produzione);
    v_annulla_rda.set_enabled(a.annulla_rda);
    v_lotti.set_enabled(a.lotti);
    v_gestione_movimenti_scarico.set_enabled(a.movimenti_scarico);
    v_equivalenti.set_enabled(a.equivalenti);
    v_equivalenti_finito.set_enabled(a.equivalenti);
}

bool TGESORDP::righe_con_rda() const {
    return ARC.arcdit.exists("select id from rda where ovr_progressivo = :progressivo and ovr_riga = :riga and"
                             " tipo_richiesta = 'ordini produzione' limit 1",
                             tabella_righe["progressivo"].integer(), tabella_righe["riga"].integer());
}

void TGESORDP::abilita_annulla_rda() {
    v_annulla_rda.set_enabled(parte_attiva == "griglia_righe" && tabella_righe.is_open() && !tabella_righe.empty() &&
                              righe_con_rda());
}

void TGESORDP::disabilita_bottoni_ordine() {
    for (ui::ToolButton* bottone : {&v_evasione,
                                    &v_evasione_fasi,
                                    &v_storno_evasione,
                                    &v_evasione_saldo,
                                    &v_cancella_collegati,
                                    &v_cambia_deposito,
                                    &v_aggiorna_dsb,
                                    &v_opc,
                                    &v_date_lavoro,
                                    &v_aggiorna_data_consegna,
                                    &v_formula,
                                    &v_lotti_globali,
                                    &v_lettore,
                                    &v_ordine,
                                    &v_ordine_cliente,
                                    &v_documento_originale,
                                    &v_gestione_collegato,
                                    &v_gestione_movimenti_carico,
                                    &tool_lavorazione_presso_terzi,
                                    &tool_ddt_lavorazione_presso_terzi,
                                    &tool_movmag,
                                    &v_storno_movimenti,
                                    &tool_staordfas,
                                    &tool_distinta,
                                    &tool_etiart,
                                    &v_stampa_etichetta,
                                    &v_totalizza,
                                    &v_analisi})
        bottone->set_enabled(false);
}

void TGESORDP::pannello_codiceEnter() {
    TGESDOC::pannello_codiceEnter();
    abilitazioni();
}

void TGESORDP::v_griglia_righeEnter() {
    TGESDOC::v_griglia_righeEnter();
    abilitazioni_righe();
}

void TGESORDP::v_griglia_righeExit() {
    TGESDOC::v_griglia_righeExit();
    for (ui::ToolButton* bottone :
         {&tool_rda_totale, &tool_rda, &v_non_conformita, &v_cruscotto, &v_genera_ordine_produzione, &v_annulla_rda,
          &v_lotti, &v_gestione_movimenti_scarico})
        bottone->set_enabled(false);
}

} // namespace zt
