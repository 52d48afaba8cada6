#include "platform/io/files.h"
#include "tests/kit/company/company.h"
#include "tests/kit/database/server.h"
#include "tests/kit/users/users.h"

#include <QThread>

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

    /// A worker for each of that many users, who are added, with their own database accounts. Each draws its work
    /// from its number and `--gtest_random_seed`, so that another seed meets other collisions.
    void start_users(int users, int units, const QStringList& articles = shared_articles,
                     const QStringList& kinds = all_kinds_of_work) {
        const unsigned first_seed = GTEST_FLAG_GET(random_seed) * 100;
        for (int number = 1; number <= users; ++number) {
            const QString code = QString("U%1").arg(number, 2, 10, QChar('0'));
            add_user(code);
            logs << folder.filePath(code + ".log");
            workers.push_back(start_worker({.user = code,
                                            .password = password_of(code),
                                            .units = units,
                                            .articles = articles,
                                            .kinds = kinds,
                                            .seed = first_seed + number,
                                            .log = logs.back(),
                                            .wait = true}));
        }
        go(workers);
    }

    WorkLog wait_for_users() {
        for (auto& worker : workers) {
            std::string error;
            EXPECT_TRUE(finished_well(*worker, error)) << error;
        }
        return read_logs();
    }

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

    QTemporaryDir folder;
    QStringList logs;
    std::vector<std::unique_ptr<QProcess>> workers;
};

TEST_F(ManyUsers, SixteenOnTheSameArticlesRepeatNoNumberAndLoseNothing) {
    constexpr int users = 16, units = 10;
    start_users(users, units);
    const WorkLog log = wait_for_users();

    EXPECT_EQ(std::ssize(log.written), users * units);
    EXPECT_EQ(faults(log), "");
    std::printf("%zu units written (%s), %d deadlocks and %d lock time-outs reported\n", log.written.size(),
                qUtf8Printable(log.kinds_written()), log.failures_saying("si è verificato un deadlock"),
                log.failures_saying("i dati sono bloccati da un altro utente"));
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
                log.failures_saying("i dati sono bloccati da un altro utente"));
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
    for (auto& worker : workers) {
        worker->kill();
        worker->waitForFinished();
    }
    const WorkLog log = read_logs();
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

} // namespace
} // namespace zt::test
