#include "tests/kit/users/users.h"
#include "bench/kit/benchmark.h"
#include "tests/kit/company/company.h"

#include <QTemporaryDir>

using namespace zt;

namespace {

constexpr int users = 8;
constexpr int units = 160;

/// Each user's own articles, one of them with lots.
QStringList articles_of(int user) {
    return {QString("LU%1").arg(user), QString("U%1A").arg(user), QString("U%1B").arg(user)};
}

/// The seconds that that many users, logged in and each on its own articles, take to write the units between them.
double write_units(int writers, const QString& logs) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (int user = 1; user <= writers; ++user) {
        const QString code = QString("U%1").arg(user);
        workers.push_back(test::start_worker({.user = code,
                                              .password = test::Company::password_of(code),
                                              .units = units / writers,
                                              .articles = articles_of(user),
                                              .seed = static_cast<unsigned>(user),
                                              .log = logs + '/' + code + ".log",
                                              .wait = true}));
    }
    return bench::seconds([&] {
        test::go(workers);
        for (auto& worker : workers) {
            std::string error;
            if (!test::finished_well(*worker, error))
                throw Error("a user stopped: " + QString::fromStdString(error));
        }
    });
}

} // namespace

// On a shared server as an installation has it, durable: every commit is written to disk.
ZT_BENCHMARK(concurrent_users, 0.4) {
    const test::Company company;
    QStringList articles;
    for (int user = 1; user <= users; ++user) {
        articles << articles_of(user);
        company.add_user(QString("U%1").arg(user));
    }
    test::add_articles_for_work(ARC.arcdit, articles);
    const QTemporaryDir logs;
    bench::Timing best{INFINITY, INFINITY};
    for (int round = 0; round < 3; ++round) {
        best.reference_seconds = std::min(best.reference_seconds, write_units(1, logs.path()));
        best.seconds = std::min(best.seconds, write_units(users, logs.path()));
    }
    return best;
}
