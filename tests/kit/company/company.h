#pragma once

#include "core/arc.h"
#include "platform/base/date.h"
#include "tests/kit/installed/installed.h"
#include "tests/kit/installed/rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace zt::test {

class Server;

} // namespace zt::test

namespace zt {
class Avanzamento;
}

namespace zt::test {

struct CompanyOptions {
    /// `Stage::samples` adds the demo articles, names and prices.
    Stage stage = Stage::company;
    /// Runs on the embedded server instead of a private stand-alone one. A process has a single embedded folder, so
    /// what one such company stores is still there for the next.
    bool embedded = false;
    /// Stops before the login: the installation exists and `installazione` is read, but ARC is not connected.
    bool logged_in = true;
    /// The private server tells table names apart by case, as Debian's own does (`lower_case_table_names` 0), where
    /// an installation's server has them in lower case whatever a statement writes.
    bool names_by_case = false;
    /// Stops the kit's clock for the company's life at the moment it is made, so that the demo's documents of the day,
    /// dated when its template was made, stay today's across midnight.
    bool stopped_clock = false;
};

/// A private installation: its own installed database and $ZT_HOME (with exe/zt.cfg), and ARC logged in as DEMO on
/// company DEMO, in the fiscal year that holds `today()`. Every login value starts afresh and is cleared at the end.
/// Benchmarks make one on the stack; tests derive from `CompanyTest`.
///
/// Tables are those of the company unless written "arc.utn" or "arc_ordinamento.etiart".
class Company {
public:
    explicit Company(CompanyOptions options = {});
    Company(const Company&) = delete;
    Company& operator=(const Company&) = delete;
    virtual ~Company();

    /// $ZT_HOME, or a path inside it.
    QString home(const QString& name = {}) const;
    /// For `root`, to open further connections to this installation.
    sql::ConnectionSettings settings(const QString& database = "arc_demo") const;
    /// The same for the installation in use, where no Company is at hand.
    static sql::ConnectionSettings administrator(const QString& database = "arc_demo");
    /// Runs statements as the installation's administrator: what a user's account may not do, such as dropping a
    /// table to make a fault.
    void as_administrator(const QString& statements) const;
    /// Opens a database that the test made by hand to DEMO's account and to the suite's, as the upgrade opens a
    /// company's once its objects are made: a server grants every database by its exact name. Nothing on the embedded
    /// server, which checks no accounts.
    void open_database(const QString& database) const;
    /// Runs `work` with the triggers of `table` set aside, and puts them back as they were. The administrator
    /// handles them, since only it may create a trigger under another definer.
    void without_triggers(const QString& table, const std::function<void()>& work) const;
    /// The private server, to kill and start again; throws on the embedded server.
    Server& server() const;
    /// What `apri_documento` was asked to open; nothing is really started.
    const QStringList& opened_documents() const;

    /// Inserts a row and gives its `id`: `insert("tum", {{"codice", "KG"}, {"decimali", 3}})`.
    static qint64 insert(const QString& table, const sql::Values& values);
    /// Several rows: `insert("tum", "codice, decimali", {{"KG", 3}, {"PZ", 0}})`.
    static void insert(const QString& table, const QString& columns, const std::vector<Variant::List>& rows);

    /// As the user; but a write of the system database is the test's own set-up, and runs as the administrator, so that
    /// it holds whoever is logged in.
    template <class... Args>
    static qint64 execute(const QString& statement, const Args&... args) {
        return (writes_the_system_database(statement) ? set_up_link() : ARC.arcdit).execute(statement, args...);
    }
    template <class... Args>
    static sql::Query select(const QString& statement, const Args&... args) {
        return ARC.arcdit.select(statement, args...);
    }
    /// The first field of the first row: `EXPECT_EQ(value("select esistenza from mag where id = :id", id), 5)`.
    template <class... Args>
    static Variant value(const QString& statement, const Args&... args) {
        return ARC.arcdit.value(statement, args...);
    }
    /// Every row as its fields' Italian texts joined by "|": `ElementsAre("A|1,5", "B|31/12/2026")`.
    template <class... Args>
    static QStringList rows(const QString& statement, const Args&... args) {
        return texts(select(statement, args...));
    }
    static QStringList texts(const sql::Dataset& dataset);
    /// What the server answered when it refused `statement` on `link`; empty when the statement ran.
    static QString refusal_of(sql::Connection& link, const QString& statement);
    /// `count("mmr where progressivo = 5")`
    static int count(const QString& from);

    /// Changes a setting of the current company (in whichever of dit and dit01 to dit05 holds it), user or fiscal
    /// year, and loads the login values again.
    static void set_company(const QString& column, const Variant& value);
    static void set_user(const QString& column, const Variant& value);
    static void set_year(const QString& column, const Variant& value);
    /// Changes a key of zt.cfg and reads the configuration again.
    static void set_configuration(const QString& section, const QString& key, const QString& value);

    /// Adds a user who is no supervisor, with a database account whose password is `password_of(code)`.
    void add_user(const QString& code, const sql::Values& columns = {}) const;
    static QString password_of(const QString& code);
    /// A session of the programs of that user, who is added first when missing, as another workstation opens it: on
    /// the database of the company connection, or on `database`.
    sql::ConnectionSettings session_of(const QString& code, const QString& database = {}) const;
    /// Logs in again as that user, who is added first when missing, on the same company and year.
    void act_as(const QString& code, const sql::Values& columns = {}) const;

    /// Moves to that fiscal year, which is added first, as a calendar year, when missing.
    static void work_in_year(int year);

    /// Whether DEMO is no supervisor in this run: ZT_TEST_IMPIEGATO=si, on a private server (`scripts/clerk.sh`), so
    /// that the programs meet the rights of a clerk. A test of a supervisor's own powers skips itself then, with
    /// `ZT_SKIP_FOR_CLERKS()`.
    bool works_as_clerk() const;
    /// Whether the statement writes the system database.
    static bool writes_the_system_database(const QString& statement);
    /// The administrator's link to the company database, with the login's user variables, for the test's own set-up.
    static TMyConnection_zt& set_up_link();
    /// The same on the system database: `system_database().update("vis", id, columns)`.
    static TMyConnection_zt& system_database();

    /// Adds a company to the installation as the installation makes one (docs/installing.md): its rows in `dit` to
    /// `dit05`, with the current company's currency and nation, and its fiscal years; its database made from the
    /// current company's as DITPG and TABRIVO make it, empty. One of that code made before, as on the embedded
    /// server, is made again. `avanzamento` hears what the making tells.
    void add_company(const QString& code, Avanzamento* avanzamento = nullptr) const;

private:
    struct Installation;
    std::optional<FixedClock> clock_;
    std::unique_ptr<Installation> installation_;
    static inline const Company* current_ = nullptr;
};

/// The day a test works on: the kit's clock stops at noon of that day of the fiscal year the test works in (the one
/// that holds today, or the one `work_in_year` moved to), so that the dates it writes around today, such as
/// `today() - 30`, stay inside that year whatever the day it runs: `const WorkingDay day{6, 15};`.
class WorkingDay {
public:
    WorkingDay(int month, int day);
    WorkingDay(const WorkingDay&) = delete;
    WorkingDay& operator=(const WorkingDay&) = delete;

private:
    FixedClock clock_;
};

/// In a test of a supervisor's own powers, which a run as a clerk skips.
#define ZT_SKIP_FOR_CLERKS()                                                                                           \
    do {                                                                                                               \
        if (works_as_clerk())                                                                                          \
            GTEST_SKIP() << "DEMO is no supervisor in this run";                                                       \
    } while (false)

/// `class Prices : public CompanyTest`, whose constructor may pass options: `Prices() : CompanyTest({.embedded =
/// true})`.
class CompanyTest : public ::testing::Test, public Company {
protected:
    explicit CompanyTest(CompanyOptions options = {}) : Company(options) {}
};

} // namespace zt::test
