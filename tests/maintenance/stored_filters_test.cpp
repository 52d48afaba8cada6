#include "lookup/GGGESFLT.h"
#include "tests/kit/user/random_user.h"
#include "tests/maintenance/fixture.h"

namespace zt::test {
namespace {

class StoredFilters : public MaintenanceTest {
protected:
    StoredFilters() {
        execute("delete from arc.tbl");
        insert("arc.tbl", "codice, descrizione",
               {{"ART", "Articoli"}, {"CLI", "Clienti"}, {"TUB", "Ubicazioni"}, {"UTN", "Utenti"}});
        insert("arc.flt", "tbl_codice, filtro, tbl_campo_01, operazione_01",
               {{"ART", "f1", "codice", "="},
                {"ART", "f2", "descrizione1", "%"},
                {"ART", "f3", "tum_codice", "="},
                {"TUB", "g1", "descrizione", "%"}});
    }
    static QStringList filters(const QString& table) {
        return rows("select filtro, tbl_campo_01, operazione_01 from arc.flt where tbl_codice = :t order by 1", table);
    }
    ui::DataGrid& grid() const { return user.control<ui::DataGrid>("v_griglia"); }
};

TEST_F(StoredFilters, MovesFiltersAndDeletes) {
    const auto& form = user.open<TGESFLT>();
    EXPECT_EQ(user.press("Ctrl+Home PgDown").text("v_codice_base"), "CLI");
    user.click("tool_filtro_presenti");
    EXPECT_EQ(user.press("Ctrl+Home PgDown").text("v_codice_base"), "TUB");

    user.enter("ART").click_title(grid(), 1);
    user.expect_form("TIMPFILTR", [&] { user.press("Esc"); }).click("tool_filtro");
    EXPECT_FALSE(user.control<ui::ToolButton>("tool_filtro").down());
    user.expect_form("TIMPFILTR", [&] {
        user.fill("v_campo", "f1").fill("v_operazione", "maggiore").screenshot("impfiltr").click("v_conferma");
    });
    user.click("tool_filtro").screenshot("gesflt");
    EXPECT_THAT(grid_column(1), ElementsAre("f2", "f3"));
    EXPECT_TRUE(form.caption().endsWith("  filtro: [filtro maggiore di  f1]")) << qPrintable(form.caption());

    user.click("tool_filtro").press("Tab").expect_message("[ART][f2]").press("Ctrl+Del");
    EXPECT_THAT(grid_column(1), ElementsAre("f1", "f3"));
    EXPECT_EQ(user.text("v_filtro"), "f1");
    user.press("Esc Esc");
    EXPECT_FALSE(form.is_open());
}

TEST_F(StoredFilters, ANewFilterNeedsACompanyTableAndAName) {
    user.open<TGESFLT>();
    user.expect_message("la tabella non appartiene al database della ditta").enter("UTN");
    EXPECT_EQ(user.enter("CLI").press("Tab").focus(), "v_griglia");
    user.press("Ins").expect_message("descrizione filtro").enter(" ");
    EXPECT_EQ(user.focus(), "v_filtro");
    user.enter("per zona").fill("v_tbl_campo_01", "tzo_codice").fill("v_operazione_01", "=").press("Ctrl+Enter");
    EXPECT_THAT(filters("CLI"), ElementsAre("per zona|tzo_codice|="));
    EXPECT_THAT(grid_column(1), ElementsAre("per zona"));

    user.press("Ins").enter("mai").press("Esc");
    EXPECT_EQ(user.text("v_filtro"), "per zona");
    EXPECT_EQ(filters("CLI").size(), 1);
}

TEST_F(StoredFilters, TheBaseCodeComesFromAListALookupOrTheCaller) {
    user.open<TGESFLT>();
    user.expect_form("TVISGRI", [&] { user.screenshot("visgri").press("Down Enter"); }).click("tool_distinct");
    EXPECT_THAT(grid_column(1), ElementsAre("g1"));

    user.press("Esc").expect_form<TBASE>([&](TBASE& lookup) {
        sessione.risultato_lookup = Variant::List{"ART", "f3"};
        ui::force_close(lookup);
    });
    EXPECT_EQ(user.press("F2").text("v_descrizione_base"), "Articoli");
    EXPECT_EQ(grid().dataset()->position(), 2);

    const auto& confined = open_on<TGESFLT>(Variant::List{"ART", ""});
    EXPECT_THAT(grid_column(1), ElementsAre("f1", "f2", "f3"));
    user.press("Esc");
    EXPECT_FALSE(confined.is_open());
}

// A user who is neither a supervisor nor a maintainer uses the filters in the lookups, and is told so by their program,
// which does not open; made a maintainer, it opens it at once.
TEST_F(StoredFilters, AClerkIsToldThatTheFiltersAreKeptBySupervisorsAndMaintainers) {
    act_as("ANNA");
    user.expect_form<ui::MessageForm>([&](ui::MessageForm& box) {
        EXPECT_EQ(box.message().text, "i filtri memorizzati li creano e li modificano solo i supervisori e i "
                                      "manutentori:\rnelle ricerche si possono usare quelli esistenti");
        user.screenshot("gesflt_impiegato");
        box.Close();
    });
    EXPECT_FALSE(esegui_programma("GESFLT"));

    system_database().send("update utn set manutentore = 'si' where codice = 'ANNA'");
    EXPECT_TRUE(user.open<TGESFLT>().esegui_form);
}

TEST_F(StoredFilters, SurvivesARandomUser) {
    act_at_random(user, {.seed = 11,
                         .steps = 3000,
                         .texts = {"ART", "CLI", "TUB", "UTN", "f1", "f2"},
                         .keys = {"F2", "F3", "F4", "F5", "Ctrl+Enter", "Ctrl+Del", "Ins", "PgUp", "PgDown",
                                  "Ctrl+Home", "Ctrl+End"},
                         .reopen = [&] { user.open<TGESFLT>(); },
                         .invariant =
                             [] {
                                 ASSERT_THAT(rows("select tbl_codice, filtro from arc.flt where trim(filtro) = '' "
                                                  "or tbl_codice not in ('ART', 'CLI', 'TUB')"),
                                             ElementsAre());
                             }});
}

} // namespace
} // namespace zt::test
