#include "core/arc.h"
#include "documents/ZZCREA_DOCUMENTI_ACQUISTO.h"
#include "documents/ZZCREA_DOCUMENTI_VENDITA.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

/// Company D2, whose database is a copy of the current company's without documents or counters, already holds a
/// customer order and a supplier order numbered 1. The current company holds none.
class AnotherCompany : public CompanyTest {
protected:
    AnotherCompany() {
        // The wide settings tables are refused otherwise.
        execute("set session innodb_strict_mode = off");
        as_administrator("drop database if exists arc_d2");
        as_administrator("create database arc_d2 collate utf8_bin");
        open_database("arc_d2");
        for (const QString& table : texts(ARC.arcdit.select("select table_name from information_schema.tables where "
                                                            "table_schema = database() and table_type = 'BASE TABLE' "
                                                            "order by table_name"))) {
            as_administrator(
                QString("set session innodb_strict_mode = off; create table arc_d2.%1 like %1").arg(table));
            execute(QString("insert into arc_d2.%1 select * from %1").arg(table));
        }
        for (const char* table : {"cnt", "ovt", "oat"})
            execute(QString("delete from arc_d2.%1").arg(table));
        insert("arc.dit", {{"codice", "D2"}});
        d2.configure(ARC.impostazioni_connessione("arc_d2"));
        ARC.assegna_variabili_sistema(d2);
        add_customer(d2, "K");
        add_supplier(d2, "S");
        const struct {
            const char *testata, *tabella_tipo, *colonna_tipo, *tipo, *colonna_parte, *parte;
        } orders[] = {{"ovt", "tdo", "tdo_codice", "ORDV", "cli_codice", "K"},
                      {"oat", "tda", "tda_codice", "ORDA", "frn_codice", "S"}};
        for (const auto& o : orders)
            d2.insert(
                o.testata,
                {{"progressivo", 900},
                 {"numero_documento", 1},
                 {"serie_documento",
                  value(QString("select numerazione from %1 where codice = :codice").arg(o.tabella_tipo), o.tipo)},
                 {o.colonna_tipo, o.tipo},
                 {o.colonna_parte, o.parte},
                 {"data_documento", day}});
    }

    const Date day{2026, 3, 10};
    TMyConnection_zt d2;
    User user;
};

// The number is free or taken in the database that the document goes to, whatever the current company holds.
TEST_F(AnotherCompany, ASalesOrderTakesTheNextNumberFreeInItsOwnDatabase) {
    tdocven writer{d2};
    writer.tdo_codice = "ORDV";
    writer.cli_codice = "K";
    writer.data_documento = day;
    writer.avviso_numerazione = "no";
    user.expect_message("il numero [1] è già stato utilizzato nell'anno\rnel documento con progressivo: 900");
    writer.crea_testata();
    EXPECT_EQ(writer.numero_documento_assegnato, 2);
    EXPECT_EQ(count("ovt"), 0);
}

TEST_F(AnotherCompany, APurchaseOrderTakesTheNextNumberFreeInItsOwnDatabase) {
    tdocacq writer{d2};
    writer.tda_codice = "ORDA";
    writer.frn_codice = "S";
    writer.data_documento = writer.data_registrazione = day;
    user.expect_message("il numero [1] è già stato utilizzato nell'anno\rnel documento con progressivo: 900");
    writer.crea_testata({}, {});
    EXPECT_EQ(d2.value("select numero_documento from oat where progressivo = :progressivo", writer.progressivo), 2);
    EXPECT_EQ(count("oat"), 0);
}

} // namespace
} // namespace zt::test
