// The movements derived from a new one: the linked movement under another causale and warehouse, and the unload of
// the bill-of-materials components of its articles. Each is written in a transaction of its own, whole or not at all.

#include "core/contatori.h"
#include "core/eccezioni.h"
#include "core/messaggi.h"
#include "forms/details/dettagli.h"
#include "platform/ui/application.h"
#include "warehouse/GGGESMOV.h"
#include "warehouse/GGGESMOV/calcoli.h"

namespace zt {
namespace {

/// The source movement, locked by its key alone (see the database rules) for as long as what derives from it is
/// written: its rows and lots are then read as they stand, and nobody changes them meanwhile.
const QString sql_sorgente_bloccata = "select * from mmt where id = :id and progressivo = :progressivo for update";

/// Runs `scrivi`, which writes one movement derived from the movement `progressivo`, in a transaction of its own,
/// again when the server ended it for a lock conflict, so that all of it is stored or nothing. A failure is told once
/// the transaction is rolled back: the source movement stays as it was stored.
void scrivi_derivato(const QString& derivato, int progressivo, const std::function<void()>& scrivi) {
    try {
        const ui::WaitCursor clessidra;
        con_tentativi(ARC.arcdit, [&] {
            sql::Transaction transazione(ARC.arcdit);
            scrivi();
            transazione.commit();
        });
    } catch (const Error& errore) {
        // A conflict with another user is expected; anything else the database said is kept for whoever helps.
        if (const auto* rifiuto = dynamic_cast<const sql::ServerError*>(&errore);
            rifiuto && !rifiuto->is_lock_conflict())
            scrivi_bugreport(testo_bugreport(errore));
        const QString numero = QString::number(progressivo);
        messaggio(msg::errore, derivato + " del movimento " + numero + " non è stato scritto:\r" + errore.message() +
                                   "\r\ril movimento " + numero + " resta registrato: " + derivato +
                                   " va inserito a mano");
    }
}

} // namespace

void TGESMOV::crea_movimento_collegato() {
    const int progressivo = std::exchange(progressivo_da_collegare, 0);
    if (progressivo <= 0)
        return;
    const ScopedValue in_generazione(generazione_collegato, true);
    // What to derive is read first, so that the user is told before any lock is taken; what is copied is read again
    // under the source's lock by each writer.
    const auto sorgente =
        ARC.arcdit.select("select mmt.id, mmt.tmo_codice_collegato, mmt.tma_codice_collegato, tmo.tmo_codice_dsb,"
                          " tmo.tma_codice_dsb from mmt left join tmo on tmo.codice = mmt.tmo_codice"
                          " where mmt.progressivo = :progressivo",
                          progressivo);
    // A movement left without rows, which the user is about to be offered to delete, derives nothing.
    if (sorgente.empty() || !ARC.arcdit.exists("select id from mmr where progressivo = :progressivo", progressivo))
        return;
    const int id = sorgente["id"].integer();
    const QString tmo_collegata = sorgente["tmo_codice_collegato"].text();
    const QString tma_collegato = sorgente["tma_codice_collegato"].text();
    const QString tmo_dsb = sorgente["tmo_codice_dsb"].text();
    int collegato_scritto = 0;
    if (!tmo_collegata.isEmpty() && !tma_collegato.isEmpty()) {
        messaggio(msg::informazione, "creazione movimento collegato");
        scrivi_derivato("il movimento collegato", progressivo, [&] {
            collegato_scritto = scrivi_movimento_collegato(id, progressivo, tmo_collegata, tma_collegato);
        });
    }
    if (!tmo_dsb.isEmpty()) {
        messaggio(msg::informazione, "creazione movimento collegato distinta base");
        scrivi_derivato("lo scarico dei componenti", progressivo, [&] {
            scrivi_scarico_componenti(id, progressivo, tmo_dsb, sorgente["tma_codice_dsb"].text());
        });
    }
    if (!tabella.is_open() || tabella.editing())
        return;
    // The form shows the linked movement just written; after a component unload, the source with its new link.
    if (collegato_scritto != 0 && tmo_dsb.isEmpty())
        carica_parametro_query(tabella, collegato_scritto);
    else if (tabella["progressivo"].integer() == progressivo)
        tabella.refresh_record();
}

/// The writer's header: the source's, pointing back to it.
void TGESMOV::testata_scrittore(const sql::Dataset& testata) {
    movmag.progressivo = 0;
    movmag.riga = 0;
    movmag.tmo_codice_collegato.clear();
    movmag.tma_codice_collegato.clear();
    movmag.data_registrazione = testata["data_registrazione"].date();
    movmag.numero_documento = testata["numero_documento"].number();
    movmag.serie_documento = testata["serie_documento"].text();
    movmag.data_documento = testata["data_documento"].date();
    movmag.cfg_tipo = testata["cfg_tipo"].text();
    movmag.cfg_codice = testata["cfg_codice"].text();
    movmag.ese_codice = sessione.esercizio_corrente;
    movmag.tva_codice = testata["tva_codice"].text();
    movmag.cambio = testata["cambio"].number();
    movmag.tipo_documento = testata["tipo_documento"].text();
    movmag.documento_origine = "movimenti magazzino";
    movmag.doc_progressivo_origine = testata["progressivo"].integer();
    movmag.progressivo_collegato = 0;
    movmag.descrizione = testata["descrizione"].text();
    movmag.opt_progressivo = movmag.olt_progressivo = movmag.progressivo_collegato_dsb = 0;
    movmag.doc_riga_origine = movmag.doc_riga_dettaglio_origine = movmag.doc_riga_dettaglio_ult_origine = 0;
    movmag.opt_tipo_articolo.clear();
    movmag.olt_tipo_articolo.clear();
}

int TGESMOV::scrivi_movimento_collegato(int id, int progressivo, const QString& tmo_collegata,
                                        const QString& tma_collegato) {
    TMyQuery_zt testata{ARC.arcdit, sql_sorgente_bloccata};
    TMyQuery_zt righe{ARC.arcdit, "select * from mmr where progressivo = :progressivo order by riga"};
    // Gone meanwhile, or without rows: nothing to derive.
    if (!testata.open(id, progressivo) || !righe.open(progressivo))
        return 0;
    testata_scrittore(testata);
    movmag.tmo_codice = tmo_collegata;
    movmag.tma_codice = tma_collegato;
    movmag.crea_mmt();
    const int nuovo = movmag.progressivo_mmt;

    const auto causale =
        ARC.arcdit.select("select lotti, esistenza, descrizione from tmo where codice = :codice", tmo_collegata);
    TMyQuery_zt nuova_testata{ARC.arcdit, "select * from mmt where progressivo = :progressivo"};
    TMyQuery_zt nuova_riga{ARC.arcdit, "select * from mmr where progressivo = :progressivo and riga = :riga"};
    nuova_testata.open(nuovo);
    TMyQuery_zt riga_sorgente{ARC.arcdit, "select * from mmr where progressivo = :progressivo and riga = :riga"};

    for (const sql::Record& riga : righe) {
        movmag.riga = riga["riga"].integer();
        movmag.art_codice = riga["art_codice"].text();
        movmag.tma_codice_mmr = tma_collegato;
        movmag.quantita = riga["quantita"].number();
        movmag.tsm_codice = riga["tsm_codice"].text();
        movmag.tsm_codice_art = riga["tsm_codice_art"].text();
        movmag.importo_sconto = riga["importo_sconto"].number();
        movmag.prezzo = riga["prezzo"].number();
        movmag.importo = riga["importo"].number();
        movmag.importo_euro = riga["importo_euro"].number();
        movmag.importo_spese = riga["importo_spese"].number();
        movmag.importo_spese_euro = riga["importo_spese_euro"].number();
        movmag.tipo_movimento = riga["tipo_movimento"].text();
        movmag.descrizione_mmr = riga["descrizione"].text();
        movmag.progressivo = nuovo;
        movmag.crea_mmr(false, 0);
        if (!nuova_riga.open(nuovo, movmag.riga))
            continue;

        const bool lotti_articolo =
            ARC.arcdit.value("select lotti from art where codice = :codice", movmag.art_codice) == "si";
        if (causale["lotti"] == "si" && lotti_articolo) {
            const origine_riga origine{.documento_origine = "movimenti magazzino",
                                       .doc_progressivo_origine = testata["progressivo"].integer(),
                                       .doc_riga_origine = movmag.riga};
            // The source row's lots as they stand, locked until they are copied.
            for (const sql::Record& lotto : ARC.arcdit.select("select art_codice, lotto, quantita from ltm where " +
                                                                  condizione_origine("ltm") + " order by id for update",
                                                              origine.colonne()))
                ARC.arcdit.execute(
                    "insert into ltm (progressivo, art_codice, lotto, tma_codice, doc_progressivo_origine, "
                    "data_registrazione, quantita, esistenza, descrizione, documento_origine, doc_riga_origine, "
                    "cfg_tipo, cfg_codice, data_documento, serie_documento, numero_documento) values (:progressivo, "
                    ":art_codice, :lotto, :tma_codice, :doc_progressivo_origine, :data_registrazione, :quantita, "
                    ":esistenza, :descrizione, 'movimenti magazzino', :doc_riga_origine, :cfg_tipo, :cfg_codice, "
                    ":data_documento, :serie_documento, :numero_documento)",
                    sql::Values{{"progressivo", setta_valore_generatore(ARC.arcdit, "LTM_PROGRESSIVO")},
                                {"art_codice", lotto["art_codice"].text()},
                                {"lotto", lotto["lotto"].text()},
                                {"tma_codice", tma_collegato},
                                {"doc_progressivo_origine", nuovo},
                                {"data_registrazione", movmag.data_registrazione},
                                {"quantita", lotto["quantita"].number()},
                                {"esistenza", causale["esistenza"].text()},
                                {"descrizione", causale["descrizione"].text()},
                                {"doc_riga_origine", movmag.riga},
                                {"cfg_tipo", movmag.cfg_tipo},
                                {"cfg_codice", movmag.cfg_codice},
                                {"data_documento", movmag.data_documento},
                                {"serie_documento", movmag.serie_documento},
                                {"numero_documento", movmag.numero_documento}});
        }
        crea_ubicazioni_riga(nuova_testata, nuova_riga);
        riga_sorgente.open(progressivo, movmag.riga);
        crea_commesse_riga("crea collegato", testata, riga_sorgente, nuovo, movmag.riga, tmo_collegata);
    }
    return nuovo;
}

void TGESMOV::scrivi_scarico_componenti(int id, int progressivo, const QString& tmo_dsb, const QString& tma_dsb) {
    TMyQuery_zt testata{ARC.arcdit, sql_sorgente_bloccata};
    TMyQuery_zt righe{ARC.arcdit, "select * from mmr where progressivo = :progressivo order by riga"};
    if (!testata.open(id, progressivo) || !righe.open(progressivo))
        return;
    QString deposito = tma_dsb;
    if (deposito.isEmpty())
        deposito = testata["tma_codice_collegato"].text();
    if (deposito.isEmpty())
        deposito = testata["tma_codice"].text();
    testata_scrittore(testata);
    movmag.tmo_codice = tmo_dsb;
    movmag.tma_codice = deposito;
    movmag.crea_mmt();
    const int nuovo = movmag.progressivo_mmt;

    TMyQuery_zt nuova_testata{ARC.arcdit, "select * from mmt where progressivo = :progressivo"};
    TMyQuery_zt nuova_riga{ARC.arcdit, "select * from mmr where progressivo = :progressivo and riga = :riga"};
    nuova_testata.open(nuovo);
    TMyQuery_zt componenti{ARC.arcdit, "select dsb.art_codice_figlio, dsb.quantita, tum.decimali from dsb "
                                       "inner join art on art.codice = dsb.art_codice_figlio "
                                       "inner join tum on tum.codice = art.tum_codice "
                                       "where art_codice_padre = :art_codice_padre "
                                       "and (dsb.data_inizio <= :data_inizio or data_inizio is null) "
                                       "and dsb.data_fine >= :data_fine order by sequenza"};
    const Date data = testata["data_registrazione"].date();
    int contatore = 0;
    for (const sql::Record& riga : righe) {
        componenti.open(riga["art_codice"].text(), data, data);
        for (const sql::Record& componente : componenti) {
            movmag.progressivo = nuovo;
            movmag.riga = ++contatore;
            movmag.art_codice = componente["art_codice_figlio"].text();
            movmag.tma_codice_mmr = deposito;
            movmag.quantita = movimenti::quantita_componente(componente["quantita"].number(), riga["quantita"].number(),
                                                             componente["decimali"].integer());
            movmag.tsm_codice.clear();
            movmag.tsm_codice_art.clear();
            movmag.descrizione_mmr.clear();
            movmag.importo_sconto = movmag.prezzo = movmag.importo = movmag.importo_euro = 0;
            movmag.importo_spese = movmag.importo_spese_euro = 0;
            movmag.tipo_movimento = riga["tipo_movimento"].text();
            movmag.crea_mmr(false, 0);
            // Each component row has its own location movement.
            if (nuova_riga.open(nuovo, movmag.riga))
                crea_ubicazioni_riga(nuova_testata, nuova_riga);
        }
    }
    ARC.arcdit.execute("update mmt set progressivo_collegato_dsb = :dsb where id = :id", nuovo, id);
}

} // namespace zt
