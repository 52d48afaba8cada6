#include "core/contatori.h"
#include "core/messaggi.h"
#include "issuing/GGSTAVEN.h"
#include "platform/base/number.h"
#include "platform/ui/application.h"

namespace zt {

namespace {

/// What a purchase document type of the linked company becomes, by its `tipo_documento`.
struct documento_acquisto {
    const char* tipo_documento;
    const char* testata;
    const char* righe;
    /// The counter of its keys (`setta_valore_generatore`).
    const char* generatore;
    /// Orders and quotes are numbered in the linked company, in the series of their type; delivery notes and invoices
    /// keep the sales document's number and series, which are the supplier's.
    const char* numerazione_propria;
    /// Its rows get the ledger accounts of the supplier's class.
    bool conti;
    /// It moves goods into a warehouse.
    bool deposito;
};

constexpr documento_acquisto documenti_acquisto[] = {
    {"ddt", "dat", "dar", "DAT_PROGRESSIVO", nullptr, true, true},
    {"fattura", "fat", "far", "FAT_PROGRESSIVO", nullptr, true, true},
    {"ordine", "oat", "oar", "OAT_PROGRESSIVO", "ORDINI FORNITORI", false, true},
    {"preventivo", "rat", "rar", "RAT_PROGRESSIVO", "PREVENTIVI FORNITORI", false, false},
};

const documento_acquisto* documento_acquisto_del_tipo(const QString& tipo_documento) {
    for (const auto& documento : documenti_acquisto)
        if (tipo_documento == documento.tipo_documento)
            return &documento;
    return nullptr;
}

/// The accounts of purchase of an article class for a supplier class; empty when there is none.
struct conti_acquisto {
    QString gen_codice, gen_codice_omaggi;
};

conti_acquisto conti_di(TMyConnection_zt& ditta, const QString& taq_codice, const QString& tcf_codice) {
    const auto cpa = ditta.select("select gen_codice, gen_codice_omaggi from cpa "
                                  "where taq_codice = :taq_codice and tcf_codice = :tcf_codice",
                                  taq_codice, tcf_codice);
    return {cpa["gen_codice"].text(), cpa["gen_codice_omaggi"].text()};
}

QString classe_articolo(TMyConnection_zt& ditta, const QString& art_codice) {
    return ditta.value("select taq_codice from art where codice = :codice", art_codice).text();
}

/// Deferred VAT follows the issuing company's setting; the purchase type's accounting reason, or the supplier's nation,
/// may exclude it in the linked company.
QString iva_sospensione_copia(TMyConnection_zt& ditta, const sql::Record& tda, const sql::Record& frn,
                              const QString& fornitore) {
    if (ARC.dit["iva_sospensione"] != "si")
        return frn["iva_sospensione"].text();
    const bool esclusa = ditta.exists("select 1 from tco where codice = :codice and escludi_iva_sospensione = 'si'",
                                      tda["tco_codice"].text()) ||
                         ditta.exists("select 1 from nom join tna on tna.codice = nom.tna_codice "
                                      "where nom.codice = :codice and tna.escludi_iva_sospensione = 'si'",
                                      fornitore);
    return esclusa ? "no" : "si";
}

/// What the copy's header takes from the linked company, read before its transaction.
struct origine_copia {
    const documento_acquisto& acquisto;
    QString ditta, tda_codice, fornitore, esercizio;
    sql::Record tda;
    sql::Record frn;
};

/// The purchase header of the sales header; gives its `id`.
qint64 scrivi_testata_copia(TMyConnection_zt& ditta, const origine_copia& copia, const sql::Record& vendita,
                            int progressivo, const QString& serie, double numero) {
    const QString tcf_codice = copia.frn["tcf_codice"].text();
    const auto articoli_sconti = ARC.arc.select(
        "select art_codice_sconti_fattura_acq, art_codice_sconto_cassa_acq from dit04 where codice = :codice",
        copia.ditta);
    const auto conto_sconti = [&](const char* articolo) {
        return conti_di(ditta, classe_articolo(ditta, articoli_sconti[articolo].text()), tcf_codice).gen_codice;
    };
    const Date data_documento = vendita["data_documento"].date();
    return ditta.insert(copia.acquisto.testata,
                        {{"progressivo", progressivo},
                         {"ese_codice", copia.esercizio},
                         {"tda_codice", copia.tda_codice},
                         {"tmo_codice", copia.tda["tmo_codice"].text()},
                         {"tco_codice", copia.tda["tco_codice"].text()},
                         {"tda_codice_differite", copia.tda["tda_codice_differite"].text()},
                         {"tipo_documento", copia.tda["tipo_documento"].text()},
                         {"tma_codice", copia.acquisto.deposito ? copia.tda["tma_codice"].text() : QString()},
                         {"data_registrazione", data_documento},
                         {"data_documento", data_documento},
                         {"serie_documento", serie},
                         {"numero_documento", numero},
                         {"frn_codice", copia.fornitore},
                         {"tla_codice", copia.frn["tla_codice"].text()},
                         {"tpa_codice", copia.frn["tpa_codice"].text()},
                         {"tsp_codice", copia.frn["tsp_codice"].text()},
                         {"tpo_codice", copia.frn["tpo_codice"].text()},
                         {"listino_con_iva", vendita["listino_con_iva"].text()},
                         {"iva_sospensione", iva_sospensione_copia(ditta, copia.tda, copia.frn, copia.fornitore)},
                         {"gen_codice_sconti_fattura", conto_sconti("art_codice_sconti_fattura_acq")},
                         {"gen_codice_sconto_cassa", conto_sconti("art_codice_sconto_cassa_acq")},
                         {"tsm_codice", vendita["tsm_codice"].text()},
                         {"tva_codice", vendita["tva_codice"].text()},
                         {"cambio", vendita["cambio"].number()}});
}

/// The purchase rows of the sales rows, numbered by their sequence, in the article's unit there, unconverted.
void scrivi_righe_copia(TMyConnection_zt& ditta, const documento_acquisto& acquisto, int progressivo,
                        const QString& tma_codice, const QString& tcf_codice, const sql::Dataset& righe_vendita) {
    for (const auto& riga : righe_vendita) {
        const auto articolo =
            ditta.select("select tum_codice, taq_codice from art where codice = :codice", riga["art_codice"].text());
        sql::Values colonne{{"progressivo", progressivo}, {"riga", riga["sequenza"].integer()}};
        for (const char* colonna :
             {"art_codice", "descrizione1", "descrizione2", "quantita", "prezzo", "tsm_codice", "tsm_codice_art",
              "tipo_movimento", "tiv_codice", "importo", "importo_euro", "importo_iva", "importo_iva_euro"})
            colonne.emplace_back(colonna, riga[colonna].value());
        colonne.insert(colonne.end(), {{"tum_codice", articolo["tum_codice"].text()},
                                       {"tum_coefficiente", 1},
                                       {"tum_quantita_base", riga["quantita"].number()},
                                       {"tma_codice", tma_codice}});
        if (acquisto.conti) {
            const conti_acquisto conti = conti_di(ditta, articolo["taq_codice"].text(), tcf_codice);
            colonne.emplace_back("gen_codice", conti.gen_codice);
            if (riga["tipo_movimento"].text() == "omaggio")
                colonne.emplace_back("gen_codice_storno", conti.gen_codice_omaggi);
        }
        ditta.insert(acquisto.righe, colonne);
    }
}

} // namespace

void TSTAVEN::copia_documento_collegato() {
    if (progressivo_passato == 0 || testata_collegato.isEmpty())
        return;
    const auto documenti = documenti_selezionati();
    if (documenti.empty() || documenti_esclusi.contains(documenti.front()["progressivo"].integer()))
        return;
    const sql::Record& documento = documenti.front();
    const QString cli_codice = documento["cli_codice"].text();
    if (documento["tdo_dit_codice_collegato"].text().isEmpty() ||
        documento["tdo_cli_codice_collegato"].text() != cli_codice)
        return;
    tdo_collegato.param("tdo_codice") = documento["tdo_codice"].text();
    tdo_collegato.param("cli_codice") = cli_codice;
    tdo_collegato.open();
    if (tdo_collegato["fornitore_collegato"].text().isEmpty() ||
        tdo_collegato["documento_acquisto_collegato"].text().isEmpty())
        return;
    // Only its first print copies it: a reprint, or a print after another user's issue, does not.
    const auto testata_vendita = ARC.arcdit.select(testata_collegato, documento["progressivo"].integer());
    if (testata_vendita.empty() || testata_vendita["situazione"].text() != "inserito")
        return;
    importa_documento_collegato(testata_vendita);
}

void TSTAVEN::importa_documento_collegato(const sql::Record& testata_vendita) {
    const QString ditta = tdo_collegato["dit_codice_collegato"].text();
    const QString fornitore = tdo_collegato["fornitore_collegato"].text();
    const QString tda_codice = tdo_collegato["documento_acquisto_collegato"].text();
    if (messaggio(msg::domanda_no, QStringList{"importazione documento nella ditta: " + ditta, "",
                                               "EVENTUALI MODIFICHE O STORNI SUCCESSIVI DEL DOCUMENTO ORIGINALE",
                                               "NON VERRANNO TRASFERITI AUTOMATICAMENTE SUL DOCUMENTO TRASFERITO", "",
                                               "conferma per proseguire l'importazione"}
                                       .join('\n')) != msg::si)
        return;
    if (!ARC.connessione_database_ditta(arcdit_collegata, database_ditta(ditta)))
        return;
    TMyConnection_zt& b = arcdit_collegata;
    const int progressivo_vendita = testata_vendita["progressivo"].integer();
    const Date data_documento = testata_vendita["data_documento"].date();

    // Everything is read, and checked, before the transaction: nobody waits on its locks while a message is read.
    const auto tda = b.select("select * from tda where codice = :codice", tda_codice);
    const auto frn = b.select("select tla_codice, tpa_codice, tsp_codice, tpo_codice, iva_sospensione, tcf_codice "
                              "from frn where codice = :codice",
                              fornitore);
    const QString esercizio = ARC.arc
                                  .value("select codice from ese where dit_codice = :ditta and "
                                         ":data between data_inizio and data_fine order by codice limit 1",
                                         ditta, data_documento)
                                  .text();
    const documento_acquisto* acquisto = documento_acquisto_del_tipo(tda["tipo_documento"].text());
    QString motivo;
    if (tda.empty())
        motivo = "il tipo documento di acquisto [" + tda_codice + "] non esiste nella ditta " + ditta;
    else if (!acquisto)
        motivo = "il tipo documento di acquisto [" + tda_codice + "] della ditta " + ditta + " è di tipo [" +
                 tda["tipo_documento"].text() + "]\rsi possono importare solo ddt, fattura, ordine e preventivo";
    else if (frn.empty())
        motivo = "il fornitore [" + fornitore + "] non esiste nella ditta " + ditta;
    else if (esercizio.isEmpty())
        motivo = "nessun esercizio della ditta " + ditta + " comprende la data del documento [" +
                 data_documento.text() + "]";
    if (!motivo.isEmpty()) {
        messaggio(msg::errore, "importazione documento nella ditta: " + ditta + "\r\r" + motivo +
                                   "\r\rnessun documento è stato importato");
        return;
    }

    const auto righe_vendita = ARC.arcdit.select(righe_collegato, progressivo_vendita);

    const ui::WaitCursor clessidra;
    const contatore_documenti contatore{.tipo = acquisto->numerazione_propria ? acquisto->numerazione_propria : "",
                                        .serie = tda["numerazione"].text(),
                                        .data = data_documento};
    double numero_assegnato = 0;
    sql::Transaction transazione(b);
    try {
        const int progressivo = setta_valore_generatore(b, acquisto->generatore, ditta);
        // The key of the record lets one copy only: a second user waits here for the first one's commit, and then
        // finds it.
        try {
            b.insert("doccoll", {{"dit_codice", sessione.ditta_corrente},
                                 {"tabella_origine", tipo->testata()},
                                 {"progressivo_origine", progressivo_vendita},
                                 {"tipo_documento", acquisto->tipo_documento},
                                 {"progressivo", progressivo}});
        } catch (const sql::ServerError& errore) {
            if (errore.number() != sql::ServerError::duplicate_key)
                throw;
            b.rollback();
            messaggio(msg::informazione,
                      "il documento è già stato importato nella ditta " + ditta + "\rnon viene importato di nuovo");
            return;
        }

        QString serie = testata_vendita["serie_documento"].text();
        double numero = testata_vendita["numero_documento"].number();
        if (acquisto->numerazione_propria) {
            serie = contatore.serie;
            numero = numero_assegnato = assegna_numerazione(b, contatore);
        }
        const qint64 id = scrivi_testata_copia(b, {*acquisto, ditta, tda_codice, fornitore, esercizio, tda, frn},
                                               testata_vendita, progressivo, serie, numero);
        // The header's warehouse, as stored, is its rows'.
        scrivi_righe_copia(
            b, *acquisto, progressivo,
            b.value(QString("select tma_codice from ") + acquisto->testata + " where id = :id", id).text(),
            frn["tcf_codice"].text(), righe_vendita);
        totacq->movacq_testata(b, acquisto->tipo_documento, progressivo, true);
    } catch (...) {
        b.rollback();
        storna_numerazione(b, contatore, numero_assegnato);
        throw;
    }
    try {
        transazione.commit();
    } catch (const Error&) {
        b.rollback();
        storna_numerazione(b, contatore, numero_assegnato);
        messaggio(msg::avviso, "transazione non eseguita");
        throw;
    }
}

} // namespace zt
