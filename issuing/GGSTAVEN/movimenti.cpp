#include "core/arc.h"
#include "core/importi.h"
#include "core/numeri.h"
#include "core/sessione.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "issuing/GGSTAVEN.h"
#include "platform/base/number.h"

namespace zt {
namespace {

constexpr const char* origine_movimenti = "movimenti magazzino";
/// As quantities are stored.
constexpr int decimali_quantita = 6;

/// The location movement of a kind that loads or unloads stock; none for any other.
QString direzione_ubicazione(const QString& esistenza) {
    if (esistenza == "incrementa")
        return "carico";
    if (esistenza == "decrementa")
        return "scarico";
    return {};
}

struct testata_movimento {
    QString tmo_codice, tma_codice, tmo_codice_collegato, tma_codice_collegato;
};

/// Writes a header of the document's movements and gives its number.
int crea_testata(TMOVMAG& movimento, const tipo_stampa_vendita& tipo, const sql::Record& testata,
                 const testata_movimento& causali) {
    movimento.tmo_codice = causali.tmo_codice;
    movimento.tma_codice = causali.tma_codice;
    movimento.tmo_codice_collegato = causali.tmo_codice_collegato;
    movimento.tma_codice_collegato = causali.tma_codice_collegato;
    movimento.data_registrazione = movimento.data_documento = testata["data_documento"].date();
    movimento.numero_documento = testata["numero_documento"].number();
    movimento.serie_documento = testata["serie_documento"].text();
    movimento.cfg_tipo = tipo.per_fornitori() ? "F" : "C";
    movimento.cfg_codice = testata["cli_codice"].text();
    movimento.ese_codice = sessione.esercizio_corrente;
    movimento.tva_codice = testata["tva_codice"].text();
    movimento.cambio = testata["cambio"].number();
    movimento.tipo_documento = tipo.tipo_documento_movimenti;
    movimento.documento_origine = tipo.documento_origine();
    movimento.doc_progressivo_origine = testata["progressivo"].integer();
    movimento.doc_riga_origine = movimento.doc_riga_dettaglio_origine = movimento.doc_riga_dettaglio_ult_origine = 0;
    movimento.progressivo_collegato = movimento.progressivo_collegato_dsb = 0;
    movimento.opt_progressivo = movimento.olt_progressivo = 0;
    movimento.descrizione.clear();
    movimento.cms_codice = testata["cms_codice"].text();
    movimento.tipologia = testata["tipologia"].text();
    movimento.crea_mmt();
    return movimento.progressivo_mmt;
}

/// The columns of a movement row that every movement of a document row shares.
void riga_comune(TMOVMAG& movimento, const sql::Record& riga) {
    movimento.tipo_movimento = riga["tipo_movimento"].text();
    movimento.importo_spese = movimento.importo_spese_euro = 0;
    movimento.descrizione_mmr.clear();
    movimento.opt_tipo_articolo.clear();
    movimento.olt_tipo_articolo.clear();
    movimento.mmr_doc_riga_origine = riga["riga"].integer();
    movimento.cms_codice_righe = riga["cms_codice"].text();
    movimento.tipologia_righe = riga["tipologia"].text();
    movimento.punto_vendita = riga["punto_vendita"].text();
}

/// The goods of the row itself, in the base unit and net of VAT, at the price of one base unit.
void riga_articolo(TMOVMAG& movimento, const sql::Record& testata, const sql::Record& riga) {
    riga_comune(movimento, riga);
    movimento.art_codice = riga["art_codice"].text();
    const double quantita_base = riga["tum_quantita_base"].number();
    movimento.quantita = quantita_base;
    movimento.tsm_codice = riga["tsm_codice"].text();
    movimento.tsm_codice_art = riga["tsm_codice_art"].text();
    movimento.importo_sconto = riga["importo_sconto"].number();
    if (testata["listino_con_iva"] != "no") {
        movimento.prezzo = scorporo(riga["prezzo"].number(), percentuale_iva(riga["tiv_codice"].text()).number(),
                                    sessione.decimali_prezzo);
        movimento.importo = arrotonda_importo(riga["importo"].number() - riga["importo_iva"].number());
        movimento.importo_euro = arrotonda_importo(riga["importo_euro"].number() - riga["importo_iva_euro"].number());
    } else {
        movimento.prezzo = riga["prezzo"].number();
        movimento.importo = riga["importo"].number();
        movimento.importo_euro = riga["importo_euro"].number();
    }
    if (riga["quantita"].number() != quantita_base)
        movimento.prezzo =
            arrotonda(decimali_prezzo_valuta(testata["tva_codice"].text()), divide(movimento.importo, quantita_base));
}

/// Gives the writer its next row of that header, and writes it unless the warehouse does not move the row.
void scrivi_riga(TMOVMAG& movimento, int progressivo, int riga, const QString& tmo_codice, bool movimenta) {
    movimento.progressivo = progressivo;
    movimento.riga = riga;
    movimento.tmo_codice = tmo_codice;
    if (movimenta)
        movimento.crea_mmr();
}

bool ha_distinta(const QString& art_codice, Date data) {
    return ARC.arcdit.exists("select id from dsb where art_codice_padre = :art_codice and"
                             " (data_inizio is null or data_inizio <= :data) and"
                             " (data_fine is null or data_fine >= :data) limit 1",
                             art_codice, data);
}

} // namespace

sql::Record TSTAVEN::causale(const QString& tmo_codice) {
    auto letta = causali_lette.find(tmo_codice);
    if (letta == causali_lette.end())
        letta = causali_lette
                    .emplace(tmo_codice, ARC.arcdit.select("select descrizione, esistenza, commesse,"
                                                           " tipo_movimento_commesse, lotti, tmo_codice_dsb,"
                                                           " tma_codice_dsb from tmo where codice = :codice",
                                                           tmo_codice))
                    .first;
    return letta->second;
}

void TSTAVEN::registra_movimenti_riga(const sql::Record& testata_documento, const sql::Record& riga_documento) {
    const sql::Record tmo = causale(testata_documento["tmo_codice"].text());
    registra_movimento_riga(testata_documento, riga_documento, tmo);
    registra_movimento_collegato_riga(testata_documento, riga_documento, tmo["tmo_codice_dsb"].text());
    registra_componenti_riga(testata_documento, riga_documento, tmo);
    // Whoever uses the writer next starts a header of his own.
    movmag->progressivo = movmag->riga = 0;
}

void TSTAVEN::registra_movimento_riga(const sql::Record& testata_documento, const sql::Record& riga_documento,
                                      const sql::Record& tmo) {
    const QString tmo_codice = testata_documento["tmo_codice"].text();
    if (tmo_codice.isEmpty())
        return;
    TMOVMAG& movimento = *movmag;
    if (progressivo_mmt == 0)
        progressivo_mmt = crea_testata(movimento, *tipo, testata_documento,
                                       {tmo_codice, testata_documento["tma_codice"].text(),
                                        testata_documento["tmo_codice_collegato"].text(),
                                        testata_documento["tma_codice_collegato"].text()});
    riga_articolo(movimento, testata_documento, riga_documento);
    movimento.tma_codice_mmr = riga_documento["tma_codice"].text();
    const bool movimenta = riga_documento["no_magazzino"] != "si";
    scrivi_riga(movimento, progressivo_mmt, ++riga_mmt, tmo_codice, movimenta);
    if (!movimenta)
        return;

    // The locations chosen in the document now belong to the movement row; the lots stay with the sales row.
    const zt::origine_riga vendita{tipo->documento_origine(), riga_documento["progressivo"].integer(),
                                   riga_documento["riga"].integer()};
    sql::Values valori = vendita.colonne();
    valori.emplace_back("mmt", progressivo_mmt);
    valori.emplace_back("mmr", riga_mmt);
    QString assegnazioni =
        "documento_origine = 'movimenti magazzino', doc_progressivo_origine = :mmt, doc_riga_origine = :mmr";
    if (const QString verso = direzione_ubicazione(tmo["esistenza"].text()); !verso.isEmpty()) {
        assegnazioni += ", tipo_movimento = :verso";
        valori.emplace_back("verso", verso);
    }
    if (ARC.arcdit.execute("update ubm set " + assegnazioni + " where " + condizione_origine("ubm"), valori) == 0)
        crea_ubicazioni_movimento();
}

void TSTAVEN::registra_movimento_collegato_riga(const sql::Record& testata_documento, const sql::Record& riga_documento,
                                                const QString& tmo_codice_dsb) {
    const QString tmo_codice = testata_documento["tmo_codice_collegato"].text();
    if (tmo_codice.isEmpty())
        return;
    TMOVMAG& movimento = *movmag;
    const QString tma_codice = testata_documento["tma_codice_collegato"].text();
    if (progressivo_mmt_collegato == 0)
        progressivo_mmt_collegato = crea_testata(movimento, *tipo, testata_documento, {tmo_codice, tma_codice, {}, {}});
    // With an unload of components the linked movement takes only the articles that have them.
    const QString art_codice = riga_documento["art_codice"].text();
    const Date data = testata_documento["data_documento"].date();
    if (!tmo_codice_dsb.isEmpty() && !ha_distinta(art_codice, data))
        return;

    riga_articolo(movimento, testata_documento, riga_documento);
    const QString tma_riga = riga_documento["tma_codice_collegato"].text();
    movimento.tma_codice_mmr = tma_riga.isEmpty() ? tma_codice : tma_riga;
    const bool movimenta = riga_documento["no_magazzino"] != "si";
    scrivi_riga(movimento, progressivo_mmt_collegato, ++riga_mmt_collegato, tmo_codice, movimenta);
    if (!movimenta)
        return;

    // The lots sold enter the other warehouse as they are.
    const sql::Record collegato = causale(tmo_codice);
    if (collegato["lotti"] == "si" &&
        ARC.arcdit.value("select lotti from art where codice = :codice", art_codice) == "si") {
        const zt::origine_riga vendita{tipo->documento_origine(), riga_documento["progressivo"].integer(),
                                       riga_documento["riga"].integer()};
        const zt::origine_riga origine{origine_movimenti, progressivo_mmt_collegato, riga_mmt_collegato};
        dati_lotti dati{.cfg_tipo = movimento.cfg_tipo,
                        .cfg_codice = movimento.cfg_codice,
                        .art_codice = art_codice,
                        .tma_codice = movimento.tma_codice_mmr,
                        .esistenza = collegato["esistenza"].text(),
                        .descrizione = collegato["descrizione"].text(),
                        .serie_documento = movimento.serie_documento,
                        .data_registrazione = data,
                        .data_documento = data,
                        .numero_documento = movimento.numero_documento};
        for (const auto& lotto :
             ARC.arcdit.select("select lotto, quantita from ltm where " + condizione_origine("ltm") + " order by id",
                               vendita.colonne())) {
            dati.quantita = lotto["quantita"].number();
            scrivi_movimento_lotto(origine, dati, lotto["lotto"].text());
        }
    }
    crea_ubicazioni_movimento();
    crea_commesse_movimento();
}

void TSTAVEN::registra_componenti_riga(const sql::Record& testata_documento, const sql::Record& riga_documento,
                                       const sql::Record& tmo) {
    const QString tmo_codice = tmo["tmo_codice_dsb"].text();
    if (tmo_codice.isEmpty())
        return;
    TMOVMAG& movimento = *movmag;
    const QString tma_codice_collegato = testata_documento["tma_codice_collegato"].text();
    QString tma_codice = tmo["tma_codice_dsb"].text();
    if (tma_codice.isEmpty())
        tma_codice = !tma_codice_collegato.isEmpty() ? tma_codice_collegato : testata_documento["tma_codice"].text();
    if (progressivo_mmt_dsb == 0)
        progressivo_mmt_dsb = crea_testata(movimento, *tipo, testata_documento, {tmo_codice, tma_codice, {}, {}});

    const double quantita_base = riga_documento["tum_quantita_base"].number();
    const bool movimenta = riga_documento["no_magazzino"] != "si";
    const auto componenti = ARC.arcdit.select(
        "select dsb.art_codice_figlio, dsb.quantita, coalesce(tum.decimali, 4) decimali from dsb"
        " left join art on art.codice = dsb.art_codice_figlio left join tum on tum.codice = art.tum_codice"
        " where dsb.art_codice_padre = :art_codice and (dsb.data_inizio is null or dsb.data_inizio <= :data) and"
        " (dsb.data_fine is null or dsb.data_fine >= :data) order by dsb.sequenza, dsb.id",
        riga_documento["art_codice"].text(), testata_documento["data_documento"].date());
    for (const auto& componente : componenti) {
        riga_comune(movimento, riga_documento);
        movimento.art_codice = componente["art_codice_figlio"].text();
        movimento.tma_codice_mmr = tma_codice;
        movimento.quantita =
            arrotonda(componente["decimali"].integer(), componente["quantita"].number() * quantita_base);
        movimento.tsm_codice.clear();
        movimento.tsm_codice_art.clear();
        movimento.importo_sconto = movimento.prezzo = movimento.importo = movimento.importo_euro = 0;
        scrivi_riga(movimento, progressivo_mmt_dsb, ++riga_mmt_dsb, tmo_codice, movimenta);
        if (movimenta) {
            crea_commesse_movimento();
            crea_lotti_movimento();
            crea_ubicazioni_movimento();
        }
    }
}

void TSTAVEN::crea_commesse_movimento() {
    const TMOVMAG& movimento = *movmag;
    const sql::Record tmo = causale(movimento.tmo_codice);
    if (tmo["commesse"] != "si")
        return;
    const QString naturale = tmo["esistenza"] == "decrementa" ? "ricavo" : "costo";
    const QString imposto = tmo["tipo_movimento_commesse"].text();
    const bool storno = !imposto.isEmpty() && imposto != naturale;

    // The job order is the row's, or else the document's: nobody is asked while the document's locks are held.
    const bool della_riga = !movimento.cms_codice_righe.isEmpty();
    const QString cms_codice = della_riga ? movimento.cms_codice_righe : movimento.cms_codice;
    const QString tipologia = della_riga ? movimento.tipologia_righe : movimento.tipologia;
    if (cms_codice.isEmpty() || tipologia.isEmpty())
        throw documento_escluso{"l'articolo " + movimento.art_codice + " va su una commessa (causale " +
                                movimento.tmo_codice + "), ma il documento non ne indica commessa e sottocommessa"};

    crea_cmm({origine_movimenti, movimento.progressivo, movimento.riga},
             {.numero_documento = movimento.numero_documento,
              .data_documento = movimento.data_documento,
              .data_registrazione = movimento.data_registrazione,
              .serie_documento = movimento.serie_documento,
              .cfg_tipo = movimento.cfg_tipo,
              .cfg_codice = movimento.cfg_codice,
              .art_codice = movimento.art_codice,
              .descrizione = tmo["descrizione"].text(),
              .costo_ricavo = storno ? imposto : naturale,
              .cms_codice = cms_codice,
              .tipologia = tipologia,
              .quantita = movimento.quantita,
              .importo = movimento.importo},
             {.segno = storno ? -1 : 1});
}

void TSTAVEN::crea_lotti_movimento() {
    const TMOVMAG& movimento = *movmag;
    const auto art = ARC.arcdit.select(
        "select lotti, scarico_lotti_automatico, conferma_lotto_automatico from art where codice = :codice",
        movimento.art_codice);
    if (art["lotti"] != "si")
        return;
    const sql::Record tmo = causale(movimento.tmo_codice);
    const QString esistenza = tmo["esistenza"].text();
    if (esistenza == "ignora")
        return;

    // The lots are taken from stock by the article's rule; one that asks for them, or for a confirmation, would ask
    // while the document's locks are held.
    const QString articolo = "i lotti dell'articolo " + movimento.art_codice;
    const bool prelievo = esistenza == "decrementa" || esistenza == "approntato";
    if (!prelievo || art["scarico_lotti_automatico"] == "nessuno" || art["conferma_lotto_automatico"] == "si")
        throw documento_escluso{articolo + " vanno scelti a mano"};
    const zt::origine_riga origine{origine_movimenti, movimento.progressivo, movimento.riga};
    crea_movimenti_lotti(origine,
                         {.cfg_tipo = movimento.cfg_tipo,
                          .cfg_codice = movimento.cfg_codice,
                          .art_codice = movimento.art_codice,
                          .tma_codice = movimento.tma_codice_mmr,
                          .tmo_codice = movimento.tmo_codice,
                          .esistenza = esistenza,
                          .descrizione = tmo["descrizione"].text(),
                          .serie_documento = movimento.serie_documento,
                          .data_registrazione = movimento.data_registrazione,
                          .data_documento = movimento.data_documento,
                          .numero_documento = movimento.numero_documento,
                          .quantita = movimento.quantita},
                         {.forza_automatico = true, .accetta_parziale = true});
    const double presi =
        ARC.arcdit.value("select sum(quantita) from ltm where " + condizione_origine("ltm"), origine.colonne())
            .number();
    if (arrotonda(decimali_quantita, presi) != arrotonda(decimali_quantita, movimento.quantita))
        throw documento_escluso{articolo + " non coprono la quantità nel magazzino " + movimento.tma_codice_mmr};
}

void TSTAVEN::crea_ubicazioni_movimento() {
    const TMOVMAG& movimento = *movmag;
    if (ARC.dit["ubicazione_multipla"] != "si" || movimento.quantita == 0)
        return;
    const auto art =
        ARC.arcdit.select("select tipo_articolo, tub_codice from art where codice = :codice", movimento.art_codice);
    if (art["tipo_articolo"] != "fiscale")
        return;
    const QString verso = direzione_ubicazione(causale(movimento.tmo_codice)["esistenza"].text());
    if (verso.isEmpty())
        return;

    // The warehouse's location, or else the article's: with neither the user would have to choose one.
    const QString tub_codice = art["tub_codice"].text();
    if (tub_codice.isEmpty() &&
        ARC.arcdit.value("select tub_codice from tma where codice = :codice", movimento.tma_codice_mmr)
            .text()
            .isEmpty())
        throw documento_escluso{"l'articolo " + movimento.art_codice + " non ha un'ubicazione predefinita"};
    crea_ubicazioni(
        {origine_movimenti, movimento.progressivo, movimento.riga != 0 ? movimento.riga : movimento.riga_mmr},
        {.tmo_codice = movimento.tmo_codice,
         .art_codice = movimento.art_codice,
         .tub_codice = tub_codice,
         .data_registrazione = movimento.data_registrazione,
         .tipo_movimento = verso,
         .quantita = movimento.quantita},
        {.tma_codice = movimento.tma_codice_mmr, .forza_scrittura = true});
}

void TSTAVEN::aggiorna_numero_collegati(double numero) {
    sql::Values valori{{"numero", numero},
                       {"documento_origine", tipo->documento_origine()},
                       {"progressivo", testata["progressivo"].integer()}};
    const QString assegnazione = " set numero_documento = :numero where documento_origine = :documento_origine"
                                 " and doc_progressivo_origine = :progressivo";
    for (const QString tabella : {"cem", "cmm", "ltm", "lcr"})
        ARC.arcdit.execute("update " + tabella + assegnazione, valori);
    if (tipo->documento_origine_rmr.isEmpty())
        return;
    valori[1].second = tipo->documento_origine_rmr;
    ARC.arcdit.execute("update rmr" + assegnazione, valori);
}

void TSTAVEN::cancella_movimenti_vuoti() {
    for (const int progressivo : {progressivo_mmt, progressivo_mmt_collegato, progressivo_mmt_dsb})
        if (progressivo != 0)
            ARC.arcdit.execute("delete from mmt where progressivo = :progressivo and"
                               " not exists (select id from mmr where mmr.progressivo = :progressivo)",
                               progressivo);
}

} // namespace zt
