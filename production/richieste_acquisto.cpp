#include "production/richieste_acquisto.h"

#include "core/arc.h"
#include "core/contatori.h"
#include "core/messaggi.h"
#include "core/sessione.h"
#include "production/ZZFABDIN.h"
#include "production/ciclo_ordine.h"

namespace zt {
namespace {

/// The component row with what a request takes from its order, its article and its warehouse.
const char* const riga_con_ordine = R"(
    select opr.id, opr.progressivo, opr.riga, opr.art_codice, opr.tma_codice, opr.note, opr.quantita,
        opr.quantita_evasa, opr.quantita_approntata, opr.costo_unitario, opr.semilavorato,
        coalesce(art.descrizione1, '') descrizione1, coalesce(art.descrizione2, '') descrizione2,
        coalesce(tma.tma_codice_carorda_opr, '') tma_codice_carorda_opr,
        opt.numero_documento, opt.serie_documento, opt.data_documento, opt.data_consegna, opt.cms_codice,
        opt.tipologia, opt.ovr_progressivo, opt.tma_codice_materie_prime
    from opr join opt on opt.progressivo = opr.progressivo
    left join art on art.codice = opr.art_codice
    left join tma on tma.codice = opr.tma_codice)";

double fabbisogno(sql::Connection& arcdit, const sql::Record& riga) {
    return TFABDIN(arcdit, termini_fabbisogno_produzione())
        .fabbisogno({.art_codice = riga["art_codice"].text(),
                     .tma_codice = riga["tma_codice"].text(),
                     .quantita = quantita_residua(riga["quantita"].number(), riga["quantita_evasa"].number(),
                                                  riga["quantita_approntata"].number()),
                     .id_opr = riga["id"].integer()});
}

/// Writes the request of a row read by `riga_con_ordine`.
int scrivi_rda(sql::Connection& arcdit, const sql::Record& riga, const QString& note, double quantita,
               Date data_consegna) {
    testo_richiesta testo{.numero_documento = static_cast<qint64>(riga["numero_documento"].number()),
                          .serie_documento = riga["serie_documento"].text(),
                          .data_documento = riga["data_documento"].date(),
                          .data_consegna = riga["data_consegna"].date(),
                          .note = note};
    if (riga["ovr_progressivo"].integer() != 0) {
        const auto cliente = arcdit.select("select coalesce(cli.descrizione1, '') descrizione1, coalesce(cli.citta, '')"
                                           " citta from ovt left join cli on cli.codice = ovt.cli_codice"
                                           " where ovt.progressivo = :progressivo",
                                           riga["ovr_progressivo"]);
        if (!cliente.empty()) {
            testo.con_cliente = true;
            testo.cliente = cliente["descrizione1"].text();
            testo.citta = cliente["citta"].text();
        }
    }
    const QString deposito_carico = riga["tma_codice_carorda_opr"].text();
    const int progressivo = setta_valore_generatore(ARC.arcdit, "rda_progressivo");
    sql::Values valori{
        {"progressivo", progressivo},
        {"art_codice_richiesta", riga["art_codice"].text()},
        {"art_descrizione1_richiesta", riga["descrizione1"].text()},
        {"art_descrizione2_richiesta", riga["descrizione2"].text()},
        {"art_note_richiesta", riga["note"].text()},
        {"tma_codice_richiesta", deposito_carico.isEmpty() ? riga["tma_codice"].text() : deposito_carico},
        {"quantita_richiesta", quantita},
        {"utn_codice_richiesta", sessione.utente_corrente},
        {"tipo_richiesta", "ordini produzione"},
        {"ovr_progressivo", riga["progressivo"].integer()},
        {"ovr_riga", riga["riga"].integer()},
        {"cms_codice", riga["cms_codice"].text()},
        {"tipologia", riga["tipologia"].text()},
        {"note_richiesta", nota_richiesta(testo)},
        {"prezzo_costo", costo_richiesta(arcdit, riga["costo_unitario"].number(), riga["art_codice"].text(),
                                         riga["tma_codice"].text(), riga["tma_codice_materie_prime"].text())},
        {"autorizzata", ARC.dit["richiesta_autorizzazione_rda"] == "no" ? "si" : "no"},
        // Nobody has handled it yet: the table's own default would say "inserito".
        {"situazione", ""},
    };
    if (!data_consegna.empty())
        valori.emplace_back("data_consegna_richiesta", data_consegna);
    arcdit.insert("rda", valori);
    return progressivo;
}

} // namespace

double quantita_residua(double quantita, double quantita_evasa, double quantita_approntata) {
    return quantita - quantita_evasa - quantita_approntata;
}

double fabbisogno_riga(sql::Connection& arcdit, int progressivo, int riga) {
    const auto letta = arcdit.select(QString(riga_con_ordine) + " where opr.progressivo = :progressivo and"
                                                                " opr.riga = :riga",
                                     progressivo, riga);
    return letta.empty() ? 0 : fabbisogno(arcdit, letta);
}

bool esiste_ordine_semilavorato(sql::Connection& arcdit, int progressivo, int riga) {
    return arcdit.exists("select id from opt where documento_origine = 'ordine produzione' and"
                         " doc_progressivo_origine = :progressivo and doc_riga_origine = :riga limit 1",
                         progressivo, riga);
}

bool esiste_acquisto_riga(sql::Connection& arcdit, int progressivo, int riga, bool blocca) {
    const QString blocco = blocca ? " for update" : "";
    // The component row's lock comes first, so that two users adding to the same row wait for each other.
    if (blocca)
        arcdit.select("select id from opr where progressivo = :progressivo and riga = :riga for update", progressivo,
                      riga);
    return arcdit.exists("select id from rda where tipo_richiesta = 'ordini produzione' and ovr_progressivo ="
                         " :progressivo and ovr_riga = :riga limit 1" +
                             blocco,
                         progressivo, riga) ||
           arcdit.exists("select id from oar where ovr_tipo = 'produzione' and ovr_progressivo = :progressivo and"
                         " ovr_riga = :riga limit 1" +
                             blocco,
                         progressivo, riga);
}

QString nota_richiesta(const testo_richiesta& testo) {
    QString nota = "numero ordine produzione: " + QString::number(testo.numero_documento);
    if (!testo.serie_documento.isEmpty())
        nota += "/" + testo.serie_documento;
    nota += " del: " + testo.data_documento.text() + "\rdata consegna: " + testo.data_consegna.text();
    if (!testo.note.isEmpty())
        nota += "\r" + testo.note;
    if (testo.con_cliente)
        nota += "\rcliente: " + testo.cliente + " città: " + testo.citta;
    return nota;
}

double costo_richiesta(sql::Connection& arcdit, double costo_unitario, const QString& art_codice,
                       const QString& tma_codice, const QString& tma_codice_materie_prime) {
    prezzo_trovato trovato{.prezzo = costo_unitario};
    if (trovato.prezzo == 0) {
        const QString listino = arcdit
                                    .value("select coalesce(frn.tla_codice, '') from art join frn on frn.codice ="
                                           " art.frn_codice where art.codice = :codice",
                                           art_codice)
                                    .text();
        trovato = proposta_prezzo(
            arcdit, {.tipo = "rda", .art_codice = art_codice, .tma_codice = tma_codice, .tla_codice = listino});
    }
    if (trovato.prezzo == 0)
        trovato = {.prezzo = valore_produzione(arcdit, art_codice, tma_codice_materie_prime)};
    return prezzo_scontato(trovato.prezzo, trovato.tsm_codice_art, trovato.tsm_codice);
}

int crea_rda(sql::Connection& arcdit, const richiesta_riga& richiesta) {
    const auto riga = arcdit.select(QString(riga_con_ordine) +
                                        " where opr.progressivo = :progressivo and opr.riga = :riga for update",
                                    richiesta.progressivo, richiesta.riga);
    if (riga.empty())
        throw Error("la riga " + QString::number(richiesta.riga) + " dell'ordine di produzione non esiste più");
    if (richiesta.quantita <= 0)
        throw Error("la quantità della richiesta d'acquisto deve essere maggiore di zero");
    return scrivi_rda(arcdit, riga, richiesta.note, richiesta.quantita, richiesta.data_consegna);
}

int crea_rda_ordine(sql::Connection& arcdit, int progressivo) {
    int scritte = 0;
    // The rows' lock makes a second user wait here until the first one's requests are committed, and then see them.
    for (const auto& riga :
         arcdit.select(QString(riga_con_ordine) + " where opr.progressivo = :progressivo order by opr.riga for update",
                       progressivo)) {
        if (riga["semilavorato"] == "si")
            continue;
        const int numero = riga["riga"].integer();
        const bool richiesta_aperta =
            arcdit.exists("select id from rda where tipo_richiesta = 'ordini produzione' and ovr_progressivo ="
                          " :progressivo and ovr_riga = :riga and situazione not in ('evaso', 'annullato',"
                          " 'respinto') limit 1 for update",
                          progressivo, numero);
        if (richiesta_aperta || arcdit.exists("select id from oar where ovr_tipo = 'produzione' and ovr_progressivo"
                                              " = :progressivo and ovr_riga = :riga limit 1 for update",
                                              progressivo, numero))
            continue;
        const double quantita = fabbisogno(arcdit, riga);
        if (quantita <= 0)
            continue;
        scrivi_rda(arcdit, riga, {}, quantita, riga["data_consegna"].date());
        ++scritte;
    }
    return scritte;
}

std::vector<std::pair<int, QString>> annulla_rda(sql::Connection& arcdit, int progressivo, int riga) {
    std::vector<std::pair<int, QString>> messaggi;
    for (const auto& richiesta : arcdit.select("select id, situazione from rda where tipo_richiesta = 'ordini"
                                               " produzione' and ovr_progressivo = :progressivo and ovr_riga = :riga"
                                               " order by progressivo for update",
                                               progressivo, riga)) {
        const QString situazione = richiesta["situazione"].text();
        if (!situazione.isEmpty()) {
            messaggi.emplace_back(msg::avviso,
                                  "la RDA è stata movimentata [situazione: " + situazione + "]e non è annullabile");
            continue;
        }
        arcdit.execute("delete from rda where id = :id", richiesta["id"]);
        messaggi.emplace_back(msg::informazione, "richiesta d'acquisto annullata");
    }
    return messaggi;
}

} // namespace zt
