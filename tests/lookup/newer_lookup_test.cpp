#include "lookup/GGSCEARC.h"
#include "lookup/GGVIS20.h"
#include "platform/base/scoped.h"
#include "platform/io/process.h"
#include "tests/kit/python/python.h"
#include "tests/kit/user/random_user.h"
#include "tests/lookup/lookup_test.h"

namespace zt::test {
namespace {

class NewerLookup : public LookupTest {
protected:
    NewerLookup() {
        set_company("nuovo_vis", "si");
        define("TUB", {{"tipo_filtro", "completo"}, {"larghezza_colonne", "60;200;"}});
        execute("delete from tub");
        insert("tub", "codice, descrizione, obsoleto",
               {{"A1", "Scaffale nord", "no"},
                {"A2", "Ripiano nord", "si"},
                {"B1", "Cella NORD", "no"},
                {"B2", "Cella sud", "no"}});
    }

    Variant locations(const Variant& start, std::function<void(TVIS20&)> script, const opzioni_lookup& options = {}) {
        return look_up<TVIS20>("TUB", start, std::move(script), options);
    }
    static QList<int> widths(const TVIS20& vis) {
        QList<int> pixels;
        for (const grid::Column& column : vis.cx_griglia.arrangement().columns)
            pixels << column.width;
        return pixels;
    }
};

TEST_F(NewerLookup, FiltersEveryColumnSavesAndReturnsACode) {
    const QStringList shipped = rows("select * from arc.vis where codice = 'TUB'");

    const Variant code = locations("", [&](TVIS20& vis) {
        EXPECT_TRUE(fits_a_small_screen(vis));
        EXPECT_EQ(shown(vis), "");
        EXPECT_EQ(widths(vis), (QList<int>{60, 200, 150}));
        user.screenshot("lookup_newer_empty").type("nord").press("Enter").screenshot("lookup_newer");
        EXPECT_EQ(shown(vis), "A1 B1");
        user.click("v_salva_layout").press("Down Enter");
    });

    EXPECT_EQ(code, "B1");
    EXPECT_EQ(rows("select record_standard, tipo_filtro from arc.vis where codice = 'TUB' and utn_codice = 'DEMO'"),
              QStringList{"no|completo"});
    EXPECT_EQ(rows("select * from arc.vis where codice = 'TUB' and utn_codice = 'VROX'"), shipped);
}

TEST_F(NewerLookup, DocumentTotalsShowAsAmounts) {
    insert("pvt", {{"progressivo", 7}, {"tipo_documento", "preventivo"}, {"cambio", 1}, {"importo_totale", 12851.6}});
    look_up<TVIS20>("PVTPRE", 7,
                    [&](TVIS20& vis) {
                        std::map<QString, QString> formats;
                        for (const grid::Column& column : vis.cx_griglia.arrangement().columns)
                            formats[column.field] = column.format;
                        EXPECT_EQ(formats["totale"], ",0.00;-,0.00;0.00");
                        EXPECT_EQ(formats["numero"], "");
                        user.press("Enter");
                    },
                    {.filtro_01 = "preventivo"});
}

TEST_F(NewerLookup, RowsAreReadOnceAndFilteredInTheGrid) {
    locations("", [&](TVIS20& vis) {
        int reads = 0;
        const Subscription counter = vis.query.after_open.subscribe([&] { ++reads; });
        user.press("Ctrl+G Tab").type("cella").press("F2");
        EXPECT_EQ(shown(vis), "B1 B2");
        user.press("Ctrl+F3 Ctrl+G").type("2").press("F3");
        EXPECT_EQ(shown(vis), "B2");
        user.press("F6");
        EXPECT_EQ(shown(vis), "A1 B1 B2");
        user.click("v_maiuscolo_minuscolo").fill("v_filtro", "nord").press("Enter");
        EXPECT_EQ(shown(vis), "A1");
        EXPECT_EQ(reads, 1);

        user.click("v_obsoleti").press("Esc");
        EXPECT_EQ(shown(vis), "A1 A2");
        user.press("Esc");
    });
}

TEST_F(NewerLookup, TheStartValueFiltersOrPositions) {
    const auto choose = [&](TVIS20&) { user.press("Enter"); };
    EXPECT_EQ(locations(Variant::List{"sud"}, choose), "B2");
    EXPECT_EQ(locations(Variant::List{"A1", "B1"}, [&](TVIS20&) { user.press("Esc Esc"); }), "B1");

    define("TUB", {{"tipo_filtro", "no filtro"}});
    EXPECT_EQ(locations("b", choose), "B1");
    EXPECT_EQ(locations("z", choose), "A1");
    locations("b", choose, {.multiselezione = true});
    EXPECT_EQ(chosen, QStringList{"B1"});
}

TEST_F(NewerLookup, CaptionsWithBlanksAndAFixedFilterThatBeginsWithAndWork) {
    define("TUB", {{"testo_sql", "select tub.codice \"Codice ubicazione\", tub.id \"id\" from tub where tub.codice"},
                   {"campi", "and tub.codice > 'B'"},
                   {"tipo_filtro", "no filtro"}});
    EXPECT_EQ(locations("", [&](TVIS20&) { user.press("Enter"); }), "B1");
}

TEST_F(NewerLookup, LayoutAndFilterComeBackAtTheNextOpening) {
    locations("", [&](TVIS20& vis) {
        user.click("v_carica_filtro").type("cella").press("Enter");
        vis.cx_griglia.rearrange([](grid::Arrangement& a) { a.sorting = {{"codice", true}}; });
        user.click("v_salva_filtro").press("Enter");
    });
    EXPECT_EQ(locations("",
                        [&](TVIS20& vis) {
                            user.click("v_carica_filtro");
                            EXPECT_EQ(shown(vis), "B2 B1");
                            user.press("Enter");
                        }),
              "B2");

    execute("update arc.vis set layout_dx = 'rotto' where codice = 'TUB'");
    EXPECT_EQ(locations("sud", [&](TVIS20&) { user.press("Enter"); }), "B2");
}

TEST_F(NewerLookup, TheSearchColumnMayBeRemovedButNotTheKey) {
    define(
        "TUB",
        {{"testo_sql",
          "select tub.descrizione \"descrizione\", tub.codice \"codice\", tub.id \"id\" from tub where lower(tub.descrizione)"}});
    const auto remove_first = [&](TSCEARC&) {
        user.control("ListBoxGriglia").set_focus();
        user.click("BtnGriglia").click("v_conferma");
    };
    locations("", [&](TVIS20& vis) {
        user.expect_message("con la query attiva").click("v_campi").press("F6");
        user.expect_form<TSCEARC>(remove_first).click("v_campi");
        user.expect_form<TSCEARC>(remove_first).expect_message("campo di ritorno: tub.codice").click("v_campi");
        EXPECT_EQ(shown(vis), "A1 A2 B1 B2");
        user.click("v_salva_layout").press("Esc");
    });
    EXPECT_EQ(own_definition("TUB")["testo_sql"],
              "select\r\ntub.codice \"codice\",\r\ntub.id \"id\"\r\nfrom tub\r\nwhere tub.codice");
}

TEST_F(NewerLookup, AnExportIsWrittenAndOpened) {
    QStringList opened;
    const ScopedValue opener(io::document_opener, [&](const QString& file) { opened << file; });
    locations("sud", [&](TVIS20& vis) {
        user.right_click(vis.cx_griglia).expect_file_dialog("").choose("[XLSX]");
        user.right_click(vis.cx_griglia).expect_file_dialog(home("a.xls")).choose("[XLS]");
        EXPECT_EQ(user.control<ui::StatusBar>("statusbar").text(), "scritto il file " + home("a.xls"));
        user.press("Enter");
    });
    EXPECT_EQ(opened, QStringList{home("a.xls")});
    EXPECT_EQ(workbook_rows(home("a.xls")).back(), "'B2'|'Cella sud'|'no'");
}

TEST_F(LookupTest, BothGridsSurviveRandomUse) {
    for (const char* window : {"TVISINH", "TVIS20INH"}) {
        const auto reopen = [&] {
            auto vis = ui::create_form_as<TVISBASE>(window);
            vis->databasename = &ARC.arcdit;
            vis->nomelookup = "ART";
            vis->lista_multiselezione = &chosen;
            sessione.risultato_lookup = "V";
            user.open(std::move(vis));
        };
        reopen();
        act_at_random(user, {.steps = 400,
                             .texts = {"v", "inox%vit", " ", "\\'"},
                             .keys = {"F2", "F3", "F4", "F6", "F7", "Ctrl+Right", "Ctrl+G", "Ctrl+Enter", "Ctrl+F9"},
                             .reopen = reopen});
        while (ui::Form* form = ui::active_form())
            ui::force_close(*form);
    }
}

} // namespace
} // namespace zt::test
