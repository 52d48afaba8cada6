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

} // namespace
} // namespace zt::test
