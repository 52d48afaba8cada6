#pragma once

#include "platform/base/date.h"
#include "platform/sql/connection.h"
#include "tests/kit/company/company.h"

#include <QProcess>
#include <QTemporaryDir>

#include <memory>

/// Many users at once: each a process of its own (`users_worker`) that logs in with its own account to the
/// installation of $ZT_HOME and writes movements and documents through the suite's writers, logging what it was told.
namespace zt::test {

/// The kinds of work: warehouse loads and unloads, customer orders, delivered DDTs and immediate invoices (which move
/// goods) and purchase orders. Each unit has one or two rows. Apart from them, "accrual" closes one of the forecast
/// accruals of the company, and writes a journal entry of two rows; "number" and "issue" are the issuing of immediate
/// invoices, before and after their print, and "print" is the whole of it, through the program that a user runs;
/// "receipt" sends cash sales to the fiscal register of the user; "ftp" uploads the PDFs staged for the FTP servers;
/// "explosion" saves a production order of the first article and explodes its bill of materials; "prepare" prepares
/// the lots of a component row of a production order, and logs nothing but a failure; "label" saves a production
/// order of the first article, without rows, and draws its label number of the day; "fulfil" fulfils one of
/// the open production orders wholly, and logs its load; "requests" raises the purchase requests of all the rows of one
/// production order, and logs nothing but a failure; "phase" records an entry on a phase of an order that follows its
/// phases (a timer start or stop, or a piece produced), and logs nothing but a failure; "subcontract" orders a few
/// pieces of one of the production orders that a supplier makes whole, and logs the production order and the quantity,
/// or the refusal once the order is ordered in full.
const QStringList all_kinds_of_work{"load", "unload", "order", "delivery", "invoice", "purchase"};

struct WorkerRequest {
    QString user, password;
    /// Units to write; one that fails is written again.
    int units = 10;
    /// Those whose code starts with "L" have lots.
    QStringList articles;
    QStringList kinds = all_kinds_of_work;
    unsigned seed = 1;
    /// The file that it appends to.
    QString log;
    /// Logs in, and waits for `go` before writing.
    bool wait = false;
    /// For "number" and "print", the last day of the invoices it takes; it works in that year. Empty: today.
    Date until;
};

/// Starts a worker, which ends by itself once its units are written.
std::unique_ptr<QProcess> start_worker(const WorkerRequest& request);

/// Waits until each of those started with `wait` has logged in, then lets them all write.
void go(const std::vector<std::unique_ptr<QProcess>>& workers);

/// Waits for a worker to end; false, with its error output in `error`, when it did not end well.
bool finished_well(QProcess& worker, std::string& error);

struct WorkLog;

/// Users at work at once, U01, U02 and so on: each is added to the company with a database account of its own, and
/// has a worker that logs to a file of its own and writes nothing before all have logged in.
class Crowd {
public:
    /// The seed that gives each worker its own, drawn from its number and `--gtest_random_seed`, so that another
    /// seed meets other collisions.
    static constexpr unsigned seed_of_each = 0;
    /// The seed of user number `number` under `--gtest_random_seed`.
    static unsigned seed_of(int number);

    /// Adds that many users to `company` and sets them all to `work`, whose user, password, log and wait it fills in.
    Crowd(const Company& company, int users, WorkerRequest work);
    /// Waits for every worker to end, failing the test for each that did not end well, and reads their logs.
    WorkLog finish();
    /// What the workers logged so far.
    WorkLog read_logs() const;
    const std::vector<std::unique_ptr<QProcess>>& workers() const { return workers_; }

private:
    QTemporaryDir folder_;
    QStringList logs_;
    std::vector<std::unique_ptr<QProcess>> workers_;
};

/// What the workers were told.
struct WorkLog {
    struct Unit {
        QString kind, table;
        int progressivo = 0;
        int rows = 0;
        double quantity = 0;
    };
    struct Failure {
        Unit unit;
        QString message;
        /// The link broke while committing, so the unit may or may not be stored.
        bool uncertain = false;
    };
    std::vector<Unit> written;
    std::vector<Failure> failures;

    /// Adds what a log file holds. A line cut short by a dying process is no acknowledgement.
    void read(const QString& file);
    /// "load 12, order 9, ...".
    QString kinds_written() const;
    /// The failures whose message is `message`, or starts with it.
    int failures_saying(const QString& message) const;
};

/// The master rows of the work: articles with those codes (those starting with "L" keep lots, taken by age), their
/// prices, customer KU and supplier SU.
void add_articles_for_work(sql::Connection& company, const QStringList& articles);

/// One line for each fault of the company database against the log: a number given twice, a delivery note's or
/// invoice's number skipped, a lot or location that holds or has prepared less than nothing, a unit acknowledged but
/// missing or different, a failed unit left half-written, a figure kept by the triggers that differs from its
/// movements, a failure whose message is not the suite's Italian one for a conflict or a broken link.
std::string faults_after_work(sql::Connection& company, const WorkLog& log);

} // namespace zt::test
