#include "forms/GGVISGRIDOC.h"
#include "forms/details/GGCARLTM.h"
#include "framework/GGIMPALF.h"
#include "tests/document_forms/document_form.h"
#include "tests/kit/user/random_user.h"

#include <QWidget>

namespace zt::test {

/// Stand for the print program and the query program, and note what they were handed.
class TSTACARICHI : public TBASE {};
class TESEQUERY : public TBASE {};
ZT_REGISTER_FORM(TSTACARICHI);
ZT_REGISTER_FORM(TESEQUERY);

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Documents = DocumentTest;

const QString all_rows = "select riga, art_codice, quantita from mmr order by progressivo, riga";

TEST_F(Documents, AreEnteredChangedAndDeletedFromTheKeyboard) {
    auto& form = user.open<TGESCARICHI>();
    user.press("Enter").enter("77");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    user.press("Enter").enter("A").enter("5").press("Ins").enter("B").type("3").screenshot("document");
    user.press("Ctrl+Enter");
    EXPECT_THAT(rows(all_rows), ElementsAre("10|A|5", "20|B|3"));
    EXPECT_EQ(user.text("v_totale"), "8");

    user.press("Up Tab").enter("B").press("Esc");
    EXPECT_EQ(user.text("v_art_descrizione"), "A");
    user.press("Tab Tab").enter("6").press("Down Tab");
    user.expect_message("progressivo: 1    riga: 20").press("Ctrl+Del");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    EXPECT_THAT(rows(all_rows), ElementsAre("10|A|6"));
    EXPECT_EQ(user.text("v_totale"), "6");

    user.expect_message("non è possibile chiudere").close_window();
    user.click("v_bottone_testata").expect_message("[1]").press("Ctrl+Del");
    EXPECT_EQ(user.focus(), "v_progressivo");
    EXPECT_EQ(count("mmt") + count("mmr"), 0);
    EXPECT_THAT(form.hooks, ElementsAre("added 10", "added 20", "changed 10", "deleted 20", "deleted 10"));
}

TEST_F(Documents, NumberNewRowsByTheirStep) {
    struct Case {
        std::vector<int> rows;
        const char* keys;
        /// The new row's number, or the refusal.
        Variant outcome;
    };
    const Case cases[] = {{{10, 20, 25}, "Ins", 30},
                          {{10, 20}, "Down Ctrl+Ins", 15},
                          {{15, 20}, "Down Ctrl+Ins", 19},
                          {{15, 19, 20}, "Down Down Ctrl+Ins", "il numero riga precedente esiste già"},
                          {{23}, "Ctrl+Ins", 22},
                          {{1}, "Ctrl+Ins", "il numero riga precedente esiste già"},
                          {{}, "Ctrl+Ins", "non ci sono righe prima"},
                          {{20}, "Alt+Ins", 21},
                          {{20, 21}, "Alt+Ins", "il numero riga successivo esiste già"},
                          {{99'995}, "Ins", "maggiore di 99.999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome.text().toStdString());
        auto& form = open_rows(add_document(c.rows));
        form.cancella_senza_righe = false;
        if (c.outcome.is_text()) {
            user.expect_message(c.outcome.text()).press(c.keys);
        } else {
            user.press(c.keys).enter("B").enter("1");
            EXPECT_THAT(form.hooks, ElementsAre("added " + c.outcome.text()));
        }
        EXPECT_EQ(user.focus(), "v_griglia_righe");
        user.press("Esc Esc");
        EXPECT_FALSE(form.is_open());
    }
}

TEST_F(Documents, KeepARefusedRowInEditAndStoreOneMendedInTheLookup) {
    auto& form = open_rows(add_document({}));
    user.press("Ins").enter("ZZ").expect_message("ZZ").expect_form("TVISINH", [&] { user.close_window(); }).enter("2");
    EXPECT_EQ(user.focus(), "v_art_codice");
    EXPECT_EQ(count("mmr"), 0);

    user.expect_message("ZZ").expect_form("TVISINH", [&] {
        sessione.risultato_lookup = "B";
        user.close_window();
    });
    user.click("tool_f8");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    EXPECT_THAT(rows(all_rows), ElementsAre("10|B|2"));

    form.after_row = [] { throw Abort{}; };
    user.press("Ins").enter("A").enter("1");
    form.after_row = {};
    user.enter("3");
    EXPECT_THAT(form.hooks, ElementsAre("added 10", "added 20", "changed 20"));
}

TEST_F(Documents, LeadANewRowThroughItsPages) {
    auto& form = open_rows(add_document({}));
    auto& page = form.add<ui::Page>("note", {.pages = user.control<ui::Pages>("tab_control_righe"), .caption = "note"});
    page.set_layout(form.add<trzdbedit_zt>("v_nota", {.data = {form.tabella_righe, "descrizione"}}));
    user.press("Ins").enter("A").enter("1").enter("fragile");
    user.press("Ins").enter("B").press("Ctrl+Enter");
    EXPECT_THAT(rows("select art_codice, descrizione from mmr order by riga"), ElementsAre("A|fragile", "B|"));
}

TEST_F(Documents, LeftWithoutRowsAreOfferedForDeletionUnlessAnotherUserHoldsThem) {
    set_company("avviso_documento_in_modifica", "si");
    open_rows(add_document({}));
    insert("dcm", "tabella, progressivo, utente_modifica", {{"mmt", 1, "U1"}, {"mmt", 1, "U2"}, {"mmt", 1, "U2"}});
    user.press("Esc").expect_message("in gestione da 2 utenti").press("Tab");
    execute("delete from dcm where utente_modifica <> 'DEMO'");
    user.expect_message("il documento è senza righe", ui::Answer::no).press("Esc");
    EXPECT_EQ(count("mmt"), 1);
    user.press("Tab").expect_message("il documento è senza righe").click("v_bottone_progressivo");
    EXPECT_EQ(count("mmt"), 0);

    user.press("Ins");
    EXPECT_THAT(rows("select progressivo, utente_modifica from dcm"), ElementsAre("2|DEMO"));
    user.press("Esc");
    EXPECT_EQ(count("dcm") + count("mmt"), 0);
}

TEST_F(Documents, HeldByOneUserRefuseAnotherWhileTheFirstEntersLots) {
    set_company("avviso_documento_in_modifica", "si");
    set_company("pswd_documento_in_modifica", "segreta");
    set_company("chiusura_automatica_lotti", "si");
    const int progressivo = add_document({10});
    act_as("U1");
    auto& first = open_rows(progressivo);

    {
        const ScopedValue other_user(sessione.utente_corrente, "U2");
        user.open<TGESCARICHI>();
        user.type("1").expect_message("il documento è in gestione dall'utente: U1");
        user.expect_form<TIMPALF>([&](TIMPALF&) { user.enter("sbagliata"); }).expect_message("password errata");
        user.press("Tab");
        EXPECT_EQ(user.focus(), "v_progressivo");
        EXPECT_THAT(rows("select utente_modifica from dcm"), ElementsAre("U1"));

        user.expect_message("U1").expect_form<TIMPALF>([&](TIMPALF&) { user.enter("segreta"); }).press("Tab");
        EXPECT_EQ(user.focus(), "v_numero");
        EXPECT_EQ(count("dcm"), 2);
        user.press("Esc Esc");
    }

    first.after_row = [&] {
        apri_lotti_riga({"movimenti magazzino", progressivo, 20}, {.art_codice = "A",
                                                                   .tma_codice = "SEDE",
                                                                   .esistenza = "incrementa",
                                                                   .data_registrazione = today(),
                                                                   .quantita = 12});
    };
    user.expect_form<TCARLTM>([&](TCARLTM&) {
        user.press("Ins").enter("L1");
        EXPECT_EQ(user.text("v_quantita"), "12");
        user.enter("7").press("Enter Ins").enter("L2");
        EXPECT_EQ(user.text("v_quantita"), "5");
        user.press("F11");
    });
    user.press("Ins").enter("A").enter("12").press("Esc");
    EXPECT_THAT(rows("select lotto, quantita from ltm order by id"), ElementsAre("L1|7", "L2|5"));
    EXPECT_EQ(user.focus(), "v_progressivo");
    EXPECT_EQ(count("dcm"), 0);
}

TEST_F(Documents, RefuseRowChangesInTheHistoryArchiveAndToAReadOnlyUser) {
    const int progressivo = add_document({10});
    {
        const ScopedValue history(sessione.storico, true);
        open_rows(progressivo);
        user.press("Tab").expect_message("variazioni nell'esercizio storico").type("B");
        user.expect_message("riga: 10").expect_message("cancellazioni nell'esercizio storico").press("Ctrl+Del Esc");
        user.expect_message("inserimenti nell'esercizio storico").press("Ins");
        EXPECT_EQ(user.focus(), "v_progressivo");
        user.press("Esc");
    }
    insert("arc.abr", {{"prg_codice", "GESCARICHI"}, {"utn_codice", "DEMO"}});
    open_rows(progressivo);
    user.press("Ins");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    user.press("Tab").type("B").press("Ctrl+Del Ctrl+Enter");
    EXPECT_THAT(rows(all_rows), ElementsAre("10|A|1"));
}

TEST_F(Documents, OpenWhereTheCallerAsks) {
    add_document({10});
    const int second = add_document({10, 20, 30});
    auto passed = ui::create<TGESCARICHI>();
    passed->codice = second;
    sessione.valori_passati[29] = 20;
    auto& form = user.open(std::move(passed));
    user.press("Tab Ctrl+Enter");
    EXPECT_EQ(form.tabella_righe["riga"], 20);
    user.press("Esc Esc");

    for (const auto& [mode, number] : {std::pair{"modifica", "2"}, {"inserimento", "3"}}) {
        sessione.valori_passati[30] = second;
        sessione.valori_passati[31] = mode;
        user.open<TGESCARICHI>();
        EXPECT_EQ(user.focus(), "v_numero");
        EXPECT_EQ(user.text("v_progressivo"), number);
        user.press("Esc Esc");
    }

    sessione.progressivo_gesven = "1";
    user.open<TGESCARICHI>();
    user.type("2").press("Tab");
    EXPECT_EQ(user.focus(), "v_progressivo");
    EXPECT_EQ(user.text("v_progressivo"), "1");
}

TEST_F(Documents, AreCopiedWholeOrNotAtAll) {
    auto& form = open_rows(add_document({10, 25}));
    execute("update mmt set documento_origine = 'ddt ven', doc_progressivo_origine = 9");
    user.press("Esc Tab");
    form.after_row = [] { throw Abort{}; };
    user.expect_message("confermi la duplicazione").press("F7");
    EXPECT_EQ(count("mmt"), 1);
    EXPECT_EQ(user.text("v_progressivo"), "1");

    form.after_row = {};
    user.press("Tab Ctrl+Enter").expect_message("confermi la duplicazione").press("F7");
    EXPECT_EQ(user.focus(), "v_numero");
    EXPECT_THAT(rows("select progressivo, totale_quantita, documento_origine from mmt order by 1"),
                ElementsAre("1|2|ddt ven", "3|2|"));
    EXPECT_EQ(form.tabella_righe.record_count(), 2);
    EXPECT_EQ(value("select esistenza from mag where art_codice = 'A'"), 4);
}

TEST_F(Documents, ChosenWithThePrintKeyArePrintedUnderAMarker) {
    set_company("avviso_documento_in_modifica", "si");
    set_user("bottone_documenti", "si");
    add_document({10});
    user.open<TGESCARICHI>();
    user.screenshot("document_button").expect_form("TVISINH", [&] { user.press("Ctrl+F1"); });
    user.expect_form<TSTACARICHI>([&](TSTACARICHI& print) {
        EXPECT_EQ(print.codice, 1);
        EXPECT_EQ(count("dcm"), 1);
        user.close_window();
    });
    user.press("F2");
    EXPECT_EQ(user.focus(), "v_bottone_nuovo");
    EXPECT_EQ(count("dcm"), 0);

    user.press("Tab Ctrl+F1");
    EXPECT_EQ(count("dcm"), 1);
}

TEST_F(Documents, ShowTheInstallationsOwnColumnsAndSortByThem) {
    insert("arc.pgp", {{"prg_codice", "GESCARICHI"},
                       {"colonna_righe_extra_01", "art.descrizione1"},
                       {"query_righe_campi", R"(100 - mmr.riga "il resto", art.tum_codice "um")"},
                       {"query_righe_campo_01", "resto"},
                       {"query_righe_join", "inner join art on art.codice = mmr.art_codice"},
                       {"colonna_righe_invisibile_02", "tma_codice"}});
    auto& form = open_rows(add_document({10, 20}));
    auto& grid = form.v_griglia_righe;
    EXPECT_FALSE(grid.column(3).visible);
    EXPECT_EQ(grid.cell_text(0, 4), "A");
    EXPECT_EQ(grid.column(5).title + '|' + grid.column(6).title, "resto|um");

    user.click_title(grid, 5);
    EXPECT_EQ(grid.cell_text(0, 0), "20");
    EXPECT_EQ(form.tabella_righe["riga"], 10);
    user.press("Ins").enter("B").enter("4");
    EXPECT_EQ(grid.cell_text(0, 4), "B");

    user.expect_form<TESEQUERY>([&](TESEQUERY& query) {
        EXPECT_EQ(query.codice, Variant(Variant::List{"RIGHE", "GESCARICHI_QUERY", form.tabella_righe.sql(), "1"}));
        user.close_window();
    });
    user.right_click(grid).choose("GESQUERY");
    user.expect_form<TVISGRIDOC>([&](TVISGRIDOC&) { user.screenshot("full_screen_grid").press("Ctrl+End Esc"); });
    user.right_click(grid).choose("pieno video");
}

TEST_F(Documents, GiveTheGridTheRoomOfTheHeaderOnRequest) {
    auto& grid = open_rows(add_document({10})).v_griglia_righe;
    const auto height = [&] {
        user.screenshot("document_grid");
        return grid.widget().height();
    };
    const int usual = height();
    user.click("tool_altezza_righe");
    const int enlarged = height();
    EXPECT_GT(enlarged, usual);
    user.screenshot("document_enlarged").press("Ctrl+Alt+Shift+G");
    EXPECT_GT(height(), enlarged);
    user.press("Esc");
    EXPECT_EQ(user.focus(), "v_progressivo");
    EXPECT_EQ(height(), usual);
}

TEST_F(Documents, StayConsistentUnderRandomInput) {
    set_company("avviso_documento_in_modifica", "si");
    add_document({10, 20});
    for (const unsigned seed : {1U, 2U, 3U})
        act_at_random(user, {.seed = seed,
                             .steps = 250,
                             .texts = {"A", "B", "1", "2"},
                             .keys = {"Ins", "Ins", "Ctrl+Ins", "Alt+Ins", "Ctrl+Enter", "Ctrl+Enter", "Ctrl+Del", "F7",
                                      "Ctrl+Alt+Shift+G"},
                             .avoid = {"tool_invio_messaggio", "Excel"},
                             .reopen = [&] { user.open<TGESCARICHI>(); },
                             .invariant =
                                 [&] {
                                     EXPECT_THAT(rows("select progressivo from mmt where totale_quantita <> (select "
                                                      "coalesce(sum(quantita), 0) from mmr where progressivo = "
                                                      "mmt.progressivo) or progressivo = 0"),
                                                 IsEmpty());
                                     if (user.focus() == "v_progressivo") {
                                         EXPECT_EQ(count("dcm"), 0);
                                     }
                                 }});
}

} // namespace
} // namespace zt::test
