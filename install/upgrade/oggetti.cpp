#include "install/upgrade/oggetti.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/account_utente.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/diritti/scritture.h"
#include "install/upgrade/diritti/segreti.h"
#include "install/upgrade/diritti/supervisore.h"
#include "install/upgrade/trigger_fissi.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zt {
namespace {

struct DescrizioneTipo {
    const char* nome;
    const char* cartella;
    const char* personalizzata;
    /// What the file's name stands between when its script fails.
    const char* prima;
    const char* dopo;
};

/// In the order of `Oggetti::Tipo`.
constexpr std::array<DescrizioneTipo, 4> tipi{{
    {"function", "function", "_personalizzate", "function ", " non creata"},
    {"procedure", "stored_procedure", "_personalizzate", "procedure ", " non creata"},
    {"trigger", "trigger", "_personalizzati", "trigger  ", " non creato"},
    {"foreign key", "foreign", "_personalizzate", "foreign key  ", " non creata"},
}};

constexpr const char* avvisare = "\ravvisare l'assistenza tecnica";

const DescrizioneTipo& descrivi(auto tipo) {
    return tipi.at(static_cast<std::size_t>(tipo));
}

QString senza_marchio(const QString& percorso) {
    const QFileInfo file(percorso);
    return io::join_path(file.path(), file.fileName().sliced(1));
}

bool manca_struttura(const sql::ServerError& errore) {
    constexpr int campo_inesistente = 1054;
    return errore.number() == sql::ServerError::unknown_table || errore.number() == campo_inesistente;
}

} // namespace

struct Oggetti::Script {
    Tipo tipo;
    QString percorso;
    /// The object: for a foreign key, the child table.
    QString nome;
    bool modificato = false;

    QString file() const { return QFileInfo(percorso).fileName(); }
    QString radice() const { return QFileInfo(percorso).completeBaseName(); }
    QString non_creato() const { return descrivi(tipo).prima + file() + descrivi(tipo).dopo + avvisare; }

    QString testo() const {
        static const QRegularExpression spazi_finali("[ \\t]+(?=\\r?$)", QRegularExpression::MultilineOption);
        QString testo = io::read_text(percorso);
        return tipo == Tipo::trigger ? testo.remove(spazi_finali) : testo;
    }

    /// Parents first: the orphans of a table could not be deleted once a key of its own children held them.
    static void ordina_per_dipendenza(std::vector<Script>& elenco) {
        static const QRegularExpression riferimento(R"(\breferences\s+`?(\w+))",
                                                    QRegularExpression::CaseInsensitiveOption);
        QHash<QString, QString> padri;
        for (const Script& script : elenco)
            padri[script.nome.toLower()] = riferimento.match(script.testo()).captured(1).toLower();
        std::ranges::stable_sort(elenco, {}, [&](const Script& script) {
            qsizetype livello = 0;
            for (QString tabella = script.nome.toLower(); padri.contains(tabella) && livello < padri.size(); ++livello)
                tabella = padri.value(tabella);
            return livello;
        });
    }
};

Oggetti::Oggetti(Schema& schema, Archivio archivio, QString cartella_installazione)
    : schema_(schema), archivio_(archivio), cartella_installazione_(std::move(cartella_installazione)) {}

void Oggetti::cancella(OperazioneOggetti trigger_stored, OperazioneOggetti foreign) {
    if (trigger_stored == OperazioneOggetti::aggiornamento)
        cancella_oggetti_modificati();
    else
        cancella_trigger_routine();

    if (foreign == OperazioneOggetti::aggiornamento)
        cancella_modificati(Tipo::foreign);
    else
        cancella_foreign_key();
}

void Oggetti::crea(OperazioneOggetti trigger_stored, OperazioneOggetti foreign) {
    if (foreign == OperazioneOggetti::aggiornamento)
        crea_modificati(Tipo::foreign);
    else if (foreign == OperazioneOggetti::cancella_e_ricrea_tutti)
        crea_foreign_key();

    if (trigger_stored == OperazioneOggetti::aggiornamento)
        crea_oggetti_modificati();
    else if (trigger_stored == OperazioneOggetti::cancella_e_ricrea_tutti)
        ricrea_oggetti_database();
    // An upgrade that keeps the objects also brings these to the current release.
    if (trigger_stored == OperazioneOggetti::aggiornamento) {
        rinnova_trigger_di_controllo();
        if (archivio_ == Archivio::sistema)
            crea_trigger_diritti(schema_);
    }
    // A company's rights stay, also when every other trigger goes ("cancella e ricrea tutti" has made them again).
    if (trigger_stored != OperazioneOggetti::cancella_e_ricrea_tutti && archivio_ != Archivio::sistema)
        crea_trigger_supervisore(schema_);
    // Last, so that the passwords go into the store after every other trigger has seen them.
    if (trigger_stored == OperazioneOggetti::cancella_tutti)
        return;
    if (archivio_ == Archivio::sistema)
        crea_trigger_segreti(schema_);
    else
        crea_oggetti_segreti_ditta(schema_);
}

void Oggetti::rinnova_trigger_di_controllo() {
    QSet<QString> da_script;
    for (const Scelta scelta : {Scelta::standard, Scelta::personalizzati})
        for (const Script& script : elenco(Tipo::trigger, scelta))
            da_script += script.nome.toUpper();
    zt::rinnova_trigger_di_controllo(schema_, da_script);
}

void Oggetti::cancella_trigger_routine() {
    TMyConnection_zt& connessione = schema_.connessione();
    schema_.annuncia("cancellazione trigger");
    for (const QString& trigger : prima_colonna(
             connessione.select("select trigger_name from information_schema.triggers "
                                "where event_object_schema = :database and lower(trigger_name) not like 'l_%'",
                                schema_.database())))
        connessione.send("drop trigger if exists " + sql::quote_name(trigger));

    schema_.annuncia("cancellazione stored / function");
    for (const auto& routine : connessione.select("select routine_type tipo, routine_name nome "
                                                  "from information_schema.routines where routine_schema = :database",
                                                  schema_.database()))
        connessione.send("drop " + routine["tipo"].text() + " if exists " + sql::quote_name(routine["nome"].text()));
}

void Oggetti::ricrea_oggetti_database() {
    TMyConnection_zt& connessione = schema_.connessione();
    connessione.disconnect();
    connessione.connect();
    if (connessione.suffisso().isEmpty()) // A cloud customer may not flush the shared server.
        connessione.send("flush tables");

    ricrea_routine(Tipo::function, Scelta::standard);
    if (archivio_ != Archivio::sistema)
        ricrea_routine(Tipo::function, Scelta::personalizzati);
    ricrea_routine(Tipo::procedure, Scelta::standard);
    ricrea_routine(Tipo::procedure, Scelta::personalizzati);
    ricrea_trigger(Scelta::standard);
    crea_trigger_fissi(schema_, archivio_ != Archivio::sistema);
    if (archivio_ == Archivio::sistema) {
        crea_trigger_diritti(schema_);
        crea_routine_utenti(connessione);
    } else {
        crea_trigger_supervisore(schema_);
    }
    ricrea_trigger(Scelta::personalizzati);
}

void Oggetti::cancella_foreign_key() {
    schema_.annuncia("cancellazione foreign key");
    for (const auto& chiave : schema_.connessione().select(
             "select constraint_name nome, table_name tabella from information_schema.table_constraints "
             "where constraint_type = 'FOREIGN KEY' and table_schema = :database",
             schema_.database())) {
        schema_.annuncia("cancella foreign key " + chiave["nome"].text());
        schema_.tenta("alter table " + sql::quote_name(chiave["tabella"].text()) + " drop foreign key " +
                      sql::quote_name(chiave["nome"].text()));
    }
}

void Oggetti::crea_foreign_key() {
    if (schema_.connessione().value("select @@default_storage_engine").text().toLower() != "innodb")
        return;
    for (const Script& script : elenco(Tipo::foreign, Scelta::standard)) {
        schema_.annuncia("crea foreign key " + script.radice());
        esegui(script, script.non_creato());
    }
}

void Oggetti::cancella_oggetti_modificati() {
    for (const Tipo tipo : {Tipo::function, Tipo::procedure, Tipo::trigger})
        cancella_modificati(tipo);
}

void Oggetti::crea_oggetti_modificati() {
    for (const Tipo tipo : {Tipo::function, Tipo::procedure, Tipo::trigger})
        crea_modificati(tipo);
}

void Oggetti::cancella_modificati(Tipo tipo) {
    for (const Scelta scelta : {Scelta::modificati, Scelta::personalizzati}) {
        const std::vector<Script> da_cancellare = elenco(tipo, scelta);
        const QStringList presenti = esistenti(tipo, da_cancellare);
        for (const Script& script : da_cancellare) {
            schema_.avanzamento().archivio(schema_.database() + " -  cancella " + descrivi(tipo).nome + ' ' +
                                           script.nome);
            elimina(script, presenti);
            if (archivio_ == Archivio::sistema && script.modificato)
                io::remove_file(senza_marchio(script.percorso));
        }
    }
}

void Oggetti::crea_modificati(Tipo tipo) {
    for (const Scelta scelta : {Scelta::modificati, Scelta::personalizzati}) {
        const std::vector<Script> da_creare = elenco(tipo, scelta);
        const QStringList presenti = esistenti(tipo, da_creare);
        for (const Script& script : da_creare) {
            schema_.avanzamento().archivio(schema_.database() + " -  crea " + descrivi(tipo).nome + ' ' + script.nome);
            elimina(script, presenti);
            esegui(script, script.non_creato());
        }
        // The company folders keep their marks until every company has had its turn.
        if (archivio_ == Archivio::sistema && scelta == Scelta::modificati)
            rinomina_script_modificati(cartella(tipo, scelta));
    }
}

void Oggetti::ricrea_routine(Tipo tipo, Scelta scelta) {
    const bool personalizzate = scelta == Scelta::personalizzati;
    const bool funzioni = tipo == Tipo::function;
    const char* crea_funzione = personalizzate ? "crea function personalizzata" : "crea function ";
    for (const Script& script : elenco(tipo, scelta)) {
        schema_.annuncia((funzioni ? crea_funzione : "crea stored ") + script.radice());
        if (personalizzate)
            elimina(script, {});
        esegui(script,
               funzioni ? script.non_creato() : "stored procedure " + script.file() + " non eseguita" + avvisare);
    }
}

void Oggetti::ricrea_trigger(Scelta scelta) {
    const bool personalizzati = scelta == Scelta::personalizzati;
    const std::vector<Script> da_creare = elenco(Tipo::trigger, scelta);
    const QStringList presenti = esistenti(Tipo::trigger, da_creare);
    for (const Script& script : da_creare) {
        schema_.annuncia((personalizzati ? "crea trigger personalizzati " : "crea trigger ") + script.radice());
        elimina(script, presenti);
        const QString messaggio = "trigger " + script.file() + " non creato";
        esegui(script, personalizzati ? messaggio : messaggio + "\r\n testo trigger: " + script.testo());
    }
}

std::vector<Oggetti::Script> Oggetti::elenco(Tipo tipo, Scelta scelta) const {
    std::map<QString, Script> per_oggetto;
    for (const QString& percorso : io::list_files(cartella(tipo, scelta), "*.sql")) {
        Script script{tipo, percorso};
        script.modificato = scelta != Scelta::personalizzati && script.file().startsWith('+');
        script.nome = script.radice().sliced(script.modificato ? 1 : 0);
        // Until the run ends, a changed script has its previous version beside it.
        if (script.modificato)
            per_oggetto.insert_or_assign(script.nome.toLower(), script);
        else if (scelta != Scelta::modificati)
            per_oggetto.emplace(script.nome.toLower(), script);
    }
    std::vector<Script> trovati;
    trovati.reserve(per_oggetto.size());
    for (auto& [nome, script] : per_oggetto)
        trovati.push_back(std::move(script));
    if (tipo == Tipo::foreign)
        Script::ordina_per_dipendenza(trovati);
    return trovati;
}

QString Oggetti::cartella(Tipo tipo, Scelta scelta) const {
    return io::join_path(cartella_installazione_,
                         QString("../%1_%2_mysql%3")
                             .arg(descrivi(tipo).cartella, archivio_ == Archivio::sistema ? "arc" : "arcdit",
                                  scelta == Scelta::personalizzati ? descrivi(tipo).personalizzata : ""));
}

/// The triggers, or the tables with a foreign key. Read once for a folder: the server opens every table to answer.
QStringList Oggetti::esistenti(Tipo tipo, const std::vector<Script>& elenco) {
    if (elenco.empty() || tipo == Tipo::function || tipo == Tipo::procedure)
        return {};
    if (tipo == Tipo::trigger)
        return schema_.elenco_trigger();
    return prima_colonna(schema_.connessione().select("select distinct table_name "
                                                      "from information_schema.table_constraints where "
                                                      "constraint_type = 'FOREIGN KEY' and table_schema = :database",
                                                      schema_.database()));
}

void Oggetti::elimina(const Script& script, const QStringList& esistenti) {
    TMyConnection_zt& connessione = schema_.connessione();
    if (script.tipo == Tipo::function || script.tipo == Tipo::procedure) {
        connessione.send(QString("drop %1 if exists %2").arg(descrivi(script.tipo).nome, sql::quote_name(script.nome)));
        return;
    }
    for (const QString& nome : esistenti) {
        if (nome.compare(script.nome, Qt::CaseInsensitive) != 0)
            continue;
        if (script.tipo == Tipo::trigger)
            connessione.send("drop trigger if exists " + sql::quote_name(nome));
        else
            connessione.send("alter table " + sql::quote_name(nome) + " drop foreign key " +
                             sql::quote_name(nome.toLower() + "_foreign_key"));
    }
}

void Oggetti::esegui(const Script& script, const QString& messaggio_errore) {
    try {
        TMyConnection_zt& connessione = schema_.connessione();
        if (script.tipo == Tipo::foreign)
            TMyScript_zt{connessione, script.testo(), ';'}.execute();
        else
            TMyScript_zt{connessione, con_definer_procedura(connessione, script.testo()), '#'}.execute();
    } catch (const Error& errore) {
        const auto* rifiuto = dynamic_cast<const sql::ServerError*>(&errore);
        if (archivio_ == Archivio::allevamento && script.tipo == Tipo::trigger && rifiuto && manca_struttura(*rifiuto))
            return;
        schema_.avanzamento().messaggio(messaggio_errore);
        throw;
    }
}

void rinomina_script_modificati(const QString& cartella) {
    for (const QString& percorso : io::list_files(cartella, "+*.sql")) {
        try {
            io::move_file(percorso, senza_marchio(percorso));
        } catch (const Error&) {
            continue; // Applying it again at the next run does no harm.
        }
    }
}

} // namespace zt
