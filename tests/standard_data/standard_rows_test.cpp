#include "core/database.h"
#include "tests/kit/database/server.h"
#include "tests/kit/installed/installed.h"

namespace zt::test {
namespace {

class StandardRows : public testing::Test {
protected:
    Server server{installed_folder(Stage::samples)};
    TMyConnection_zt arc{server.settings("arc")};
    TMyConnection_zt company{server.settings("arc_demo")};

    sql::Connection& connection_of(const QString& statement) {
        const QString table = QRegularExpression(R"(\nfrom (\w+))").match(statement).captured(1);
        return company.exists("show tables like :table", table) ? company : arc;
    }
};

TEST_F(StandardRows, EveryLookupRunsWithAllItsFilters) {
    const sql::Query lookups = arc.select("select * from vis where utn_codice = 'VROX' and record_standard = 'si'");
    ASSERT_TRUE(arc.exists("select id from vis where codice = 'NCA' and descrizione = 'non conformità'"));
    for (const auto& lookup : lookups) {
        QString conditions = lookup["campi"].text().isEmpty() ? "" : lookup["campi"].text() + " and ";
        for (const char* filter : {"filtro_01", "filtro_02", "filtro_03"})
            if (!lookup[filter].text().isEmpty())
                conditions += lookup[filter].text() + " = 'x' and ";
        const QString statement = lookup["testo_sql"].text().replace("\nwhere ", "\nwhere " + conditions);
        EXPECT_NO_THROW(connection_of(statement).fetch(statement)) << qPrintable(lookup["codice"].text());
    }
}

TEST_F(StandardRows, AnAgentCannotSwitchOffTheRestrictionToOwnCustomers) {
    EXPECT_EQ(arc.value("select count(*) from vis where codice in ('CLIAG', 'NOMAG') and campi = '' "
                        "and filtro_01 = 'tag_codice' and operazione_filtro_01 = '='"),
              2);
}

TEST(EveryInstallation, HasItsLanguagesTheirWordsAndTheRowsACompanyReadsByItsCode) {
    TMyConnection_zt company(embedded_settings(installed_folder(), "arc_demo"));

    EXPECT_EQ(company.value("select concat_ws('|', lingua_01, lingua_02, lingua_03, lingua_04, lingua_05) "
                            "from arc.lin where codice = 'LIN'"),
              "inglese|francese|tedesco|spagnolo|portoghese");
    // A document prints every word of its language; an empty one would leave a caption blank.
    const sql::Query words = company.select("select * from arc.deslin order by codice");
    QStringList codes;
    for (const auto& row : words) {
        codes += row["codice"].text();
        for (int column = 0; column < words.column_count(); ++column) {
            const QString name = words.columns()[column].name;
            if (!QStringList{"id", "codice", "utente_creazione", "data_ora_creazione", "utente", "data_ora"}.contains(
                    name)) {
                EXPECT_NE(row.field(column).text(), "") << qPrintable(row["codice"].text() + " " + name);
            }
        }
    }
    EXPECT_EQ(codes, QStringList({"", "00", "01", "02", "03", "04", "05"}));
    EXPECT_EQ(company.value("select count(distinct concat_ws('|', omaggio, spett, num_doc, qta)) from arc.deslin "
                            "where codice in ('', '00')"),
              1);

    EXPECT_EQ(
        company.value("select concat_ws('|', (select codice from tng), (select codice from tcr), "
                      "(select codice from tr0), (select tlv_codice from tr0), (select quantita_variabile from tr0))"),
        "TNG|DEMO|DEMO||no");
}

} // namespace
} // namespace zt::test
