#include "tests/kit/company/company.h"

#include "core/testi.h"
#include "core/transazioni.h"
#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/avanzamento.h"
#include "install/upgrade/diritti/account_utente.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/nuova_ditta.h"
#include "platform/base/scoped.h"
#include "platform/io/paths.h"
#include "platform/io/process.h"
#include "tests/kit/database/server.h"

#include <QRegularExpression>

namespace zt::test {

namespace {

void log_in(const QString& user) {
    ARC.connetti(user, Company::password_of(user));
    if (!ARC.carica_utente(user))
        throw Error("no user " + user);
}

void enter(const QString& company, const QString& year) {
    if (!ARC.carica_ditta_esercizio(company, year))
        throw Error("cannot enter company " + company + ", year " + year);
}

/// Adds the fiscal year when it is missing, and gives its code.
QString ensure_year(const QString& company, int year) {
    QString code = QString::number(year);
    if (!ARC.arc.exists("select 1 from ese where dit_codice = :company and codice = :code", company, code))
        TMyConnection_zt(Company::administrator("arc"))
            .insert("ese", {{"dit_codice", company},
                            {"codice", code},
                            {"data_inizio", Date(year, 1, 1)},
                            {"data_fine", Date(year, 12, 31)},
                            {"data_bilancio", Date(year, 12, 31)}});
    return code;
}

/// Written as the installation's administrator, since a user who is no supervisor may not write the settings.
void change_setting(const QString& table, const QString& column, const Variant& value, const QString& where,
                    sql::Values key) {
    key.emplace_back("value", value);
    TMyConnection_zt(Company::administrator("arc"))
        .execute("update " + sql::quote_name(table) + " set " + sql::quote_name(column) + " = :value where " + where,
                 key);
    ARC.ricarica_impostazioni();
}

/// The template is made on a server, where triggers move the passwords into a store of their own; an embedded
/// installation's upgrade makes none, and its columns keep them (install/upgrade/diritti/segreti.h).
void keep_passwords_in_their_columns(const sql::ConnectionSettings& root) {
    TMyConnection_zt link(root);
    for (const auto& trigger : link.select("select trigger_schema, trigger_name from information_schema.triggers "
                                           "where trigger_name like 'T\\_%\\_SEGRETI\\_%'"))
        link.send("drop trigger " + sql::quote_name(trigger.field(0).text()) + '.' +
                  sql::quote_name(trigger.field(1).text()));
}

} // namespace

struct Company::Installation {
    explicit Installation(const CompanyOptions& options) {
        qputenv("ZT_HOME", home.path().toUtf8());
        io::make_folder(home.filePath("exe"));
        const QString data = installed_folder(options.stage);
        const QStringList server_options =
            options.names_by_case ? QStringList{"--lower-case-table-names=0"} : QStringList();
        root = options.embedded ? embedded_settings(data) : server.emplace(data, server_options).settings();
        if (options.embedded)
            QFile::link(root.embedded_folder, home.filePath("database"));
        io::write_lines(home.filePath("exe/zt.cfg"),
                        {"[gestione archivi]", "server=" + (options.embedded ? QString("embedded") : root.host),
                         "server_porta=" + QString::number(root.port)});
    }

    ~Installation() {
        annulla_transazione();
        ARC.disconnetti();
        installazione = {};
        qputenv("ZT_HOME", previous_home);
    }

    QByteArray previous_home = qgetenv("ZT_HOME");
    QTemporaryDir home;
    std::optional<Server> server;
    sql::ConnectionSettings root;
    std::unique_ptr<TMyConnection_zt> set_up, system;
    QStringList opened;
    ScopedValue<decltype(io::document_opener)> opener{io::document_opener,
                                                      [this](const QString& target) { opened << target; }};
};

Company::Company(CompanyOptions options) {
    if (options.stopped_clock)
        clock_.emplace(now());
    installation_ = std::make_unique<Installation>(options);
    if (options.embedded)
        keep_passwords_in_their_columns(installation_->root);
    current_ = this;
    ARC.disconnetti();
    leggi_configurazione();
    if (!options.logged_in)
        return;
    if (works_as_clerk())
        as_administrator("update arc.utn set supervisore = 'no' where codice = 'DEMO'");
    log_in("DEMO");
    enter("DEMO", ensure_year("DEMO", today().year()));
}

bool Company::works_as_clerk() const {
    return qgetenv("ZT_TEST_IMPIEGATO") == "si" && installation_->server.has_value();
}

bool Company::writes_the_system_database(const QString& statement) {
    static const QRegularExpression write(
        R"(^\s*(insert\s+(ignore\s+)?into|replace\s+into|update|delete\s+from)\s+`?arc`?\.)",
        QRegularExpression::CaseInsensitiveOption);
    return current_ && write.match(statement).hasMatch();
}

namespace {

TMyConnection_zt& administrator_link(std::unique_ptr<TMyConnection_zt>& link, const sql::ConnectionSettings& settings) {
    if (!link)
        link = std::make_unique<TMyConnection_zt>(settings);
    ARC.assegna_variabili_sistema(*link);
    return *link;
}

} // namespace

TMyConnection_zt& Company::set_up_link() {
    return administrator_link(current_->installation_->set_up, current_->settings());
}

TMyConnection_zt& Company::system_database() {
    return administrator_link(current_->installation_->system, current_->settings("arc"));
}

Company::~Company() {
    if (current_ == this)
        current_ = nullptr;
}

sql::ConnectionSettings Company::administrator(const QString& database) {
    if (!current_)
        throw Error("no installation in use");
    return current_->settings(database);
}

QString Company::home(const QString& name) const {
    return name.isEmpty() ? installation_->home.path() : installation_->home.filePath(name);
}

sql::ConnectionSettings Company::settings(const QString& database) const {
    sql::ConnectionSettings settings = installation_->root;
    settings.database = database;
    return settings;
}

void Company::as_administrator(const QString& statements) const {
    TMyConnection_zt(settings()).send_batch(statements);
}

void Company::open_database(const QString& database) const {
    TMyConnection_zt administrator(settings());
    if (administrator.is_embedded())
        return;
    concedi_database_procedura(administrator, database);
    administrator.send("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON " + database_esatto(database) +
                       ".* TO 'DEMO'@'%'");
}

void Company::without_triggers(const QString& table, const std::function<void()>& work) const {
    TMyConnection_zt administrator(settings());
    std::vector<std::pair<QString, QString>> triggers; // SQL mode and statement
    for (const auto& trigger : administrator.select(
             "select trigger_name from information_schema.triggers where event_object_schema = database() and "
             "event_object_table = :t order by event_manipulation, action_timing, action_order",
             table)) {
        const QString name = sql::quote_name(trigger.field(0).text());
        const auto create = administrator.select("show create trigger " + name);
        triggers.emplace_back(create["sql_mode"].text(), create["SQL Original Statement"].text());
        administrator.send("drop trigger " + name);
    }
    work();
    for (const auto& [mode, statement] : triggers) {
        administrator.send("set session sql_mode = " + sql::quote(mode));
        administrator.send(statement);
    }
}

Server& Company::server() const {
    if (!installation_->server)
        throw Error("the company is on the embedded server");
    return *installation_->server;
}

const QStringList& Company::opened_documents() const {
    return installation_->opened;
}

qint64 Company::insert(const QString& table, const sql::Values& values) {
    return (writes_the_system_database("insert into " + table) ? set_up_link() : ARC.arcdit).insert(table, values);
}

void Company::insert(const QString& table, const QString& columns, const std::vector<Variant::List>& rows) {
    QStringList tuples;
    for (const Variant::List& row : rows)
        tuples << "(" + sql::quote(row) + ")";
    const QString statement = "insert into " + table + " (" + columns + ") values " + tuples.join(", ");
    (writes_the_system_database(statement) ? set_up_link() : ARC.arcdit).send(statement);
}

QStringList Company::texts(const sql::Dataset& dataset) {
    QStringList lines;
    for (const auto& row : dataset) {
        QStringList fields;
        for (int column = 0; column < dataset.column_count(); ++column)
            fields << row.field(column).value().text();
        lines << fields.join('|');
    }
    return lines;
}

QString Company::refusal_of(sql::Connection& link, const QString& statement) {
    try {
        link.send(statement);
        return {};
    } catch (const sql::ServerError& error) {
        return error.message();
    }
}

int Company::count(const QString& from) {
    return value("select count(*) from " + from).integer();
}

void Company::set_company(const QString& column, const Variant& value) {
    // A password of the company is read by no user, so it is not among the login's columns.
    const QString table = TMyConnection_zt(administrator("arc"))
                              .value("select table_name from information_schema.columns where table_schema = 'arc' "
                                     "and table_name in ('dit', 'dit01', 'dit02', 'dit03', 'dit04', 'dit05') "
                                     "and column_name = :column order by table_name limit 1",
                                     column)
                              .text();
    change_setting(table, column, value, "codice = :ditta", {{"ditta", sessione.ditta_corrente}});
}

void Company::set_user(const QString& column, const Variant& value) {
    change_setting("utn", column, value, "codice = :utente", {{"utente", sessione.utente_corrente}});
}

void Company::set_year(const QString& column, const Variant& value) {
    change_setting("ese", column, value, "dit_codice = :ditta and codice = :esercizio",
                   {{"ditta", sessione.ditta_corrente}, {"esercizio", sessione.esercizio_corrente}});
}

void Company::set_configuration(const QString& section, const QString& key, const QString& value) {
    scrivi_configurazione(section, key, value);
    leggi_configurazione();
}

void Company::add_user(const QString& code, const sql::Values& columns) const {
    TMyConnection_zt root(settings("arc"));
    const qint64 id =
        root.insert("utn", {{"codice", code}, {"descrizione", code}, {"codice_accesso", md5_testo(password_of(code))}});
    if (!columns.empty())
        root.update("utn", id, columns);
    if (root.is_embedded())
        return;
    root.execute("create user :user@'%' identified by :password", code, password_of(code));
    assegna_diritti_utente(root, code);
}

QString Company::password_of(const QString& code) {
    return code == "DEMO" ? QString() : "segreta-" + code.toLower();
}

sql::ConnectionSettings Company::session_of(const QString& code, const QString& database) const {
    if (ARC.arc.value("select id from utn where codice = :code", code).is_null())
        add_user(code);
    sql::ConnectionSettings session = ARC.arcdit.settings();
    session.user = code;
    session.password = password_of(code);
    if (!database.isEmpty())
        session.database = database;
    return session;
}

void Company::act_as(const QString& code, const sql::Values& columns) const {
    const Variant id = ARC.arc.value("select id from utn where codice = :code", code);
    if (id.is_null())
        add_user(code, columns);
    else if (!columns.empty())
        TMyConnection_zt(settings("arc")).update("utn", id, columns);
    const QString company = sessione.ditta_corrente;
    const QString year = sessione.esercizio_corrente;
    ARC.disconnetti();
    log_in(code);
    enter(company, year);
}

void Company::work_in_year(int year) {
    const QString company = sessione.ditta_corrente;
    enter(company, ensure_year(company, year));
}

namespace {

Date day_of_the_year(int month, int day) {
    const Date date(sessione.data_inizio.year(), month, day);
    if (date < sessione.data_inizio || date > sessione.data_fine)
        throw Error(date.text() + " is not in the fiscal year " + sessione.esercizio_corrente);
    return date;
}

} // namespace

WorkingDay::WorkingDay(int month, int day) : clock_(day_of_the_year(month, day)) {}

void Company::add_company(const QString& code, Avanzamento* avanzamento) const {
    TMyConnection_zt administrator(settings("arc"));
    administrator.send("drop database if exists " + sql::quote_name(database_ditta(code)));
    administrator.execute("delete from ese where dit_codice = :code", code);
    for (const char* table : {"dit", "dit01", "dit02", "dit03", "dit04", "dit05"})
        administrator.execute(QString("delete from ") + table + " where codice = :code", code);
    administrator.execute("insert into dit (codice, descrizione1, tva_codice, tna_codice) "
                          "select :code, :code, tva_codice, tna_codice from dit where codice = :current",
                          code, sessione.ditta_corrente);
    for (const char* table : {"dit01", "dit02", "dit03", "dit04", "dit05"})
        administrator.execute(QString("insert into ") + table + " (codice) values (:code)", code);
    administrator.execute("insert into ese (dit_codice, codice, descrizione, data_inizio, data_fine, data_bilancio) "
                          "select :code, codice, descrizione, data_inizio, data_fine, data_bilancio from ese "
                          "where dit_codice = :current",
                          code, sessione.ditta_corrente);

    if (!QFileInfo::exists(home("trigger_arcdit_mysql")))
        unpack_scripts(home());
    Connessioni connessioni(installation_->root);
    connessioni.nome_database_ditta(sessione.ditta_corrente);
    Avanzamento silence;
    crea_database_ditta(connessioni, code, home("exe"), avanzamento ? *avanzamento : silence);
}

} // namespace zt::test
