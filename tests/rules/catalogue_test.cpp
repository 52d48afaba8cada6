#include "tests/rules/fixture.h"

namespace zt::test {
namespace {

using Catalogue = RulesTest;

struct Body {
    QString name;
    QString text;
    QStringList parameters;
};

std::vector<Body> installed_bodies(sql::Connection& db) {
    std::vector<Body> bodies;
    auto rows = db.select(R"(
        select routine_name name, routine_definition body,
               (select group_concat(parameter_name) from information_schema.parameters
                where specific_schema = database() and specific_name = routine_name) parameters
        from information_schema.routines where routine_schema = database()
        union all
        select trigger_name, action_statement, '' from information_schema.triggers where trigger_schema = database())");
    for (const auto& row : rows)
        bodies.push_back(
            {row["name"].text(), row["body"].text(), row["parameters"].text().split(',', Qt::SkipEmptyParts)});
    return bodies;
}

/// The queries and writes of a body, with a placeholder for each variable, so that the server can prepare them.
QStringList statements_of(const Body& body) {
    static const QRegularExpression literal("'[^']*'");
    static const QRegularExpression targets(R"(\bINTO\s+v_\w+(,\s*v_\w+)*)");
    static const QRegularExpression statement(R"(\b(?:SELECT|INSERT|UPDATE|DELETE)\b((?:[^;()]++|\((?1)\))*))");
    const QStringList variables = body.parameters + QStringList{R"(v_\w+)", R"((?:NEW|OLD)\.\w+)"};
    QString text = body.text;
    text.replace(literal, "''").remove(targets);
    text.replace(QRegularExpression(R"((?<!\.)\b(?:)" + variables.join('|') + R"()\b)"), "?");
    QStringList statements;
    for (const QRegularExpressionMatch& found : statement.globalMatch(text))
        statements += found.captured();
    return statements;
}

// The server looks at a body's tables and columns only when a statement runs, perhaps years later.
TEST_F(Catalogue, EveryTableAndColumnThatABodyNamesExists) {
    int prepared = 0;
    for (const Body& body : installed_bodies(db))
        for (const QString& statement : statements_of(body))
            try {
                db.execute("prepare checked from :statement", statement);
                ++prepared;
            } catch (const sql::ServerError& error) {
                ADD_FAILURE() << body.name.toStdString() << ": " << error.what();
            }
    EXPECT_GT(prepared, 500);
}

// Without them "insert ... on duplicate key update" would add a row at every call.
TEST_F(Catalogue, BalanceTablesHaveTheirUniqueKeys) {
    const auto unique_keys = [&](const QString& schema, const QString& table) {
        return read(QString("select group_concat(lower(column_name) order by seq_in_index) "
                            "from information_schema.statistics where table_schema = '%1' and table_name = '%2' "
                            "and not non_unique and index_name <> 'PRIMARY' group by index_name")
                        .arg(schema, table));
    };
    EXPECT_EQ(unique_keys("arc", "prs"), "codice,codice_ditta");
    EXPECT_EQ(unique_keys("arc_demo", "mag"), "art_codice,tma_codice");
    EXPECT_EQ(unique_keys("arc_demo", "magese"), "art_codice,tma_codice,ese_codice");
    EXPECT_EQ(unique_keys("arc_demo", "lot"), "art_codice,lotto");
    EXPECT_EQ(unique_keys("arc_demo", "ltp"), "art_codice,lot_codice,tma_codice");
    EXPECT_THAT(unique_keys("arc_demo", "ubi"), testing::HasSubstr("art_codice,tub_codice"));
    for (const char* table : {"pvi", "ovi", "bvi", "cvi", "dvi", "fvi", "rai", "oai", "dai", "fai"})
        EXPECT_EQ(unique_keys("arc_demo", table), "progressivo,tiv_codice,tipo_movimento") << table;
}

struct RequiredColumn {
    QString name;
    QString empty;
    QString filled;
};

std::vector<RequiredColumn> required_columns(const QString& insert_trigger) {
    static const QRegularExpression check(R"(IF NEW\.(\w+) (= ''|= 0|IS NULL) THEN\s+CALL P_CAMPO_VUOTO)");
    std::vector<RequiredColumn> columns;
    for (const QRegularExpressionMatch& found : check.globalMatch(insert_trigger)) {
        const bool date = found.captured(2) == "IS NULL";
        columns.push_back({found.captured(1), date ? "null" : found.captured(2).mid(2), date ? "'2024-01-01'" : "'7'"});
    }
    return columns;
}

TEST_F(Catalogue, InsertsAreRefusedByColumnAndStamped) {
    // These need more than their required columns, and have tests of their own.
    const QStringList special{"cac", "cli", "frn", "ltm", "macinr", "mmr", "nom", "pnr", "pnt"};
    run("create user amministrazione; grant all on *.* to amministrazione");
    sql::ConnectionSettings account = db.settings();
    account.user = "amministrazione";
    db.configure(account);
    db.set_session("foreign_key_checks", 0);

    int tables = 0;
    for (const Body& body : installed_bodies(db)) {
        const std::vector<RequiredColumn> columns = required_columns(body.text);
        const QString table = body.name.mid(2).chopped(3).toLower();
        if (columns.empty() || special.contains(table))
            continue;
        SCOPED_TRACE(table.toStdString());
        ++tables;
        const auto insert_filling = [&](size_t filled) {
            QString insert = QString("insert into `%1` set id = 424242").arg(table);
            for (size_t place = 0; place < columns.size(); ++place)
                insert += QString(", `%1` = %2")
                              .arg(columns[place].name, place < filled ? columns[place].filled : columns[place].empty);
            return insert;
        };
        for (size_t place = 0; place < columns.size(); ++place)
            EXPECT_EQ(refusal(insert_filling(place)), not_allowed(columns[place].name, table));

        const sql::Transaction undone(db);
        EXPECT_EQ(refusal(insert_filling(columns.size())), "");
        EXPECT_EQ(read(QString("select id <> 424242, utente_creazione, utente, data_ora = data_ora_creazione "
                               "from `%1` order by id desc limit 1")
                           .arg(table)),
                  "1|amminist|amminist|1");
    }
    EXPECT_EQ(tables + special.size(), 505);
}

} // namespace
} // namespace zt::test
