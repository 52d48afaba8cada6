#include "tests/kit/users/users.h"

#include "tests/kit/installed/rows.h"
#include "tests/kit/rules/invariants.h"

#include <sstream>

namespace zt::test {
namespace {

/// Beginnings of what a user may be told of a unit that could not be written.
const QStringList expected_messages{"si è verificato un deadlock", "un altro utente sta usando gli stessi dati",
                                    "la connessione al database si è interrotta", "il server del database ",
                                    "l'operazione non è stata eseguita: sul disco del database",
                                    "il disco del database è pieno",
                                    // A production order that another user fulfilled first.
                                    "l'ordine di produzione ", "nessun ordine da evadere"};

const std::map<QString, QString> rows_table{{"mmt", "mmr"}, {"ovt", "ovr"}, {"dvt", "dvr"},
                                            {"fvt", "fvr"}, {"oat", "oar"}, {"opt", "opr"}};

void numbers_given_twice(sql::Connection& company, std::ostringstream& report) {
    for (const QString table : {"mmt", "ovt", "dvt", "fvt", "oat", "ltm"})
        for (const auto& row : company.select("select progressivo from " + table +
                                              " group by progressivo having count(*) > 1 order by 1"))
            report << table.toStdString() << ": progressivo " << row["progressivo"].integer() << " given twice\n";
    for (const QString table : {"ovt", "dvt", "fvt", "oat"})
        for (const auto& row : company.select("select numero_documento from " + table +
                                              " where numero_documento <> 0 group by numero_documento,"
                                              " serie_documento, year(data_documento) having count(*) > 1 order by 1"))
            report << table.toStdString() << ": number " << row["numero_documento"].integer() << " given twice\n";
}

/// The numbers of delivery notes and invoices run unbroken within their series and year.
void numbers_skipped(sql::Connection& company, std::ostringstream& report) {
    const QString numbers = "select serie_documento, anno, numero_documento, precedente from (select serie_documento,"
                            " year(data_documento) anno, numero_documento, lag(numero_documento) over (partition by"
                            " serie_documento, year(data_documento) order by numero_documento) precedente from %1"
                            " where numero_documento <> 0) numeri where numero_documento > coalesce(precedente, 0) + 1"
                            " order by serie_documento, anno, numero_documento";
    for (const QString table : {"dvt", "fvt"})
        for (const auto& row : company.select(numbers.arg(table)))
            report << table.toStdString() << ": number " << row["numero_documento"].integer() << " follows "
                   << row["precedente"].integer() << " in series '" << row["serie_documento"].text().toStdString()
                   << "' of " << row["anno"].integer() << '\n';
}

/// What is taken from lots and locations, or prepared on lots, never goes below zero.
void balances_below_zero(sql::Connection& company, std::ostringstream& report) {
    for (const QString query :
         {"select concat('ltp: lot ', lot_codice, ' of ', art_codice, ' in ', tma_codice, ' holds ', esistenza,"
          " ', prepared ', approntato) fault from ltp where esistenza < 0 or approntato < 0 order by id",
          "select concat('lot: ', lotto, ' of ', art_codice, ' holds ', esistenza, ', prepared ', approntato) fault"
          " from lot where esistenza < 0 or approntato < 0 order by id",
          "select concat('ubi: location ', tub_codice, ' of ', art_codice, ' holds ', esistenza) fault from ubi"
          " where esistenza < 0 order by id"})
        for (const auto& row : company.select(query))
            report << row["fault"].text().toStdString() << '\n';
}

void units_as_told(sql::Connection& company, const WorkLog& log, std::ostringstream& report) {
    for (const WorkLog::Unit& unit : log.written) {
        const auto stored = company.select("select count(*) rows_, coalesce(sum(quantita), 0) quantity from " +
                                               rows_table.at(unit.table) + " where progressivo = :p",
                                           unit.progressivo);
        const bool header = company.exists("select 1 from " + unit.table + " where progressivo = :p", unit.progressivo);
        if (!header || stored["rows_"].integer() != unit.rows || stored["quantity"].number() != unit.quantity)
            report << unit.kind.toStdString() << " " << unit.progressivo << " was written but the database has "
                   << (header ? "" : "no header and ") << stored["rows_"].integer() << " rows of "
                   << stored["quantity"].number() << " in place of " << unit.rows << " of " << unit.quantity << '\n';
    }
    for (const WorkLog::Failure& failure : log.failures) {
        if (!std::ranges::any_of(expected_messages, [&](const QString& m) { return failure.message.startsWith(m); }))
            report << failure.unit.kind.toStdString() << " failed with " << failure.message.toStdString() << '\n';
        const WorkLog::Unit& unit = failure.unit;
        if (failure.uncertain || unit.progressivo == 0)
            continue;
        const int left =
            company.value("select count(*) from " + unit.table + " where progressivo = :p", unit.progressivo)
                .integer() +
            company
                .value("select count(*) from " + rows_table.at(unit.table) + " where progressivo = :p",
                       unit.progressivo)
                .integer();
        if (left > 0)
            report << unit.kind.toStdString() << " " << unit.progressivo << " failed but left " << left << " rows\n";
    }
}

} // namespace

std::unique_ptr<QProcess> start_worker(const WorkerRequest& request) {
    auto worker = std::make_unique<QProcess>();
    // Its output is read only for "ready"; what goes wrong is read from its errors.
    worker->setProcessChannelMode(request.wait ? QProcess::SeparateChannels : QProcess::ForwardedOutputChannel);
    worker->start(ZT_USERS_WORKER,
                  QStringList{"--user", request.user, "--password", request.password, "--units",
                              QString::number(request.units), "--articles", request.articles.join(','), "--kinds",
                              request.kinds.join(','), "--seed", QString::number(request.seed), "--log", request.log} +
                      (request.wait ? QStringList{"--wait"} : QStringList{}) +
                      (request.until.empty() ? QStringList{} : QStringList{"--until", request.until.text()}));
    if (!worker->waitForStarted())
        throw Error("cannot start " ZT_USERS_WORKER);
    return worker;
}

void go(const std::vector<std::unique_ptr<QProcess>>& workers) {
    for (const auto& worker : workers)
        while (!worker->canReadLine())
            if (!worker->waitForReadyRead(-1))
                throw Error("a user could not log in: " + QString::fromUtf8(worker->readAllStandardError()));
    for (const auto& worker : workers)
        worker->write("\n");
    for (const auto& worker : workers)
        worker->waitForBytesWritten();
}

bool finished_well(QProcess& worker, std::string& error) {
    worker.waitForFinished(-1);
    error = worker.readAllStandardError().toStdString();
    return worker.exitStatus() == QProcess::NormalExit && worker.exitCode() == 0;
}

Crowd::Crowd(const Company& company, int users, WorkerRequest work) {
    const bool seed_of_each_user = work.seed == seed_of_each;
    for (int number = 1; number <= users; ++number) {
        work.user = QString("U%1").arg(number, 2, 10, QChar('0'));
        work.password = Company::password_of(work.user);
        work.log = folder_.filePath(work.user + ".log");
        work.wait = true;
        if (seed_of_each_user)
            work.seed = seed_of(number);
        company.add_user(work.user);
        logs_ << work.log;
        workers_.push_back(start_worker(work));
    }
    go(workers_);
}

unsigned Crowd::seed_of(int number) {
    return static_cast<unsigned>(GTEST_FLAG_GET(random_seed)) * 100 + static_cast<unsigned>(number);
}

WorkLog Crowd::finish() {
    for (auto& worker : workers_) {
        std::string error;
        EXPECT_TRUE(finished_well(*worker, error)) << error;
    }
    return read_logs();
}

WorkLog Crowd::read_logs() const {
    WorkLog log;
    for (const QString& file : logs_)
        log.read(file);
    return log;
}

void WorkLog::read(const QString& file) {
    QFile lines(file);
    if (!lines.open(QFile::ReadOnly))
        return;
    for (const QByteArray& line : lines.readAll().split('\n')) {
        const QStringList fields = QString::fromUtf8(line).split('\t');
        if (fields.size() != 6)
            continue;
        Unit unit{.kind = fields[1], .table = fields[2], .progressivo = fields[3].toInt()};
        if (fields[0] == "written") {
            unit.rows = fields[4].toInt();
            unit.quantity = fields[5].toDouble();
            written.push_back(unit);
        } else {
            failures.push_back({.unit = unit, .message = fields[5], .uncertain = fields[4] == "1"});
        }
    }
}

QString WorkLog::kinds_written() const {
    QStringList counts;
    for (const QString& kind : all_kinds_of_work)
        counts << kind + " " + QString::number(std::ranges::count_if(written, [&](const Unit& unit) {
                      return unit.kind == kind;
                  }));
    return counts.join(", ");
}

int WorkLog::failures_saying(const QString& message) const {
    return static_cast<int>(
        std::ranges::count_if(failures, [&](const Failure& f) { return f.message.startsWith(message); }));
}

void add_articles_for_work(sql::Connection& company, const QStringList& articles) {
    sql::Transaction transaction(company);
    for (const QString& article : articles) {
        const bool lots = article.startsWith('L');
        add_article(company, article,
                    {{"lotti", lots ? "si" : "no"}, {"scarico_lotti_automatico", lots ? "data creazione" : "nessuno"}});
        company.insert("lsv", {{"art_codice", article},
                               {"tlv_codice", "BASE"},
                               {"data_inizio", Date(2000, 1, 1)},
                               {"data_fine", Date(2999, 12, 31)},
                               {"prezzo", 4}});
    }
    if (!company.exists("select 1 from cli where codice = 'KU'"))
        add_customer(company, "KU");
    if (!company.exists("select 1 from frn where codice = 'SU'"))
        add_supplier(company, "SU");
    transaction.commit();
}

std::string faults_after_work(sql::Connection& company, const WorkLog& log) {
    std::ostringstream report;
    numbers_given_twice(company, report);
    numbers_skipped(company, report);
    balances_below_zero(company, report);
    units_as_told(company, log, report);
    for (const Area area : {Area::warehouse, Area::documents, Area::totals})
        report << drift(company, area);
    return report.str();
}

} // namespace zt::test
