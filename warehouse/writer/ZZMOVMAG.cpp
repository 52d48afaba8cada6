#include "warehouse/writer/ZZMOVMAG.h"

#include "core/arc.h"
#include "core/contatori.h"
#include "documents/postings/ZZLIBRERIE.h"

#include <cmath>
#include <utility>

namespace zt {
namespace {

constexpr const char* origine_movimenti = "movimenti magazzino";
/// The table of the rows, whose postings' forms wait for the end of a transaction.
constexpr const char* tabella_righe = "mmr";
constexpr int lunghezza_descrizione_riga = 40;

double numero_o_zero(double valore) {
    return std::isfinite(valore) ? valore : 0;
}

} // namespace

/// What the postings of a row need besides its fields.
struct TMOVMAG::riga_scritta {
    origine_riga origine;
    /// Of its header, as stored.
    Date data_registrazione, data_documento;
    double numero_documento = 0;
    QString serie_documento, cms_codice, tipologia;
    /// Of its movement kind.
    QString descrizione, esistenza, commesse, lotti, tipo_movimento_commesse;
    /// Of its article.
    QString lotti_articolo, tub_codice;
    bool fiscale = true;
};

TMOVMAG::TMOVMAG(TMyConnection_zt& arcdit, QString codice_ditta)
    : arcdit(arcdit), codice_ditta(std::move(codice_ditta)) {}

TMOVMAG::~TMOVMAG() = default;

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
                          {"progressivo_componenti", progressivo_componenti},
                          {"descrizione", descrizione},
                          {"cms_codice", cms_codice},
                          {"tipologia", tipologia},
                          {"esportato_negozio", esportato_negozio == "si" ? "si" : "no"}});
    riga_mmr = 0;
    tmo_letto.reset();
    ultima.reset();
}

const sql::Record& TMOVMAG::tipo_movimento_righe() {
    if (tmo_letto != tmo_codice) {
        query_tmo.open(tmo_codice);
        tmo_letto = tmo_codice;
    }
    return tmo_riga;
}

bool TMOVMAG::crea_mmr(bool esegui_commesse_lotti, int progressivo_lotti) {
    const int testata = progressivo != 0 ? progressivo : progressivo_mmt;
    const bool stessa_testata = ultima && ultima->origine.doc_progressivo_origine == testata;
    std::unique_ptr<riga_scritta> precedente = std::exchange(ultima, nullptr);
    query_art.open(art_codice);
    const sql::Record art = query_art;
    const bool fiscale = art["tipo_articolo"] == "fiscale";
    if (!fiscale && !anche_non_fiscali)
        return false;

    if (progressivo != 0 && !stessa_testata)
        tmo_codice = arcdit.value("select tmo_codice from mmt where progressivo = :progressivo", progressivo).text();
    const sql::Record& tmo = tipo_movimento_righe();
    const origine_riga origine{origine_movimenti, testata, riga != 0 ? riga : ++riga_mmr};
    inserisci_mmr(origine, tmo["esistenza"].text());

    auto scritta =
        std::make_unique<riga_scritta>(riga_scritta{.origine = origine,
                                                    .descrizione = tmo["descrizione"].text(),
                                                    .esistenza = tmo["esistenza"].text(),
                                                    .commesse = tmo["commesse"].text(),
                                                    .lotti = tmo["lotti"].text(),
                                                    .tipo_movimento_commesse = tmo["tipo_movimento_commesse"].text(),
                                                    .lotti_articolo = art["lotti"].text(),
                                                    .tub_codice = art["tub_codice"].text(),
                                                    .fiscale = fiscale});
    // The header is read once for its rows: the postings take its dates, number and job order as stored.
    if (stessa_testata) {
        scritta->data_registrazione = precedente->data_registrazione;
        scritta->data_documento = precedente->data_documento;
        scritta->numero_documento = precedente->numero_documento;
        scritta->serie_documento = precedente->serie_documento;
        scritta->cms_codice = precedente->cms_codice;
        scritta->tipologia = precedente->tipologia;
    } else {
        const auto mmt = arcdit.select("select data_registrazione, numero_documento, serie_documento, data_documento,"
                                       " cms_codice, tipologia from mmt where progressivo = :progressivo",
                                       testata);
        scritta->data_registrazione = mmt["data_registrazione"].date();
        scritta->data_documento = mmt["data_documento"].date();
        scritta->numero_documento = mmt["numero_documento"].number();
        scritta->serie_documento = mmt["serie_documento"].text();
        scritta->cms_codice = mmt["cms_codice"].text();
        scritta->tipologia = mmt["tipologia"].text();
    }
    ultima = std::move(scritta);
    if (esegui_commesse_lotti) {
        crea_commessa_riga();
        if (ultima->lotti == "si" && ultima->lotti_articolo == "si")
            crea_ltm_riga(*ultima, progressivo_lotti);
    }
    return true;
}

void TMOVMAG::crea_commessa_riga() {
    if (ultima && ultima->commesse == "si")
        crea_cmm_riga(*ultima);
}

void TMOVMAG::crea_lotti_riga(const QString& lotto) {
    if (ultima && ultima->lotti == "si" && ultima->lotti_articolo == "si")
        crea_ltm_riga(*ultima, 0, lotto);
}

void TMOVMAG::crea_ubicazioni_riga() {
    if (!ultima || !ultima->fiscale || numero_o_zero(quantita) == 0)
        return;
    const QString& esistenza = ultima->esistenza;
    const QString tipo = esistenza == "incrementa" ? "carico" : esistenza == "decrementa" ? "scarico" : "";
    crea_ubicazioni(ultima->origine,
                    {.tmo_codice = tmo_codice,
                     .art_codice = art_codice,
                     .tub_codice = ultima->tub_codice,
                     .data_registrazione = ultima->data_registrazione,
                     .tipo_movimento = tipo,
                     .quantita = numero_o_zero(quantita)},
                    {.tma_codice = tma_codice_mmr, .tabella_riga = tabella_righe});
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
                          {"id_origine", id_origine_riga},
                          {"quantita_approntata", numero_o_zero(quantita_approntata)},
                          {"tum_quantita_approntata_base", numero_o_zero(tum_quantita_approntata_base)}});
}

void TMOVMAG::crea_cmm_riga(const riga_scritta& scritta) const {
    const QString naturale = scritta.esistenza == "decrementa" ? "ricavo" : "costo";
    const QString& imposto = scritta.tipo_movimento_commesse;
    const bool storno = !imposto.isEmpty() && imposto != naturale;

    const bool solo_spese = ARC.dit["solo_spese_mov_commesse"] == "si";
    const bool solo_materiale = !solo_spese && ARC.dit["solo_materiale_mov_commesse"] == "si";
    const double materiale = solo_spese ? 0 : numero_o_zero(importo);
    const double spese = solo_materiale ? 0 : numero_o_zero(importo_spese);

    crea_cmm(scritta.origine,
             {.numero_documento = scritta.numero_documento,
              .data_documento = scritta.data_documento,
              .data_registrazione = scritta.data_registrazione,
              .cfg_tipo = cfg_tipo,
              .cfg_codice = cfg_tipo.isEmpty() ? QString() : cfg_codice,
              .art_codice = art_codice,
              .descrizione = scritta.descrizione,
              .costo_ricavo = storno ? imposto : naturale,
              .cms_codice = cms_codice_righe.isEmpty() ? scritta.cms_codice : cms_codice_righe,
              .tipologia = cms_codice_righe.isEmpty() ? scritta.tipologia : tipologia_righe,
              .quantita = numero_o_zero(quantita),
              .importo = materiale + spese},
             {.segno = storno ? -1 : 1, .tabella_riga = tabella_righe});
}

void TMOVMAG::crea_ltm_riga(const riga_scritta& scritta, int progressivo_lotti, const QString& lotto) const {
    const origine_riga& origine = scritta.origine;
    dati_lotti dati{.cfg_tipo = cfg_tipo,
                    .cfg_codice = cfg_tipo.isEmpty() ? QString() : cfg_codice,
                    .art_codice = art_codice,
                    .tma_codice = tma_codice_mmr,
                    .tmo_codice = tmo_codice,
                    .esistenza = scritta.esistenza,
                    .descrizione = scritta.descrizione,
                    .data_registrazione = scritta.data_registrazione,
                    .data_documento = scritta.data_documento,
                    .numero_documento = scritta.numero_documento,
                    .quantita = numero_o_zero(quantita)};
    if (!lotto.isEmpty()) {
        scrivi_movimento_lotto(origine, dati, lotto);
        return;
    }
    if (progressivo_lotti == 0) {
        crea_movimenti_lotti(origine, dati, {.tabella_riga = tabella_righe});
        return;
    }

    dati.serie_documento = scritta.serie_documento;
    const origine_riga sorgente{origine_movimenti, progressivo_lotti, origine.doc_riga_origine};
    const auto lotti = arcdit.select(
        "select lotto, quantita from ltm where " + condizione_origine("ltm") + " order by id", sorgente.colonne());
    for (const auto& lotto_sorgente : lotti) {
        dati.quantita = lotto_sorgente["quantita"].number();
        scrivi_movimento_lotto(origine, dati, lotto_sorgente["lotto"].text());
    }
}

} // namespace zt
