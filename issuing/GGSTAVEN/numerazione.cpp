#include "core/contatori.h"
#include "core/messaggi.h"
#include "core/transazioni.h"
#include "issuing/GGSTAVEN.h"
#include "platform/base/number.h"
#include "platform/ui/application.h"

#include <QScopeGuard>

#include <algorithm>

namespace zt {

namespace {

struct documento_da_numerare {
    int progressivo = 0;
    Date data;
    QString serie;
};

/// Quotes and orders need no unbroken numbers in date order; the other kinds are fiscal documents.
bool numerazione_fiscale(const tipo_stampa_vendita& tipo) {
    return !tipo.preventivo_od_ordine();
}

/// The latest date of a document of the series and year already numbered, when it is after this document's: then this
/// one may not be numbered. The counter is locked from here to the end of the transaction, which keeps out whoever
/// else numbers the series, and it knows the date of the last number drawn, also one committed after this
/// transaction began.
Date data_successiva(const QString& tabella, const contatore_documenti& contatore, int progressivo) {
    const Date data = contatore.data;
    const auto cnt = ARC.arcdit.select(
        "select data_aggiornamento from cnt where anno = :anno and tipo = :tipo and sottotipo = :serie for update",
        data.year(), contatore.tipo, contatore.serie);
    const auto successivo = ARC.arcdit.select(
        "select data_documento from " + tabella +
            " where numero_documento > 0 and serie_documento = :serie and data_documento > :data"
            " and data_documento <= :fine_anno and fattura_pro_forma = 'no' and progressivo <> :progressivo"
            " order by data_documento desc limit 1",
        contatore.serie, data, Date(data.year(), 12, 31), progressivo);
    Date successiva = successivo.empty() ? Date() : successivo["data_documento"].date();
    if (!cnt.empty())
        successiva = std::max(successiva, cnt["data_aggiornamento"].date());
    return successiva > data ? successiva : Date();
}

QString rifiuto_ordine_date(const contatore_documenti& contatore, const QString& intestatario, Date successiva) {
    const QString nome =
        ARC.arcdit.value("select descrizione1 from nom where codice = :codice", intestatario).text().trimmed();
    return "il documento del " + contatore.data.text() + " intestato a " + intestatario + " " + nome +
           "\rnon è stato numerato né stampato: nella serie [" + contatore.serie +
           "] è già numerato un documento del " + successiva.text() +
           "\re la numerazione deve seguire l'ordine delle date";
}

} // namespace

bool TSTAVEN::numera_documenti() {
    if (!v_aggiorna_numerazione.checked() || v_tipo_stampa.text() == "ristampa")
        return true;
    const auto& tipo_run = tipo_stampa(tipo_documento);
    std::vector<documento_da_numerare> documenti;
    for (const auto& record : documenti_selezionati()) {
        const int progressivo = record["progressivo"].integer();
        if (!documenti_esclusi.contains(progressivo) && record["numero_documento"].number() == 0 &&
            record["numerazione_fiscale"].text() == "si" && record["fattura_pro_forma"].text() == "no")
            documenti.push_back({.progressivo = progressivo,
                                 .data = record["data_documento"].date(),
                                 .serie = record["serie_documento"].text()});
    }
    if (documenti.empty())
        return true;
    // The fiscal rule: numbers follow the dates, whatever order the documents print in.
    std::ranges::stable_sort(documenti, {}, &documento_da_numerare::data);
    testata.close();
    testata.set_sql("select * from " + tipo_run.testata() + " where progressivo = :progressivo for update");

    QStringList rifiutati;
    const auto fine_numerazione = qScopeGuard([this] {
        annulla_transazione();
        progressivo_in_numerazione = 0;
        numero_in_numerazione = 0;
    });
    const auto numera = [&](const documento_da_numerare& documento) {
        const QString tabella = tipo_run.testata();
        progressivo_in_numerazione = documento.progressivo;
        numero_in_numerazione = 0;
        // Read under the row's lock, so that what is read is what another user may have committed meanwhile.
        testata.close();
        if (!testata.open(documento.progressivo)) {
            documenti_esclusi.insert(documento.progressivo);
            rifiutati << "il documento del " + documento.data.text() +
                             " è stato cancellato da un altro utente dopo la selezione\re non è stato stampato";
            return;
        }
        // Another user may have numbered it since it was chosen.
        if (const double numero = testata["numero_documento"].number(); numero != 0) {
            numeri_assegnati[documento.progressivo] = numero;
            return;
        }
        const contatore_documenti contatore{
            .tipo = tipo_run.tipo_numerazione, .serie = documento.serie, .data = documento.data};
        if (numerazione_fiscale(tipo_run))
            if (const Date successiva = data_successiva(tabella, contatore, documento.progressivo);
                !successiva.empty()) {
                documenti_esclusi.insert(documento.progressivo);
                rifiutati << rifiuto_ordine_date(contatore, testata["cli_codice"].text(), successiva);
                return;
            }
        double numero = 0;
        do {
            numero = assegna_numerazione(ARC.arcdit, contatore);
            numero_in_numerazione = numero;
        } while (esistenza_documento({.tabella = tipo_run.tipo_esistenza(),
                                      .serie = documento.serie,
                                      .data = documento.data,
                                      .numero = numero,
                                      .progressivo = documento.progressivo}));
        ARC.arcdit.execute("update " + tabella +
                               " set numero_documento = :numero where progressivo = :progressivo"
                               " and numero_documento = 0",
                           numero, documento.progressivo);
        testata.close();
        testata.open(documento.progressivo);
        aggiorna_numero_collegati(numero);
        numeri_assegnati[documento.progressivo] = numero;
    };
    for (const documento_da_numerare& documento : documenti) {
        bool numerato = false;
        try {
            inizio_transazione(true);
            numera(documento);
            numerato = conferma_transazione();
        } catch (const std::exception& errore) {
            errore_transazione(QString::fromUtf8(errore.what()));
        }
        if (!numerato) {
            numeri_assegnati.erase(documento.progressivo);
            // The rollback gave back the number of a fiscal counter; that of quotes and orders was stored at once.
            if (tipo_run.preventivo_od_ordine())
                storna_numero_documento();
            messaggio(msg::avviso, "l'emissione è stata interrotta prima della stampa:\rnessun documento è stato "
                                   "stampato né aggiornato, e quelli numerati prima dell'errore mantengono il loro "
                                   "numero");
            return false;
        }
        for (const QString& rifiuto : std::exchange(rifiutati, {}))
            messaggio(msg::avviso, rifiuto);
    }
    // What the counter and the existence check held back for the end of the transactions shows now, before the print.
    ui::process_events();
    return true;
}

void TSTAVEN::storna_numero_documento() {
    if (progressivo_in_numerazione == 0 || numero_in_numerazione == 0 || !testata.is_open() || testata.empty() ||
        testata["progressivo"].integer() != progressivo_in_numerazione)
        return;
    storna_numerazione(ARC.arcdit,
                       {.tipo = tipo_stampa(tipo_documento).tipo_numerazione,
                        .serie = testata["serie_documento"].text(),
                        .data = testata["data_documento"].date()},
                       numero_in_numerazione);
}

} // namespace zt
