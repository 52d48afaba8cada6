#include "tests/rules/fixture.h"
#include "tests/rules/random_work.h"

#include <future>

namespace zt::test {
namespace {

/// False when the statement is refused, as some are meant to be.
bool attempt(sql::Connection& db, const QString& statement) {
    try {
        db.send(statement);
        return true;
    } catch (const sql::ServerError& error) {
        if (error.number() != sql::ServerError::duplicate_key && error.state() != "80000")
            throw;
        return false;
    }
}

/// Runs the statements in one transaction, again and again until it meets no deadlock.
void commit_retrying(sql::Connection& db, const std::vector<RandomWork::Statement>& statements) {
    for (;;)
        try {
            sql::Transaction transaction(db);
            for (const RandomWork::Statement& statement : statements)
                attempt(db, statement.text);
            transaction.commit();
            return;
        } catch (const sql::ServerError& error) {
            if (!error.is_lock_conflict())
                throw;
        }
}

class Balances : public RulesTest {
protected:
    Balances() { prepare_for_random_work(*this); }

    std::string any_drift() {
        return drift(db, Area::warehouse) + drift(db, Area::documents) + drift(db, Area::ledger) +
               drift(db, Area::totals);
    }

    void expect_nothing_left_once_emptied() {
        for (const QString& statement : deleting_everything())
            db.send(statement);
        EXPECT_EQ(any_drift(), "");
    }
};

TEST_F(Balances, NeverDriftUnderRandomWork) {
    ASSERT_EQ(any_drift(), "");
    RandomWork work(GTEST_FLAG_GET(random_seed) + 1);
    int accepted = 0;
    for (int step = 0; step < 2000; ++step) {
        const RandomWork::Statement statement = work.next();
        accepted += attempt(db, statement.text);
        ASSERT_EQ(drift(db, statement.area), "") << "step " << step << ": " << statement.text.toStdString();
    }
    EXPECT_GT(accepted, 1200);
    expect_nothing_left_once_emptied();
}

TEST_F(Balances, NeverDriftUnderEightConnections) {
    constexpr int rounds = 10;
    constexpr int transactions_a_round = 20;
    struct User {
        User(const sql::ConnectionSettings& settings, unsigned seed) : db(settings), work(seed) { log_in_to_2024(db); }

        sql::Connection db;
        RandomWork work;
    };
    std::list<User> users;
    for (unsigned seed = 1; seed <= 8; ++seed)
        users.emplace_back(server.settings("arc_demo"), seed);

    // A wrong state is put right by the next change, so the balances are checked between short rounds.
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::future<void>> running;
        for (User& user : users)
            running.push_back(std::async(std::launch::async, [&user] {
                for (int count = 0; count < transactions_a_round; ++count)
                    commit_retrying(user.db, {user.work.next(), user.work.next(), user.work.next()});
            }));
        for (std::future<void>& user : running)
            user.get();
        ASSERT_EQ(any_drift(), "") << "round " << round;
    }
    expect_nothing_left_once_emptied();
}

} // namespace
} // namespace zt::test
