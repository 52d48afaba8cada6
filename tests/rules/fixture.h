#pragma once

#include "tests/kit/installed/rows.h"
#include "tests/kit/rules/books.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zt::test {

class RulesTest : public testing::Test, public Books {
protected:
    /// The text with which a trigger refuses the statement; empty when it is accepted.
    std::string refusal(const QString& statement) {
        try {
            db.send(statement);
            return {};
        } catch (const sql::ServerError& error) {
            EXPECT_EQ(error.state().toStdString(), "80000") << statement.toStdString();
            return error.what();
        }
    }

    static std::string not_allowed(const QString& column, const QString& table) {
        return QString("valore del campo [%1] della tabella [%2] non consentito").arg(column, table).toStdString();
    }
};

} // namespace zt::test
