// The buttons: the programs and routines that an order or one of its rows leads to.

#include "core/controlli.h"
#include "core/lookup.h"
#include "core/programmi.h"
#include "core/record.h"
#include "pricing/GGANAEQU.h"
#include "pricing/GGVISEQU.h"
#include "production/GGGESORDP.h"
#include "production/lotti_ordine.h"

namespace zt {

/// Opens a program on the order, modally, then shows the order as that program left it. The programs of
/// fulfilment, reversal, scheduling, subcontracting and purchasing are reached by their code: an installation
/// without one says so, and nothing changes.
void TGESORDP::apri_sull_ordine(const QString& programma) {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    esegui_programma(programma, progressivo, true);
    tabella.refresh();
    apri_righe();
}

void TGESORDP::v_opcClick() {
    apri_sull_ordine("GESORDPCINH");
}

void TGESORDP::tool_movmagClick() {
    apri_sull_ordine("MOVORDP");
    assegna_codice();
}

void TGESORDP::v_storno_movimentiClick() {
    apri_sull_ordine("STOMOVORDP");
}

void TGESORDP::tool_distintaClick() {
    apri_sull_ordine("DISORDP");
}

void TGESORDP::v_stampa_etichettaClick() {
    apri_sull_ordine("STAORDPETI");
}

void TGESORDP::tool_staordfasClick() {
    esegui_programma("STAORDFAS", tabella["progressivo"], true);
}

void TGESORDP::v_analisiClick() {
    esegui_programma("ANAORDP", tabella["progressivo"], true);
}

void TGESORDP::tool_etiartClick() {
    auto& passati = sessione.valori_passati;
    passati[0] = tabella["art_codice"].text();
    passati[1] = tabella["quantita"].number();
    passati[2] = 0;
    esegui_programma("ETIART", {}, true);
}

void TGESORDP::v_cruscottoClick() {
    esegui_programma("CRUART", tabella_righe["art_codice"], true);
}

void TGESORDP::v_ordine_clienteClick() {
    esegui_programma("GESORDV", tabella["ovr_progressivo"], true);
}

void TGESORDP::v_documento_originaleClick() {
    const QString origine = tabella["documento_origine"].text();
    sessione.valori_passati[29] = tabella["doc_riga_origine"].value();
    if (origine == "ordine ven")
        esegui_programma("GESORDV", tabella["doc_progressivo_origine"], true);
    else if (origine == "ordine produzione")
        esegui_programma("GESORDP", tabella["doc_progressivo_origine"], true);
}

void TGESORDP::v_ordineClick() {
    const auto ordine = ARC.arcdit.select("select progressivo, riga from oar where documento_origine = 'produzione'"
                                          " and doc_progressivo_origine = :progressivo and doc_riga_origine = 0"
                                          " order by progressivo, riga limit 1",
                                          tabella["progressivo"]);
    if (ordine.empty()) {
        messaggio(msg::avviso, "l'ordine non è stato ancora creato");
        return;
    }
    sessione.valori_passati[29] = ordine["riga"].value();
    esegui_programma("GESORDA", ordine["progressivo"], true);
}

void TGESORDP::apri_movimenti(const QString& tmo_codice, const QString& art_codice, const QString& testo_plurale,
                              const QString& testo_numero) {
    std::vector<int> movimenti;
    for (const auto& movimento : ARC.arcdit.select(
             "select distinct mmt.progressivo, mmt.data_registrazione from mmt join mmr on mmr.progressivo ="
             " mmt.progressivo where mmt.opt_progressivo = :progressivo and mmt.tmo_codice = :causale"
             " and mmr.art_codice = :articolo order by mmt.data_registrazione, mmt.progressivo",
             tabella["progressivo"], tmo_codice, art_codice))
        movimenti.push_back(movimento["progressivo"].integer());
    if (movimenti.size() > 1)
        messaggio(msg::avviso, "sono presenti " + QString::number(movimenti.size()) + testo_plurale);
    for (std::size_t numero = 0; numero < movimenti.size(); ++numero) {
        if (movimenti.size() > 1)
            messaggio(msg::avviso, testo_numero + QString::number(numero + 1));
        esegui_programma("GESMOV", movimenti[numero], true);
    }
}

void TGESORDP::v_gestione_movimenti_caricoClick() {
    apri_movimenti(tabella["tmo_codice_finiti"].text(), tabella["art_codice"].text(), " movimenti di carico",
                   "movimento di carico numero ");
}

void TGESORDP::v_gestione_movimenti_scaricoClick() {
    apri_movimenti(tabella["tmo_codice_materie_prime"].text(), tabella_righe["art_codice"].text(),
                   " movimenti di scarico", "movimento di scarico numero ");
}

void TGESORDP::v_ddt_fornitoreClick() {
    std::vector<int> ddt;
    for (const auto& riga : ARC.arcdit.select(
             "select distinct dvt.progressivo, dvt.data_documento from dvr join dvt on dvt.progressivo ="
             " dvr.progressivo where dvr.documento_origine = 'produzione' and dvr.doc_progressivo_origine ="
             " :progressivo and dvr.doc_riga_origine = :riga and dvr.art_codice = :articolo"
             " order by dvt.data_documento, dvt.progressivo",
             tabella_righe["progressivo"], tabella_righe["riga"], tabella_righe["art_codice"]))
        ddt.push_back(riga["progressivo"].integer());
    if (ddt.size() > 1)
        messaggio(msg::avviso,
                  "sono presenti " + QString::number(ddt.size()) + " ddt di consegna merce in conto lavoro");
    for (std::size_t numero = 0; numero < ddt.size(); ++numero) {
        if (ddt.size() > 1)
            messaggio(msg::avviso, "ddt di conto lavoro numero " + QString::number(numero + 1));
        esegui_programma("GESDDTF", ddt[numero], true);
    }
}

void TGESORDP::v_non_conformitaClick() {
    tnca_ordine.data_registrazione = tabella["data_documento"].date();
    tnca_ordine.art_codice = tabella_righe["art_codice"].text();
    tnca_ordine.frn_codice.clear();
    tnca_ordine.quantita_lotto = tabella_righe["quantita"].number();
    tnca_ordine.modulo_origine.clear();
    tnca_ordine.documento_origine = "produzione";
    tnca_ordine.doc_progressivo_origine = tabella_righe["progressivo"].integer();
    tnca_ordine.doc_riga_origine = tabella_righe["riga"].integer();
    tnca_ordine.crea_nct();
    apri_righe();
}

void TGESORDP::v_visequClick() {
    const auto scelta = ui::create<TVISEQU>();
    if (!scelta->esegui_form)
        return;
    scelta->codice = v_art_codice_finiti.text();
    scelta->ShowModal();
    const QString scelto = scelta->codice.text().trimmed();
    if (!scelto.isEmpty() && scelto != v_art_codice_finiti.text() && modifica_dataset(tabella))
        tabella["art_codice"] = scelto;
    controllo_art_codice_finiti(false);
    tab_control.set_active_index(0);
    v_art_codice_finiti.set_focus();
}

void TGESORDP::v_formulaClick() {
    if (!modifica_dataset(tabella))
        return;
    const ScopedValue sola_visualizzazione(formula_visualizza, true);
    if (const auto formula =
            assegna_formula(ARC.arcdit, tabella["art_codice"].text(), tabella["formula"].text(), formula_visualizza))
        tabella["formula"] = *formula;
    scrivi_record();
    assegna_codice();
}

void TGESORDP::v_cambia_depositoClick() {
    Variant scelta;
    lookup_archivio(ARC.arcdit, "tma", "TMA", scelta, {.programma_gestione = "GESTMA"});
    if (scelta.is_blank())
        return;
    ARC.arcdit.execute("update opr set tma_codice = :deposito where progressivo = :progressivo", scelta.text(),
                       tabella["progressivo"]);
    apri_righe();
    abilita_codice();
}

/// The lots of every row managed by lots, one row after another.
void TGESORDP::v_lotti_globaliClick() {
    const bool modificabile = !controllo_situazione(tabella, nullptr);
    for (const int riga : righe_con_lotti(ARC.arcdit, tabella["progressivo"].integer())) {
        if (!tabella_righe.locate("riga", riga))
            continue;
        approntamento_lotti(ARC.arcdit, {.progressivo = tabella_righe["progressivo"].integer(),
                                         .riga = riga,
                                         .art_codice = tabella_righe["art_codice"].text(),
                                         .tma_codice = tabella_righe["tma_codice"].text(),
                                         .numero_documento = tabella["numero_documento"].number(),
                                         .data_documento = tabella["data_documento"].date(),
                                         .modificabile = modificabile});
    }
    apri_righe();
}

void TGESORDP::v_lottiClick() {
    realizza_lotti_riga();
}

/// The rows read from the terminal: they are checked first, then replace or follow the rows of the order.
void TGESORDP::v_lettoreClick() {
    const int progressivo = tabella["progressivo"].integer();
    importa_righe_lettore(
        ARC.arcdit, {
                        .progressivo = progressivo,
                        .tma_codice_materie_prime = tabella["tma_codice_materie_prime"].text(),
                        .cancella_righe =
                            [this] {
                                const ScopedValue senza_domande(controllo, false);
                                const ScopedValue sostituzione(azzeramento_lettore, true);
                                while (!tabella_righe.empty()) {
                                    tabella_righe.first();
                                    cancella_record_righe();
                                }
                            },
                        .ultima_riga =
                            [progressivo] {
                                return ARC.arcdit
                                    .value("select coalesce(max(riga), 0) from opr where progressivo = :progressivo",
                                           progressivo)
                                    .integer();
                            },
                        .aggiungi_riga =
                            [this](int riga, const QString& tma_codice, const riga_lettore& letta) {
                                tabella_righe.append();
                                tabella_righe["progressivo"] = tabella["progressivo"].integer();
                                tabella_righe["riga"] = riga;
                                tabella_righe["art_codice"] = letta.art_codice;
                                tabella_righe["quantita"] = letta.quantita;
                                tabella_righe["tma_codice"] = tma_codice;
                                tabella_righe.post();
                            },
                    });
    apri_righe();
}

} // namespace zt
