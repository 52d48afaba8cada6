#pragma once

#include "tests/kit/rules/books.h"
#include "tests/kit/rules/invariants.h"

#include <random>

namespace zt::test {

/// Adds the headers and master rows that random statements work on, and the rows that others may name as origin.
void prepare_for_random_work(Books& books);

/// Statements that delete every row that random work can touch, derived ones first.
QStringList deleting_everything();

/// Inserts, updates and deletes as the programs make them, on so few keys that they keep meeting. Some are refused
/// for a duplicate key or a missing account. It never reads the database, so many can run at once.
class RandomWork {
public:
    struct Statement {
        QString text;
        Area area;
    };

    explicit RandomWork(unsigned seed) : random_(seed) {}

    Statement next();

    /// The insert of a given row of a table.
    QString insert(const QString& name, int header, int row);

private:
    int below(qsizetype limit) { return static_cast<int>(random_() % limit); }
    QString filled(QString assignment);

    std::mt19937 random_;
};

} // namespace zt::test
