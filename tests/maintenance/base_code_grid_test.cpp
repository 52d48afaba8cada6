#include "forms/GGGESGRI.h"
#include "tests/maintenance/fixture.h"

namespace zt::test {
namespace {

/// The details of a base code of two parts, the code and a shelf, sorted by their row descending. The detail table
/// has no TABLE_CODICE index.
class TGESSCAFFALI : public TGESGRI {
    trzdbedit_zt& v_riga = add<trzdbedit_zt>("v_riga", {.label = "riga", .data = {tabella, "riga"}});

    void FormCreate() override {
        tabella.set_sql("select * from scaffali where base = :base and ripiano = :ripiano and riga = :riga");
        tabella_righe.set_sql("select codice, descrizione from basi where codice = :codice");
        query_codice_base.set_sql("select codice from basi where codice = :codice");
        v_codice_base_01.set_visible(true);
        v_griglia.set_columns({{.field = "riga"}, {.field = "nota"}, {.field = "istante"}});
        pannello_codice.append(v_riga);
        TGESGRI::FormCreate();
        testo_query = "select scaffali.* from scaffali where base = :parametro and ripiano = :ripiano";
        ordinamento = "riga desc";
    }
    void assegna_codice() override {
        codice = Variant::List{v_codice_base.text(), v_codice_base_01.text(), v_riga.text()};
    }
};

class BaseCodeGrid : public MaintenanceTest {
protected:
    BaseCodeGrid() {
        as_administrator(
            "create table basi (id int auto_increment primary key, codice varchar(4), descrizione varchar(20))");
        as_administrator(
            "create table scaffali (id int auto_increment primary key, base varchar(4), ripiano varchar(4), "
            "riga int, nota text, istante datetime)");
        insert("basi", "codice, descrizione", {{"A", "Magazzino A"}});
        insert("scaffali", "base, ripiano, riga, nota",
               {{"A", "1", 1, "c"}, {"A", "1", 2, "b"}, {"A", "1", 3, "a"}, {"A", "2", 9, "z"}});
    }
};

TEST_F(BaseCodeGrid, TheColumnFilterTakesTheSortColumnAndEveryPartOfTheBaseCode) {
    auto& form = user.open<TGESSCAFFALI>();
    const QString caption = form.caption();
    user.type("A").press("Tab").type("1").press("Enter");
    EXPECT_THAT(grid_column(0), ElementsAre("3", "2", "1"));

    user.expect_form("TIMPFILTR", [&] {
        EXPECT_EQ(user.text("v_campo"), "3");
        user.fill("v_campo", "1").fill("v_operazione", "maggiore").click("v_conferma");
    });
    user.click("tool_filtro");
    EXPECT_THAT(grid_column(0), ElementsAre("3", "2"));
    EXPECT_EQ(form.caption(), caption + "  filtro: [riga maggiore di  1]");
    user.click("tool_filtro");
    EXPECT_THAT(grid_column(0), ElementsAre("3", "2", "1"));

    // Memos and date-times cannot be compared: the button does not stay down.
    for (int column : {1, 2}) {
        user.click_title(user.control<ui::DataGrid>("v_griglia"), column).click("tool_filtro");
        EXPECT_FALSE(user.control<ui::ToolButton>("tool_filtro").down());
        EXPECT_EQ(form.caption(), caption);
        EXPECT_EQ(grid_column(0).size(), 3);
    }
}

} // namespace
} // namespace zt::test
