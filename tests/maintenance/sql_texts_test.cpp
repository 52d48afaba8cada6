#include "forms/testi_sql.h"

#include <gmock/gmock.h>

namespace zt {
namespace {

TEST(SqlTexts, CustomColumnsAndJoinsGoBeforeTheLastKeyword) {
    EXPECT_EQ(aggiungi_campi("select a from t where x in (select b from u)", R"( c "c1" )"),
              R"(select a from t where x in (select b , c "c1" from u))");
    EXPECT_EQ(aggiungi_campi("select a FROM t", "c"), "select a FROM t");
    EXPECT_EQ(aggiungi_join("select a from t where x", "join u", false), "select a from t  join u where x");
    EXPECT_EQ(aggiungi_join("select a from t", "join u", false), "select a from t");
    EXPECT_EQ(aggiungi_join("select a from t", "join u", true), "select a from t join u");
    EXPECT_THAT(nomi_tra_virgolette(R"(a + b "somma", c "altro", "aperto)"), testing::ElementsAre("somma", "altro"));
}

TEST(SqlTexts, AFilterTakesTheWholeSelectItem) {
    const QString select = "select t.*, concat(trim(n.d1), ', ', n.d2) nome, q * prezzo as importo, q * peso, "
                           "(select max(x) from u) \"massimo\", n.codice from t inner join n where 1";
    const std::pair<const char*, const char*> cases[] = {{"nome", "(concat(trim(n.d1), ', ', n.d2))"},
                                                         {"IMPORTO", "(q * prezzo)"},
                                                         {"massimo", "((select max(x) from u))"},
                                                         {"codice", "n.codice"},
                                                         {"prezzo", "prezzo"},
                                                         {"peso", "peso"}};
    for (const auto& [column, expression] : cases)
        EXPECT_EQ(espressione_colonna(select, column), expression);
}

TEST(SqlTexts, LiteralsFollowTheColumn) {
    EXPECT_EQ(letterale_per(sql::FieldKind::number, "1.234,50"), "1234.5");
    EXPECT_EQ(letterale_per(sql::FieldKind::number, 0.0), "0");
    EXPECT_EQ(letterale_per(sql::FieldKind::integer, "tre"), "0");
    EXPECT_EQ(letterale_per(sql::FieldKind::date, "31/12/2026"), "'2026-12-31'");
    EXPECT_EQ(letterale_per(sql::FieldKind::text, R"(l'a\)"), R"('l''a\\')");
}

TEST(SqlTexts, BaseCodesWithDetails) {
    EXPECT_EQ(condizione_con_dettaglio("select codice from tbl inner join x where codice = :codice", "CODICE", "flt",
                                       "select * from flt inner join tbl on a = b where tbl_codice = :parametro"),
              " and exists(select id from flt where tbl_codice = tbl.CODICE)");
}

} // namespace
} // namespace zt
