#include "platform/io/files.h"
#include "platform/sql/embedded.h"
#include "platform/sql/text.h"
#include "tests/kit/company/company.h"
#include "tests/kit/database/server.h"
#include "tests/kit/users/users.h"

#include <QThread>

#include <optional>
#include <random>

namespace zt::test {
namespace {

/// Few articles, two of them with lots, so that every user meets every other.
const QStringList shared_articles{"LV1", "LV2", "V1", "V2"};

/// How many times the fault tests kill: a few in the suite, 50 in scripts/faults.sh.
int kills() {
    const int asked = qEnvironmentVariableIntValue("ZT_FAULT_KILLS");
    return asked > 0 ? asked : 3;
}

class ManyUsers : public CompanyTest {
protected:
    ManyUsers() { add_articles_for_work(ARC.arcdit, shared_articles); }

    /// That many users at work at once, each on work of its own drawing.
    void start_users(int users, int units, const QStringList& articles = shared_articles,
                     const QStringList& kinds = all_kinds_of_work) {
        crowd.emplace(*this, users,
                      WorkerRequest{.units = units, .articles = articles, .kinds = kinds, .seed = Crowd::seed_of_each});
    }

    WorkLog wait_for_users() { return crowd->finish(); }

    WorkLog read_logs() const {
        WorkLog log;
        for (const QString& file : logs)
            log.read(file);
        return log;
    }

    std::string faults(const WorkLog& log) const {
        sql::Connection company(settings());
        return faults_after_work(company, log);
    }

    std::optional<Crowd> crowd;
    /// Of the runs that a test starts by itself.
    QTemporaryDir folder;
    QStringList logs;
};

TEST_F(ManyUsers, SixteenOnTheSameArticlesRepeatNoNumberAndLoseNothing) {
    constexpr int users = 16, units = 10;
    start_users(users, units);
    const WorkLog log = wait_for_users();

    EXPECT_EQ(std::ssize(log.written), users * units);
    EXPECT_EQ(faults(log), "");
    std::printf("%zu units written (%s), %d deadlocks and %d lock time-outs reported\n", log.written.size(),
                qUtf8Printable(log.kinds_written()), log.failures_saying("si è verificato un deadlock"),
                log.failures_saying("un altro utente sta usando gli stessi dati"));
}

TEST_F(ManyUsers, SixteenUnloadingThreeLotsTakeWhatTheyHoldAndNoMore) {
    // 120 units in three lots, and sixteen users who unload about 240 between them: the lots run dry under contention.
    // The opening loads are numbered far beyond what the counter of lot movements gives the users.
    for (int lot = 1; lot <= 3; ++lot)
        insert("ltm", {{"progressivo", 1'000'000 + lot},
                       {"art_codice", "LV1"},
                       {"lotto", QString("LOTTO%1").arg(lot)},
                       {"tma_codice", "SEDE"},
                       {"esistenza", "incrementa"},
                       {"quantita", 40},
                       {"data_registrazione", today()}});
    start_users(16, 5, {"LV1"}, {"unload"});
    const WorkLog log = wait_for_users();

    EXPECT_EQ(faults(log), "");
    EXPECT_EQ(value("select sum(esistenza) from ltp where art_codice = 'LV1'").number(), 0);
    EXPECT_EQ(value("select sum(quantita_uscite) from ltm where art_codice = 'LV1'").number(), 120);
    std::printf("%zu unloads written, %d deadlocks and %d lock time-outs reported\n", log.written.size(),
                log.failures_saying("si è verificato un deadlock"),
                log.failures_saying("un altro utente sta usando gli stessi dati"));
}

TEST_F(ManyUsers, SixteenClosingTheSameForecastsCloseEachOnce) {
    // As many forecasts across the year's end as the users close between them, so that the last ones are fought for.
    constexpr int users = 16, units = 3, forecasts = users * units;
    set_company("gen_codice_risconti_attivi", "120001");
    const int year = today().year();
    for (int forecast = 1; forecast <= forecasts; ++forecast)
        insert("rtr", {{"progressivo", forecast},
                       {"gen_codice", "410001"},
                       {"data_registrazione", Date(year, 12, 1)},
                       {"data_inizio", Date(year, 12, 1)},
                       {"data_fine", Date(year + 1, 1, 31)},
                       {"importo_dare_euro", 620}});
    start_users(users, units, shared_articles, {"accrual"});
    const WorkLog log = wait_for_users();

    EXPECT_EQ(std::ssize(log.written), forecasts);
    EXPECT_EQ(count("pnt"), forecasts);
    EXPECT_EQ(count("pnr where importo_dare_euro + importo_avere_euro = 310"), 2 * forecasts);
    EXPECT_EQ(count("pnt where importo_sbilancio_euro <> 0"), 0);
    EXPECT_EQ(count("rtr where pnr_progressivo = 0"), 0);
    const int refused = log.failures_saying("il rateo previsionale [");
    for (const auto& failure : log.failures)
        EXPECT_TRUE(failure.message.contains("è già stato chiuso da un altro utente") ||
                    failure.message.contains("non esiste più") || failure.message.startsWith("si è verificato") ||
                    failure.message.startsWith("i dati sono bloccati"))
            << failure.message.toStdString();
    std::printf("%zu forecasts closed, %d closings refused as done by another user, %d deadlocks\n", log.written.size(),
                refused, log.failures_saying("si è verificato un deadlock"));
}

TEST_F(ManyUsers, AKilledServerLosesNoAcknowledgedUnit) {
    start_users(4, 1'000'000);
    std::mt19937 random(GTEST_FLAG_GET(random_seed) + 1);
    for (int kill = 0; kill < kills(); ++kill) {
        QThread::msleep(std::uniform_int_distribution(200, 1200)(random));
        server().kill();
        server().start();
    }
    // The users go on once the server is back, and then stop as a crash would stop them.
    QThread::msleep(1500);
    for (const auto& worker : crowd->workers()) {
        worker->kill();
        worker->waitForFinished();
    }
    const WorkLog log = crowd->read_logs();
    EXPECT_GT(log.written.size(), 0U);
    EXPECT_EQ(faults(log), "");
    const auto uncertain = std::ranges::count_if(log.failures, [](const auto& failure) { return failure.uncertain; });
    std::printf("%d kills of the server: %zu units written, %zu failures told, %td of them while committing\n", kills(),
                log.written.size(), log.failures.size(), uncertain);
}

TEST_F(ManyUsers, AKilledEmbeddedProgramOpensAgainWithEveryAcknowledgedUnit) {
    // The same installation, embedded: the data folder moves into $ZT_HOME, where one program at a time opens it.
    ARC.disconnetti();
    server().stop();
    const QString data = home("database");
    copy_folder(server().folder(), data);
    io::write_lines(home("exe/zt.cfg"), {"[gestione archivi]", "server=embedded"});

    std::mt19937 random(GTEST_FLAG_GET(random_seed) + 1);
    const auto program = [&](int units, int seed) {
        logs << folder.filePath(QString("run%1.log").arg(seed));
        return start_worker({.user = "DEMO",
                             .units = units,
                             .articles = shared_articles,
                             .seed = static_cast<unsigned>(seed),
                             .log = logs.back()});
    };
    int idle_kills = 0;
    for (int kill = 0; kill < kills(); ++kill) {
        const auto running = program(1'000'000, kill + 1);
        // It starts its server in about half a second, and may be killed before, during or after that.
        QThread::msleep(std::uniform_int_distribution(100, 2000)(random));
        running->kill();
        running->waitForFinished();
        WorkLog run;
        run.read(logs.back());
        idle_kills += run.written.empty();
    }
    const auto last = program(5, 0);
    std::string error;
    EXPECT_TRUE(finished_well(*last, error)) << error;

    const WorkLog log = read_logs();
    Server reader(Server::InPlace{}, data);
    sql::Connection company(reader.settings("arc_demo"));
    EXPECT_EQ(faults_after_work(company, log), "");
    reader.stop();
    std::printf("%d kills of the program, %d of them before it had written: %zu units written\n", kills(), idle_kills,
                log.written.size());
}

/// Needs a small file system of its own, which it fills while a user writes: scripts/full-disk.sh mounts one, and
/// asks for ZT_SMALL_DISK_FREE megabytes (100 by default) to be left free over the database once it is laid out.
TEST_F(ManyUsers, AFullDiskIsToldAndTheProgramGoesOnOnceThereIsRoom) {
    const QString disk = qEnvironmentVariable("ZT_SMALL_DISK");
    if (disk.isEmpty())
        GTEST_SKIP() << "ZT_SMALL_DISK names no small file system to fill";
    const qint64 asked =
        qEnvironmentVariableIsSet("ZT_SMALL_DISK_FREE") ? qEnvironmentVariableIntValue("ZT_SMALL_DISK_FREE") : 100;
    ARC.disconnetti();
    server().stop();
    const QString data = disk + "/database";
    copy_folder(server().folder(), data);
    {
        // As in an installation, each table grows in a file of its own, which a full disk stops.
        Server tables(Server::InPlace{}, data);
        sql::Connection company(tables.settings("arc_demo"));
        company.send("set global innodb_file_per_table = 1");
        for (const auto& table : company.select("select table_name from information_schema.tables where "
                                                "table_schema = 'arc_demo' and engine = 'InnoDB' order by 1"))
            company.send("alter table " + sql::quote_name(table["table_name"].text()) + " force");
        tables.stop();
    }
    // Another program takes what the disk has over that.
    QFile ballast(disk + "/ballast");
    ASSERT_TRUE(ballast.open(QFile::WriteOnly));
    const QByteArray megabyte(1 << 20, 'x');
    const auto megabytes_free = [&] { return sql::embedded::free_space(disk) >> 20; };
    const qint64 laid_out = megabytes_free();
    ASSERT_GE(laid_out, asked) << "the small disk has " << laid_out << " MB free over the database laid out, fewer "
                               << "than the " << asked << " asked: mount a larger one";
    while (megabytes_free() > asked && ballast.write(megabyte) == megabyte.size() && ballast.flush()) {
    }
    ASSERT_TRUE(QFile::link(data, home("database")));
    io::write_lines(home("exe/zt.cfg"), {"[gestione archivi]", "server=embedded"});
    logs << folder.filePath("user.log");
    // The program runs its database as an installation does, durable.
    qunsetenv("ZT_DISPOSABLE_DATA");
    const auto user =
        start_worker({.user = "DEMO", .units = 1'000'000, .articles = shared_articles, .log = logs.back()});
    const auto wait_for = [&](const std::function<bool(const WorkLog&)>& done) {
        for (QDeadlineTimer deadline(std::chrono::minutes(2)); !deadline.hasExpired(); QThread::msleep(100))
            if (done(read_logs()))
                return true;
        return false;
    };
    ASSERT_TRUE(wait_for([](const WorkLog& log) { return log.written.size() >= 20; }));

    // Then it takes every byte that is left.
    const qint64 free_at_fill = megabytes_free();
    while (ballast.write(megabyte) == megabyte.size() && ballast.flush()) {
    }
    ASSERT_TRUE(wait_for([](const WorkLog& log) { return !log.failures.empty(); }));
    // The user goes on trying while the disk stays full.
    QThread::sleep(10);
    const WorkLog when_full = read_logs();
    EXPECT_EQ(user->state(), QProcess::Running) << user->readAllStandardError().toStdString();

    ballast.remove();
    ASSERT_TRUE(wait_for([&](const WorkLog& log) { return log.written.size() >= when_full.written.size() + 20; }));
    user->kill();
    user->waitForFinished();
    const WorkLog log = read_logs();
    Server reader(Server::InPlace{}, data);
    sql::Connection company(reader.settings("arc_demo"));
    EXPECT_EQ(faults_after_work(company, log), "");
    reader.stop();
    std::printf(
        "%lld MB free over the database laid out, %lld MB left to the user; %zu units written, %zu of them after "
        "the disk was full (its last %lld MB filled); %zu failures told, the first: %s\n",
        laid_out, asked, log.written.size(), log.written.size() - when_full.written.size(), free_at_fill,
        log.failures.size(), qUtf8Printable(when_full.failures.front().message));
}

} // namespace
} // namespace zt::test
