#include "forms/GGGESGRD.h"
#include "forms/griglia.h"
#include "tests/kit/user/random_user.h"
#include "tests/maintenance/fixture.h"

namespace zt::test {
namespace {

/// Numbered records, as the row-detail forms have.
class TGESVOCI : public TGESGRD {
    trzdbedit_zt& v_descrizione =
        add<trzdbedit_zt>("v_descrizione", {.label = "descrizione", .data = {tabella, "descrizione"}});

    void FormCreate() override {
        tabella.set_sql("select * from voci where progressivo = :progressivo");
        testo_query_codice = "select voci.* from voci where voci.id > 0";
        inserisci_progressivo = true;
        v_griglia.set_columns({{.field = "descrizione"}, {.field = "giorno"}, {.field = "progressivo"}});
        tab_pagina1.set_layout(v_descrizione);
        TGESGRD::FormCreate();
        ordinamento = "descrizione";
    }
    void assegna_codice() override {
        codice = progressivo_inserimento_record != 0 ? progressivo_inserimento_record
                                                     : query_codice["progressivo"].integer();
    }
};

class GridForm : public MaintenanceTest {
protected:
    GridForm() {
        as_administrator(
            "create table voci (id int auto_increment primary key, progressivo int not null unique, "
            "descrizione varchar(20), giorno date, tub_codice varchar(10), utente_creazione varchar(8), "
            "data_ora_creazione datetime, utente varchar(8), data_ora datetime) default charset utf8 collate utf8_bin");
        insert("voci", "progressivo, descrizione, giorno, tub_codice",
               {{9001, "viti", Date(2024, 12, 31), "A1"}, {9002, "dadi", Date(2023, 10, 12), "B1"}});
    }
    ui::DataGrid& grid() const { return user.control<ui::DataGrid>("v_griglia"); }
};

TEST_F(GridForm, TheGridFollowsStoresAndDeletions) {
    auto& form = open_on<TGESVOCI>(9001);
    EXPECT_EQ(user.text("v_descrizione"), "viti");
    user.press("Ins").type("perni").screenshot("gesgrd").press("Enter");
    EXPECT_THAT(grid_column(0), ElementsAre("dadi", "perni", "viti"));
    EXPECT_EQ(user.focus(), "v_griglia");
    EXPECT_EQ(form.tabella["progressivo"], 1);

    EXPECT_EQ(user.press("Enter").type("mai").press("Esc").text("v_descrizione"), "perni");
    user.press("PgUp Tab").enter("zeppe");
    EXPECT_THAT(grid_column(0), ElementsAre("perni", "viti", "zeppe"));
    user.press("Tab").expect_message("[9002]").press("Ctrl+Del");
    EXPECT_EQ(user.text("v_descrizione"), "viti");
    user.press("Ctrl+Enter");
    EXPECT_FALSE(form.is_open());
}

TEST_F(GridForm, SortsSearchesAndShowsTheInstallationsColumns) {
    three_locations();
    insert("arc.prg", {{"codice", "GESVOCI"}});
    insert("arc.pgp", {{"prg_codice", "GESVOCI"},
                       {"query_righe_campi", R"(tub.descrizione "luogo")"},
                       {"query_righe_campo_01", "ubicazione"},
                       {"query_righe_join", "left join tub on tub.codice = voci.tub_codice"}});
    user.open<TGESVOCI>();
    EXPECT_EQ(grid().column(3).title, "ubicazione");
    EXPECT_THAT(grid_column(3), ElementsAre("Cella", "Nord"));

    user.expect_form("TIMPALF", [&] { user.type("I").press("Enter"); }).type("V");
    EXPECT_EQ(user.text("v_descrizione"), "viti");
    user.click_cell(grid(), 1, 1).expect_form("TIMPALF", [&] { user.type("21023").press("Enter"); }).type("1");
    EXPECT_EQ(user.type("x").text("v_descrizione"), "dadi");

    user.click_title(grid(), 2);
    EXPECT_THAT(grid_column(0), ElementsAre("viti", "dadi"));
    EXPECT_EQ(grid().column(2).title_color, titolo_ordinamento);
}

TEST_F(GridForm, SurvivesARandomUser) {
    act_at_random(user, {.seed = 3,
                         .steps = 1500,
                         .keys = {"F3", "Ctrl+Enter", "Ctrl+Del", "Ins", "PgUp", "PgDown", "Ctrl+Home", "Ctrl+End"},
                         .reopen = [&] { user.open<TGESVOCI>(); },
                         .invariant = [] { ASSERT_EQ(count("voci where progressivo = 0"), 0); }});
}

} // namespace
} // namespace zt::test
