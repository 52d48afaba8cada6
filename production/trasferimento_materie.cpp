#include "production/trasferimento_materie.h"

#include "core/arc.h"
#include "core/importi.h"
#include "core/messaggi.h"
#include "core/transazioni.h"
#include "documents/postings/ZZLIBRERIE.h"
#include "forms/details/dettagli.h"
#include "pricing/ZZCERCA_PREZZO.h"
#include "warehouse/writer/ZZMOVMAG.h"

namespace zt {
namespace {

constexpr auto origine_movimenti = "movimenti magazzino";

/// What of the order the two movements carry, read under the order's lock.
struct ordine_trasferimento {
    double numero_documento = 0;
    QString serie_documento;
    QString cms_codice, tipologia;
    QString tma_codice_materie_prime;
};

ordine_trasferimento blocca_ordine(TMyConnection_zt& arcdit, int progressivo) {
    const auto opt = arcdit.select("select numero_documento, serie_documento, cms_codice, tipologia,"
                                   " tma_codice_materie_prime from opt where progressivo = :progressivo for update",
                                   progressivo);
    if (opt.empty())
        throw Error("l'ordine di produzione " + QString::number(progressivo) + " non esiste più");
    return {.numero_documento = opt["numero_documento"].number(),
            .serie_documento = opt["serie_documento"].text(),
            .cms_codice = opt["cms_codice"].text(),
            .tipologia = opt["tipologia"].text(),
            .tma_codice_materie_prime = opt["tma_codice_materie_prime"].text()};
}

void rifiuta_esercizio_chiuso() {
    if (sessione.esercizio_chiuso_magazzino)
        throw Error("l'esercizio è stato dichiarato chiuso\r\nnon si possono trasferire movimenti");
}

/// The header that both movements share; the caller sets kind, warehouse, links and source.
void testata_comune(TMOVMAG& movmag, const ordine_trasferimento& ordine) {
    movmag.progressivo = 0;
    movmag.riga = 0;
    movmag.data_registrazione = movmag.data_documento = today();
    movmag.tipo_documento = "produzione";
    movmag.numero_documento = ordine.numero_documento;
    movmag.serie_documento = ordine.serie_documento;
    movmag.ese_codice = sessione.esercizio_corrente;
    movmag.tva_codice = sessione.valuta_ditta;
    movmag.cambio = 1;
    movmag.cms_codice = ordine.cms_codice;
    movmag.tipologia = ordine.tipologia;
    movmag.tipo_movimento = "normale";
}

/// What one of the two movements asks for a row: its price and its two discounts.
struct prezzo_riga {
    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
};

/// Puts the component row on the writer, into that warehouse at that price, valued in the company's currency.
void metti_riga(TMOVMAG& movmag, const riga_trasferimento& riga, const QString& tma_codice, const prezzo_riga& prezzo) {
    importi_riga calcolati;
    calcola_importi_riga({.quantita = riga.quantita,
                          .prezzo = prezzo.prezzo,
                          .cambio = 1,
                          .tsm_codice = prezzo.tsm_codice,
                          .tsm_codice_art = prezzo.tsm_codice_art},
                         calcolati);
    movmag.art_codice = riga.art_codice;
    movmag.tma_codice_mmr = tma_codice;
    movmag.quantita = riga.quantita;
    movmag.prezzo = prezzo.prezzo;
    movmag.tsm_codice = prezzo.tsm_codice;
    movmag.tsm_codice_art = prezzo.tsm_codice_art;
    movmag.importo = calcolati.importo;
    movmag.importo_euro = calcolati.importo_euro;
    movmag.mmr_doc_riga_origine = riga.riga;
}

void cancella_registrazioni_riga(TMyConnection_zt& arcdit, int progressivo, int riga) {
    const origine_riga origine{origine_movimenti, progressivo, riga};
    for (const char* registrazioni : {"ltm", "cmm", "ubm"})
        arcdit.execute(QString("delete from %1 where ").arg(registrazioni) + condizione_origine(registrazioni),
                       origine.colonne());
}

/// The lots of one row of a movement, as "lot|quantity" in the order they were written.
QStringList lotti_riga(TMyConnection_zt& arcdit, int progressivo, int riga) {
    const origine_riga origine{origine_movimenti, progressivo, riga};
    QStringList lotti;
    for (const sql::Record& lotto : arcdit.select(
             "select lotto, quantita from ltm where " + condizione_origine("ltm") + " order by id", origine.colonne()))
        lotti << lotto["lotto"].text() + '|' + lotto["quantita"].text();
    return lotti;
}

/// Gives each row of the load of the transfer `progressivo_principale` the lots of its row of the transfer. The lots
/// that the user chose by hand, in the form held back until the transfer was committed, reach only the transfer's
/// rows; this brings them to the production warehouse as well. Nothing when the transfer is gone, rolled back or
/// taken back meanwhile.
void allinea_lotti_carico(int progressivo_principale) {
    TMyConnection_zt& arcdit = ARC.arcdit;
    esegui_in_transazione([&] {
        if (arcdit
                .select("select progressivo from mmt where progressivo = :progressivo for update",
                        progressivo_principale)
                .empty())
            return;
        const auto carico = arcdit.select(
            "select mmt.progressivo, mmt.tmo_codice, mmt.data_registrazione, mmt.data_documento,"
            " mmt.numero_documento, mmt.serie_documento, tmo.esistenza, tmo.descrizione from mmt"
            " join tmo on tmo.codice = mmt.tmo_codice and tmo.lotti = 'si'"
            " where mmt.documento_origine = :origine and mmt.doc_progressivo_origine = :progressivo for update",
            origine_movimenti, progressivo_principale);
        if (carico.empty())
            return;
        const int progressivo = carico["progressivo"].integer();
        for (const sql::Record& riga : arcdit.select("select mmr.riga, mmr.art_codice, mmr.tma_codice from mmr"
                                                     " join art on art.codice = mmr.art_codice and art.lotti = 'si'"
                                                     " where mmr.progressivo = :progressivo order by mmr.riga",
                                                     progressivo)) {
            const int numero = riga["riga"].integer();
            if (lotti_riga(arcdit, progressivo, numero) == lotti_riga(arcdit, progressivo_principale, numero))
                continue;
            const origine_riga origine{origine_movimenti, progressivo, numero};
            arcdit.execute("delete from ltm where " + condizione_origine("ltm"), origine.colonne());
            dati_lotti dati{.art_codice = riga["art_codice"].text(),
                            .tma_codice = riga["tma_codice"].text(),
                            .tmo_codice = carico["tmo_codice"].text(),
                            .esistenza = carico["esistenza"].text(),
                            .descrizione = carico["descrizione"].text(),
                            .serie_documento = carico["serie_documento"].text(),
                            .data_registrazione = carico["data_registrazione"].date(),
                            .data_documento = carico["data_documento"].date(),
                            .numero_documento = carico["numero_documento"].number()};
            const origine_riga sorgente{origine_movimenti, progressivo_principale, numero};
            for (const sql::Record& lotto :
                 arcdit.select("select lotto, quantita from ltm where " + condizione_origine("ltm") + " order by id",
                               sorgente.colonne())) {
                dati.quantita = lotto["quantita"].number();
                scrivi_movimento_lotto(origine, dati, lotto["lotto"].text());
            }
        }
    });
}

} // namespace

causali_trasferimento leggi_causali_trasferimento(TMyConnection_zt& arcdit, const QString& tmo_codice) {
    const auto tmo = arcdit.select("select tmo.tmo_codice_collegato, tmo.prezzo_proposto,"
                                   " collegata.prezzo_proposto prezzo_proposto_collegato from tmo"
                                   " left join tmo collegata on collegata.codice = tmo.tmo_codice_collegato"
                                   " where tmo.codice = :codice",
                                   tmo_codice);
    if (tmo.empty())
        throw Error("la causale di magazzino " + tmo_codice + " non esiste");
    if (tmo["tmo_codice_collegato"].text().isEmpty())
        throw Error("la causale di magazzino " + tmo_codice + " non ha una causale collegata");
    return {.tmo_codice = tmo_codice,
            .tmo_codice_collegato = tmo["tmo_codice_collegato"].text(),
            .prezzo_proposto = tmo["prezzo_proposto"].text(),
            .prezzo_proposto_collegato = tmo["prezzo_proposto_collegato"].text()};
}

void prezzi_trasferimento(TMyConnection_zt& arcdit, const causali_trasferimento& causali, dati_trasferimento& dati) {
    TCERCA_PREZZO cerca_prezzi(arcdit);
    const QString tma_collegato =
        arcdit.value("select tma_codice_materie_prime from opt where progressivo = :progressivo", dati.progressivo)
            .text();
    const auto cerca = [&](const QString& tipo_prezzo, const QString& tma_codice, const riga_trasferimento& riga) {
        return cerca_prezzi.cerca_prezzo({.tipo_prezzo = tipo_prezzo,
                                          .art_codice = riga.art_codice,
                                          .tma_codice = tma_codice,
                                          .quantita = riga.quantita,
                                          .data_prezzo = today(),
                                          .tva_codice = sessione.valuta_ditta,
                                          .cambio = 1,
                                          .cifre_decimali_prezzo = sessione.decimali_max_prezzo_acq});
    };
    for (riga_trasferimento& riga : dati.righe) {
        if (riga.quantita == 0)
            continue;
        const prezzo_trovato uscita = cerca(causali.prezzo_proposto, dati.tma_codice, riga);
        riga.prezzo = uscita.prezzo;
        riga.tsm_codice = uscita.tsm_codice;
        riga.tsm_codice_art = uscita.tsm_codice_art;
        const prezzo_trovato carico = cerca(causali.prezzo_proposto_collegato, tma_collegato, riga);
        riga.prezzo_collegato = carico.prezzo;
        riga.tsm_codice_collegato = carico.tsm_codice;
        riga.tsm_codice_art_collegato = carico.tsm_codice_art;
    }
}

int scrivi_trasferimento(TMyConnection_zt& arcdit, const dati_trasferimento& dati) {
    rifiuta_esercizio_chiuso();
    std::vector<const riga_trasferimento*> righe;
    for (const riga_trasferimento& riga : dati.righe)
        if (riga.quantita != 0)
            righe.push_back(&riga);
    if (righe.empty())
        return 0;

    const ordine_trasferimento ordine = blocca_ordine(arcdit, dati.progressivo);
    const causali_trasferimento causali = leggi_causali_trasferimento(arcdit, dati.tmo_codice);
    TMOVMAG movmag(arcdit);

    // The transfer out of the picking warehouse; the rows that the writer skips (not "fiscale") move nothing.
    testata_comune(movmag, ordine);
    movmag.tmo_codice = causali.tmo_codice;
    movmag.tma_codice = dati.tma_codice;
    movmag.tmo_codice_collegato = causali.tmo_codice_collegato;
    movmag.tma_codice_collegato = ordine.tma_codice_materie_prime;
    movmag.documento_origine = origine_trasferimento;
    movmag.doc_progressivo_origine = dati.progressivo;
    movmag.crea_mmt();
    const int progressivo_principale = movmag.progressivo_mmt;
    std::vector<const riga_trasferimento*> scritte;
    for (const riga_trasferimento* riga : righe) {
        const auto componente = arcdit.select("select quantita_disposta from opr where progressivo = :progressivo"
                                              " and riga = :riga for update",
                                              dati.progressivo, riga->riga);
        if (componente.empty())
            throw Error("la riga " + QString::number(riga->riga) + " dell'ordine di produzione non esiste più");
        metti_riga(movmag, *riga, dati.tma_codice, {riga->prezzo, riga->tsm_codice, riga->tsm_codice_art});
        if (!movmag.crea_mmr(true, 0))
            continue;
        movmag.crea_ubicazioni_riga();
        scritte.push_back(riga);
        arcdit.execute("update opr set quantita_disposta = quantita_disposta + :quantita"
                       " where progressivo = :progressivo and riga = :riga",
                       riga->quantita, dati.progressivo, riga->riga);
    }

    // The linked load into the production warehouse: the same rows, under the same numbers, so that each takes the
    // lots of its row of the transfer.
    testata_comune(movmag, ordine);
    movmag.tmo_codice = causali.tmo_codice_collegato;
    movmag.tma_codice = ordine.tma_codice_materie_prime;
    movmag.tmo_codice_collegato.clear();
    movmag.tma_codice_collegato.clear();
    movmag.documento_origine = origine_movimenti;
    movmag.doc_progressivo_origine = progressivo_principale;
    movmag.crea_mmt();
    for (const riga_trasferimento* riga : scritte) {
        metti_riga(movmag, *riga, ordine.tma_codice_materie_prime,
                   {riga->prezzo_collegato, riga->tsm_codice_collegato, riga->tsm_codice_art_collegato});
        if (movmag.crea_mmr(true, progressivo_principale))
            movmag.crea_ubicazioni_riga();
    }
    // A row of the transfer whose lots the user is still to choose has lent none, or too few, to its load; the form of
    // its lots opens after the commit, and this follows it.
    dopo_transazione([progressivo_principale] { allinea_lotti_carico(progressivo_principale); });
    return progressivo_principale;
}

void storna_trasferimento(TMyConnection_zt& arcdit, int progressivo_mmt) {
    const auto trasferimento = arcdit.select("select doc_progressivo_origine from mmt where progressivo = :progressivo"
                                             " and documento_origine = :origine for update",
                                             progressivo_mmt, origine_trasferimento);
    if (trasferimento.empty())
        throw Error("il movimento di magazzino " + QString::number(progressivo_mmt) +
                    " non esiste più: è stato stornato da un altro utente");
    const int ordine = trasferimento["doc_progressivo_origine"].integer();
    // The order is locked as its transfers lock it, so that a transfer and a reversal of one order take their turns
    // rather than meet on its rows and stock from opposite ends.
    arcdit.select("select progressivo from opt where progressivo = :progressivo for update", ordine);

    const auto carichi = arcdit.select("select progressivo from mmt where documento_origine = :origine"
                                       " and doc_progressivo_origine = :progressivo for update",
                                       origine_movimenti, progressivo_mmt);
    for (const sql::Record& carico : carichi) {
        const int progressivo = carico["progressivo"].integer();
        for (const sql::Record& riga :
             arcdit.select("select riga from mmr where progressivo = :progressivo order by riga", progressivo)) {
            cancella_registrazioni_riga(arcdit, progressivo, riga["riga"].integer());
            arcdit.execute("delete from mmr where progressivo = :progressivo and riga = :riga", progressivo,
                           riga["riga"].integer());
        }
    }

    for (const sql::Record& riga : arcdit.select(
             "select riga, quantita, doc_riga_origine from mmr where progressivo = :progressivo order by riga",
             progressivo_mmt)) {
        cancella_registrazioni_riga(arcdit, progressivo_mmt, riga["riga"].integer());
        arcdit.execute("update opr set quantita_disposta = quantita_disposta - :quantita"
                       " where progressivo = :progressivo and riga = :riga",
                       riga["quantita"].number(), ordine, riga["doc_riga_origine"].integer());
        arcdit.execute("delete from mmr where progressivo = :progressivo and riga = :riga", progressivo_mmt,
                       riga["riga"].integer());
    }

    for (const sql::Record& carico : carichi)
        arcdit.execute("delete from mmt where progressivo = :progressivo", carico["progressivo"].integer());
    arcdit.execute("delete from mmt where progressivo = :progressivo", progressivo_mmt);
}

} // namespace zt
