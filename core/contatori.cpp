#include "core/contatori.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "platform/base/number.h"

#include <QRegularExpression>

namespace zt {

namespace {

/// One statement both increments the counter and leaves its value to this session alone.
/// Null when the counter has no row.
Variant incrementa_generatore(const QString& codice, const QString& ditta) {
    const qint64 righe = ARC.arc.execute("update prs set valore = (@valore_generatore := coalesce(valore, 0) + 1)"
                                         " where codice = :codice and codice_ditta = :ditta",
                                         codice, ditta);
    return righe == 0 ? Variant() : ARC.arc.value("select @valore_generatore");
}

constexpr const char* riga_contatore = " where anno = :anno and tipo = :tipo and sottotipo = :serie";

sql::Values chiave(const contatore_documenti& contatore, const sql::Values& altri = {}) {
    sql::Values valori{{"anno", contatore.data.year()}, {"tipo", contatore.tipo}, {"serie", contatore.serie}};
    valori.insert(valori.end(), altri.begin(), altri.end());
    return valori;
}

TMyQuery_zt leggi_contatore(TMyConnection_zt& connessione, const contatore_documenti& contatore,
                            const QString& blocco = {}) {
    return connessione.select(QString("select id, progressivo, data_aggiornamento from cnt") + riga_contatore + blocco,
                              chiave(contatore));
}

/// Under the counter's lock: draws the next number for 0, and stores a number that is above the counter.
numerazione_assegnata memorizza_numero(TMyConnection_zt& connessione, const contatore_documenti& contatore,
                                       double numero, bool da_creare) {
    sql::Transaction transazione(connessione);
    if (da_creare)
        connessione.execute("insert into cnt (anno, tipo, sottotipo, progressivo) values (:anno, :tipo, :serie, 0)"
                            " on duplicate key update id = id",
                            chiave(contatore));
    const auto riga = leggi_contatore(connessione, contatore, " for update");
    if (riga.empty())
        throw Error("il contatore [" + contatore.tipo + " " + contatore.serie + "] non è disponibile");
    const double ultimo = riga["progressivo"].number();
    if (numero == 0)
        numero = ultimo + 1;
    if (numero > ultimo)
        connessione.update("cnt", riga["id"], {{"progressivo", numero}, {"data_aggiornamento", contatore.data}});
    transazione.commit();
    return {numero, ultimo, riga["data_aggiornamento"].date()};
}

/// Asks whether to drop a number that is out of sequence for the counter's next. Within the caller's transaction
/// nobody is asked while its locks are held: the number stays, which is the question's default, and the user is told
/// once the transaction has ended.
bool preferisce_il_successivo(const TMyConnection_zt& connessione, const QString& serie, double numero, double ultimo) {
    const QString fuori_sequenza = "il progressivo inserito [" + number_text(numero) + " " + serie +
                                   "]\rnon è successivo all'ultimo memorizzato nell'archivio contatori [" +
                                   number_text(ultimo) + " " + serie + "]";
    if (connessione.in_transaction()) {
        messaggio_dopo_transazione(msg::avviso, fuori_sequenza + "\rè stato mantenuto");
        return false;
    }
    const int risposta = messaggio(msg::domanda_no, fuori_sequenza + "\rassegna il primo numero disponibile");
    if (messaggio(msg::domanda_no,
                  "conferma per non visualizzare più il messaggio di avviso incongruenza numerazione") == msg::si)
        sessione.avviso_numerazione = false;
    return risposta == msg::si;
}

/// Quotes and orders need no unbroken sequence of numbers, while delivery notes, receipts and invoices do.
bool numerazione_consecutiva(const QString& tipo) {
    return !tipo.startsWith("PREVENTIVI") && !tipo.startsWith("ORDINI");
}

/// Draws on a connection of its own, committed at once: the caller's transaction would keep the counter locked,
/// and everyone writing a document of that type waiting, until its end.
numerazione_assegnata memorizza_in_disparte(const TMyConnection_zt& connessione, const contatore_documenti& contatore,
                                            double numero, bool da_creare) {
    TMyConnection_zt propria(connessione.settings());
    propria.set_session(sql::Values(connessione.session().begin(), connessione.session().end()));
    propria.rename_schemas_as(connessione);
    return con_tentativi(propria, [&] { return memorizza_numero(propria, contatore, numero, da_creare); });
}

/// The user is asked before the counter is locked, so that nobody waits for the answer.
numerazione_assegnata numera(TMyConnection_zt& connessione, const contatore_documenti& contatore, double numero,
                             opzioni_numerazione opzioni, const std::function<void(Date)>& avvisa_data_anteriore) {
    if (contatore.data.empty())
        return {numero};
    const auto riga = leggi_contatore(connessione, contatore);
    const double ultimo = riga["progressivo"].number();
    const Date ultima_data = riga["data_aggiornamento"].date();

    if (opzioni.avvisi && ultima_data > contatore.data)
        avvisa_data_anteriore(ultima_data);
    if (!opzioni.aggiorna)
        return {numero == 0 ? ultimo + 1 : numero, ultimo, ultima_data};
    const bool fuori_sequenza = numero != 0 && numero != ultimo + 1;
    if (fuori_sequenza && opzioni.avvisi && sessione.avviso_numerazione &&
        preferisce_il_successivo(connessione, contatore.serie, numero, ultimo))
        numero = 0;
    if (connessione.in_transaction() && !numerazione_consecutiva(contatore.tipo))
        return memorizza_in_disparte(connessione, contatore, numero, riga.empty());
    return con_tentativi(connessione, [&] { return memorizza_numero(connessione, contatore, numero, riga.empty()); });
}

} // namespace

int setta_valore_generatore(TMyConnection_zt& connessione, const QString& nome, const QString& ditta) {
    const QString codice = "S_" + nome.toUpper();
    QString titolare = ditta.isEmpty() ? sessione.ditta_corrente : ditta;
    if (&connessione == &ARC.arc)
        titolare.clear();

    return con_tentativi(ARC.arc, [&] {
        Variant valore = incrementa_generatore(codice, titolare);
        if (valore.is_null()) {
            ARC.arc.execute("insert into prs (codice, codice_ditta, valore) values (:codice, :ditta, 0)"
                            " on duplicate key update id = id",
                            codice, titolare);
            valore = incrementa_generatore(codice, titolare);
        }
        if (valore.is_null())
            throw Error("il contatore [" + codice + "] non è disponibile");
        return valore.integer();
    });
}

double assegna_numerazione(TMyConnection_zt& connessione, const contatore_documenti& contatore, double numero,
                           opzioni_numerazione opzioni) {
    const auto avvisa = [&](Date ultima_data) {
        messaggio_dopo_transazione(
            msg::avviso, "l'ultima data di aggiornamento del contatore \r\n[" + contatore.tipo + " " + contatore.serie +
                             " " + ultima_data.text() +
                             "]\r\nè maggiore della data con cui si sta eseguendo l'aggiornamento attuale \r\n[" +
                             contatore.data.text() + "]");
    };
    return numera(connessione, contatore, numero, opzioni, avvisa).numero;
}

numerazione_assegnata assegna_numerazione_estesa(TMyConnection_zt& connessione, const contatore_documenti& contatore,
                                                 double numero, opzioni_numerazione opzioni) {
    return numera(connessione, contatore, numero, opzioni, [](Date) {
        messaggio_dopo_transazione(
            msg::errore, "l'ultimo progressivo è stato assegnato in data superiore rispetto a quella attuale");
    });
}

void storna_numerazione(TMyConnection_zt& connessione, const contatore_documenti& contatore, double numero) {
    if (numero > 0)
        connessione.execute(QString("update cnt set progressivo = progressivo - 1") + riga_contatore +
                                " and progressivo = :numero",
                            chiave(contatore, {{"numero", numero}}));
}

bool esistenza_documento(const estremi_documento& documento) {
    if (documento.numero == 0)
        return false;
    const QString tabella = documento.tabella.toLower();
    const int anno = documento.data.year();
    TMyQuery_zt altro(documento.connessione ? *documento.connessione : ARC.arcdit,
                      "select progressivo from " + sql::quote_name(tabella) +
                          " where numero_documento = :numero and serie_documento = :serie"
                          " and data_documento between :dal and :al and progressivo <> :progressivo");
    // Production orders have no revisions; the tables of sales headers end in "vt".
    if (tabella != "opt")
        altro.add_sql("and coalesce(revisione, 0) = " + sql::quote(documento.revisione));
    if (!documento.cfg_codice.isEmpty())
        altro.add_sql((tabella.endsWith("vt") ? "and cli_codice = " : "and frn_codice = ") +
                      sql::quote(documento.cfg_codice));
    altro.add_sql("order by progressivo limit 1");
    if (!altro.open(documento.numero, documento.serie, Date(anno, 1, 1), Date(anno, 12, 31), documento.progressivo))
        return false;
    messaggio_dopo_transazione(msg::errore, "il numero [" + number_text(documento.numero) +
                                                "] è già stato utilizzato nell'anno\rnel documento con progressivo: " +
                                                altro["progressivo"].text());
    return true;
}

double numero_documento_alfa(const QString& numero_alfa) {
    static const QRegularExpression non_cifre("[^0-9]");
    return QString(numero_alfa).remove(non_cifre).left(15).toDouble();
}

QString serie_documento_alfa(const QString& numero_alfa) {
    static const QRegularExpression non_lettere("[^A-Za-z]");
    return QString(numero_alfa).remove(non_lettere);
}

} // namespace zt
