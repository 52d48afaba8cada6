#include "warehouse/writer/ZZMOVMAG.h"

#include "core/arc.h"
#include "core/contatori.h"
#include "documents/postings/ZZLIBRERIE.h"

#include <cmath>

namespace zt {
namespace {

constexpr const char* origine_movimenti = "movimenti magazzino";
constexpr int lunghezza_descrizione_riga = 40;

double numero_o_zero(double valore) {
    return std::isfinite(valore) ? valore : 0;
}

} // namespace

/// What the postings of a row need besides its fields.
struct TMOVMAG::riga_scritta {
    origine_riga origine;
    /// Its header, as stored, and its movement kind.
    sql::Record mmt, tmo;
};

TMOVMAG::TMOVMAG(TMyConnection_zt& arcdit, QString codice_ditta)
    : arcdit(arcdit), codice_ditta(std::move(codice_ditta)) {}

void TMOVMAG::crea_mmt() {
    progressivo_mmt = setta_valore_generatore(arcdit, "mmt_progressivo", codice_ditta);
    arcdit.insert("mmt", {{"progressivo", progressivo_mmt},
                          {"tmo_codice", tmo_codice},
                          {"tma_codice", tma_codice},
                          {"tmo_codice_collegato", tmo_codice_collegato},
                          {"tma_codice_collegato", tma_codice_collegato},
                          {"data_registrazione", data_registrazione},
                          {"numero_documento", numero_documento},
                          {"serie_documento", serie_documento},
                          {"data_documento", data_documento},
                          {"cfg_tipo", cfg_tipo},
                          {"cfg_codice", cfg_codice},
                          {"ese_codice", ese_codice},
                          {"tva_codice", tva_codice},
                          {"cambio", cambio},
                          {"tipo_documento", tipo_documento},
                          {"documento_origine", documento_origine},
                          {"doc_progressivo_origine", doc_progressivo_origine},
                          {"doc_riga_origine", doc_riga_origine},
                          {"doc_riga_dettaglio_origine", doc_riga_dettaglio_origine},
                          {"doc_riga_dettaglio_ult_origine", doc_riga_dettaglio_ult_origine},
                          {"progressivo_collegato", progressivo_collegato},
                          {"progressivo_collegato_dsb", progressivo_collegato_dsb},
                          {"opt_progressivo", opt_progressivo},
                          {"olt_progressivo", olt_progressivo},
                          {"descrizione", descrizione},
                          {"cms_codice", cms_codice},
                          {"tipologia", tipologia},
                          {"esportato_negozio", esportato_negozio == "si" ? "si" : "no"}});
    riga_mmr = 0;
    tmo_letto.reset();
}

const sql::Record& TMOVMAG::tipo_movimento_righe() {
    if (tmo_letto != tmo_codice) {
        query_tmo.open(tmo_codice);
        tmo_letto = tmo_codice;
    }
    return tmo_riga;
}

void TMOVMAG::crea_mmr(bool esegui_commesse_lotti, int progressivo_lotti) {
    query_art.open(art_codice);
    const sql::Record art = query_art;
    if (art["tipo_articolo"] != "fiscale")
        return;

    if (progressivo != 0)
        tmo_codice = arcdit.value("select tmo_codice from mmt where progressivo = :progressivo", progressivo).text();
    const sql::Record& tmo = tipo_movimento_righe();
    const origine_riga origine{origine_movimenti, progressivo != 0 ? progressivo : progressivo_mmt,
                               riga != 0 ? riga : ++riga_mmr};
    inserisci_mmr(origine, tmo["esistenza"].text());
    if (!esegui_commesse_lotti)
        return;

    const auto mmt = arcdit.select("select data_registrazione, numero_documento, serie_documento, data_documento,"
                                   " cms_codice, tipologia from mmt where progressivo = :progressivo",
                                   origine.doc_progressivo_origine);
    const riga_scritta scritta{origine, mmt, tmo};
    if (tmo["commesse"] == "si")
        crea_cmm_riga(scritta);
    if (tmo["lotti"] == "si" && art["lotti"] == "si")
        crea_ltm_riga(scritta, progressivo_lotti);
}

void TMOVMAG::inserisci_mmr(const origine_riga& origine, const QString& esistenza) const {
    arcdit.insert("mmr", {{"progressivo", origine.doc_progressivo_origine},
                          {"riga", origine.doc_riga_origine},
                          {"art_codice", art_codice},
                          {"tma_codice", tma_codice_mmr},
                          {"descrizione", descrizione_mmr.left(lunghezza_descrizione_riga)},
                          {"tipo_movimento", tipo_movimento},
                          {"quantita", numero_o_zero(quantita)},
                          {"quantita_entrate", esistenza == "incrementa" ? numero_o_zero(quantita) : 0},
                          {"quantita_uscite", esistenza == "decrementa" ? numero_o_zero(quantita) : 0},
                          {"prezzo", numero_o_zero(prezzo)},
                          {"tsm_codice", tsm_codice},
                          {"tsm_codice_art", tsm_codice_art},
                          {"importo_sconto", numero_o_zero(importo_sconto)},
                          {"importo", numero_o_zero(importo)},
                          {"importo_euro", numero_o_zero(importo_euro)},
                          {"importo_spese", numero_o_zero(importo_spese)},
                          {"importo_spese_euro", numero_o_zero(importo_spese_euro)},
                          {"opt_tipo_articolo", opt_tipo_articolo},
                          {"olt_tipo_articolo", olt_tipo_articolo},
                          {"cms_codice", cms_codice_righe},
                          {"tipologia", tipologia_righe},
                          {"punto_vendita", punto_vendita},
                          {"doc_riga_origine", mmr_doc_riga_origine},
                          {"id_origine", id_origine_riga}});
}

void TMOVMAG::crea_cmm_riga(const riga_scritta& scritta) const {
    const auto& [origine, mmt, tmo] = scritta;
    const QString naturale = tmo["esistenza"] == "decrementa" ? "ricavo" : "costo";
    const QString imposto = tmo["tipo_movimento_commesse"].text();
    const bool storno = !imposto.isEmpty() && imposto != naturale;

    const bool solo_spese = ARC.dit["solo_spese_mov_commesse"] == "si";
    const bool solo_materiale = !solo_spese && ARC.dit["solo_materiale_mov_commesse"] == "si";
    const double materiale = solo_spese ? 0 : numero_o_zero(importo);
    const double spese = solo_materiale ? 0 : numero_o_zero(importo_spese);

    crea_cmm(origine,
             {.numero_documento = mmt["numero_documento"].number(),
              .data_documento = mmt["data_documento"].date(),
              .data_registrazione = mmt["data_registrazione"].date(),
              .cfg_tipo = cfg_tipo,
              .cfg_codice = cfg_tipo.isEmpty() ? QString() : cfg_codice,
              .art_codice = art_codice,
              .descrizione = tmo["descrizione"].text(),
              .costo_ricavo = storno ? imposto : naturale,
              .cms_codice = mmt["cms_codice"].text(),
              .tipologia = mmt["tipologia"].text(),
              .quantita = numero_o_zero(quantita),
              .importo = materiale + spese},
             {.segno = storno ? -1 : 1});
}

void TMOVMAG::crea_ltm_riga(const riga_scritta& scritta, int progressivo_lotti) const {
    const auto& [origine, mmt, tmo] = scritta;
    dati_lotti dati{.art_codice = art_codice,
                    .tma_codice = tma_codice_mmr,
                    .tmo_codice = tmo_codice,
                    .esistenza = tmo["esistenza"].text(),
                    .descrizione = tmo["descrizione"].text(),
                    .data_registrazione = mmt["data_registrazione"].date(),
                    .data_documento = mmt["data_documento"].date(),
                    .numero_documento = mmt["numero_documento"].number(),
                    .quantita = numero_o_zero(quantita)};
    if (progressivo_lotti == 0) {
        crea_movimenti_lotti(origine, dati);
        return;
    }

    dati.serie_documento = mmt["serie_documento"].text();
    const origine_riga sorgente{origine_movimenti, progressivo_lotti, origine.doc_riga_origine};
    const auto lotti = arcdit.select(
        "select lotto, quantita from ltm where " + condizione_origine("ltm") + " order by id", sorgente.colonne());
    for (const auto& lotto : lotti) {
        dati.quantita = lotto["quantita"].number();
        scrivi_movimento_lotto(origine, dati, lotto["lotto"].text());
    }
}

} // namespace zt
