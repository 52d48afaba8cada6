#include "selection/GGSELCLI.h"
#include "selection/ZZSELEZIONE.h"
#include "selection/filtri.h"
#include "tests/kit/installed/rows.h"
#include "tests/selection/selection_test.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class CustomerDialog : public SelectionTest {
protected:
    CustomerDialog() {
        set_company("nuovo_vis", "no");
        set_user("filtro_visarc_iniziale", "no");
        execute("delete from tna");
        insert("tna", "codice, descrizione", {{"DE", "Germania"}, {"FR", "Francia"}, {"IT", "Italia"}});
    }
};

TEST_F(CustomerDialog, AListModeShowsTheListOverTheFromCodeAndOpensTheRange) {
    auto& dialog = user.open<TSELCLI>();
    EXPECT_TRUE(dialog.caption().endsWith(" SELCLI [DEMO/" + sessione.esercizio_corrente + "] : Selezione clienti"));
    EXPECT_FALSE(shown("v_esci"));
    user.fill("v_selezione_cli_tna_codice", "in elenco");
    EXPECT_TRUE(shown("v_cli_tna_codice_lista"));
    EXPECT_FALSE(enabled("v_da_cli_tna_codice"));
    EXPECT_FALSE(enabled("v_a_cli_tna_codice"));
    user.control<trzedit_zt>("v_da_cli_tna_codice").set_text("IT");
    user.press("Tab");
    EXPECT_EQ(user.text("v_da_cli_tna_codice"), "");
    EXPECT_EQ(user.text("v_a_cli_tna_codice"), "zzzz");
    EXPECT_EQ(user.focus(), "v_cli_tna_codice_lista");

    choose_with_ins({"IT", "DE"});
    EXPECT_THAT(items("v_cli_tna_codice_lista"), ElementsAre("DE", "IT"));
    EXPECT_EQ(user.text("v_cli_tna_codice_lista"), "DE");
    choose_with_ins({"IT", "FR"});
    EXPECT_THAT(items("v_cli_tna_codice_lista"), ElementsAre("DE", "FR", "IT"));
    user.press("Del");
    EXPECT_THAT(items("v_cli_tna_codice_lista"), ElementsAre("FR", "IT"));

    // Back to a range: leaving the combo drops the list.
    user.fill("v_selezione_cli_tna_codice", "incluso in");
    EXPECT_FALSE(shown("v_cli_tna_codice_lista"));
    EXPECT_TRUE(enabled("v_da_cli_tna_codice"));
    EXPECT_TRUE(shown("v_da_cli_tna_codice"));
    user.press("Tab");
    EXPECT_TRUE(items("v_cli_tna_codice_lista").isEmpty());
    EXPECT_EQ(user.text("v_a_cli_tna_codice"), "zzzz");
}

TEST_F(CustomerDialog, ContieneUsesTheFromCodeAlone) {
    user.open<TSELCLI>();
    user.fill("v_selezione_cli_tag_codice", "contiene");
    EXPECT_TRUE(enabled("v_da_cli_tag_codice"));
    EXPECT_FALSE(enabled("v_a_cli_tag_codice"));
    user.control<trzedit_zt>("v_a_cli_tag_codice").set_text("B9");
    user.press("Tab").type("A").press("Tab");
    EXPECT_EQ(user.text("v_da_cli_tag_codice"), "A");
    EXPECT_EQ(user.text("v_a_cli_tag_codice"), "");
}

TEST_F(CustomerDialog, TheToCodeTakesTheFromCodeOrTheOpenBound) {
    user.open<TSELCLI>();
    user.click("v_da_cli_tzo_codice").type("N1").press("Tab");
    EXPECT_EQ(user.focus(), "v_a_cli_tzo_codice");
    EXPECT_EQ(user.text("v_a_cli_tzo_codice"), "N1");
    user.press("Del Tab");
    EXPECT_EQ(user.text("v_a_cli_tzo_codice"), "zzzz");

    // Blanks count as empty; the description's run is 30 long in an edit of 40.
    user.control<trzedit_zt>("v_a_cli_descrizione").set_text("   ");
    user.click("v_da_cli_descrizione").type("Rossi").press("Tab");
    EXPECT_EQ(user.text("v_a_cli_descrizione"), "Rossi");
    user.press("Del Tab");
    EXPECT_EQ(user.text("v_a_cli_descrizione"), QString(30, 'z'));
}

TEST_F(CustomerDialog, NumericCodesAreFilledWithZeros) {
    set_company("codice_nom_numerico", "si");
    user.open<TSELCLI>();
    user.click("v_da_cli_codice").type("42").press("Tab");
    EXPECT_EQ(user.text("v_da_cli_codice"), "00000042");
    user.press("Del").type("123456789").press("Tab");
    EXPECT_EQ(user.text("v_a_cli_codice"), "12345678");
    user.click("v_da_cli_gen_codice").type("7").press("Tab");
    EXPECT_EQ(user.text("v_da_cli_gen_codice"), "7");
    user.fill("v_a_cli_codice", "").press("Tab");
    EXPECT_EQ(user.text("v_a_cli_codice"), "zzzzzzzz");

    set_company("codice_nom_numerico", "no");
    user.fill("v_da_cli_codice", "42").press("Tab");
    EXPECT_EQ(user.text("v_da_cli_codice"), "42");
}

TEST_F(CustomerDialog, EscCompletesTheRangesAndTheCallerStillReadsThem) {
    auto& dialog = user.open<TSELCLI>();
    user.click("v_da_cli_tag_codice").type("A1");
    user.press("Esc");
    EXPECT_FALSE(dialog.is_open());
    const selezione_archivio read = read_back(dialog);
    EXPECT_TRUE(read.tasto_escape);
    EXPECT_EQ(read.campo("cli_tag_codice"), (criteri_selezione{"incluso in", "A1", "zzzz", {}}));
    EXPECT_EQ(read.campo("cli_codice").a, "zzzzzzzz");
    EXPECT_EQ(read.campo("cli_descrizione").a, QString(30, 'z'));
}

TEST_F(CustomerDialog, ConfermaLowersTheEscapeFlag) {
    auto& dialog = user.open<TSELCLI>();
    user.click("v_escludi_obsoleti").click("v_conferma");
    EXPECT_FALSE(dialog.is_open());
    const selezione_archivio read = read_back(dialog);
    EXPECT_FALSE(read.tasto_escape);
    EXPECT_TRUE(read.escludi_obsoleti());
    EXPECT_EQ(read.campo("cli_tcg_codice").a, "zzzz");
}

TEST_F(CustomerDialog, TheSelectionPreFillsTheDialogAndReadsItBackAfterEsc) {
    selezione_archivio held;
    held["cli_tna_codice"] = {.modo = "in elenco", .da = "", .a = "zzzz", .lista = {"IT", "DE"}};
    held["cli_tag_codice"] = {.modo = "non è un modo", .da = "A1", .a = "B9"};
    held.spunte["escludi_obsoleti"] = true;
    user.expect_form<TSELCLI>([&](TSELCLI&) {
        EXPECT_TRUE(shown("v_cli_tna_codice_lista"));
        EXPECT_FALSE(shown("v_da_cli_tna_codice"));
        EXPECT_EQ(user.text("v_cli_tna_codice_lista"), "DE");
        EXPECT_EQ(user.text("v_selezione_cli_codice"), "incluso in");
        // An unknown mode shows no item, and the field behaves as in "contiene".
        EXPECT_EQ(user.text("v_selezione_cli_tag_codice"), "");
        EXPECT_FALSE(enabled("v_a_cli_tag_codice"));
        EXPECT_TRUE(user.control<ui::CheckBox>("v_escludi_obsoleti").checked());
        user.press("Esc");
    });
    selezione_clienti(held);
    EXPECT_TRUE(held.tasto_escape);
    EXPECT_TRUE(held.eseguito);
    EXPECT_TRUE(held.escludi_obsoleti());
    EXPECT_EQ(held.campo("cli_tna_codice"), (criteri_selezione{"in elenco", "", "zzzz", {"DE", "IT"}}));
    EXPECT_EQ(held.campo("cli_tag_codice"), (criteri_selezione{"", "A1", "B9", {}}));
    EXPECT_EQ(held.campo("cli_tzo_codice"), (criteri_selezione{"incluso in", "", "zzzz", {}}));
}

TEST_F(CustomerDialog, ARangeOfNumericCodesAndAListOfNationsSelectTheCustomersOfThePrint) {
    set_company("codice_nom_numerico", "si");
    for (const auto& [code, nation, obsolete] :
         std::vector<std::tuple<QString, QString, QString>>{{"00000010", "IT", "no"},
                                                            {"00000020", "IT", "no"},
                                                            {"00000030", "DE", "no"},
                                                            {"00000040", "IT", "si"},
                                                            {"00000050", "IT", "no"}}) {
        add_name(ARC.arcdit, code, {{"tna_codice", nation}});
        add_customer(ARC.arcdit, code, {{"obsoleto", obsolete}});
    }
    selezione_archivio held;
    user.expect_form<TSELCLI>([&](TSELCLI&) {
        user.click("v_da_cli_codice").type("10").press("Tab").type("40").press("Tab");
        user.fill("v_selezione_cli_tna_codice", "in elenco").press("Tab");
        choose_with_ins({"IT"});
        user.click("v_escludi_obsoleti").click("v_conferma");
    });
    selezione_clienti(held);
    EXPECT_FALSE(held.tasto_escape);
    EXPECT_TRUE(held.escludi_obsoleti());
    EXPECT_EQ(held.campo("cli_codice"), (criteri_selezione{"incluso in", "00000010", "00000040", {}}));
    EXPECT_EQ(held.campo("cli_tna_codice"), (criteri_selezione{"in elenco", "", "zzzz", {"IT"}}));
    EXPECT_EQ(held.campo("cli_tcg_codice"), (criteri_selezione{"incluso in", "", "zzzz", {}}));

    TMyQuery_zt customers(ARC.arcdit, "select cli.codice from cli\nwhere 1=1");
    filtro_clienti(customers, held);
    customers.add_sql("order by cli.codice");
    customers.open();
    QStringList chosen;
    for (const auto& row : customers)
        chosen << row["codice"].text();
    EXPECT_THAT(chosen, ElementsAre("00000010", "00000020"));
    EXPECT_EQ(sessione.filtri.testo_filtro_clienti,
              "(cli.codice between '00000010' and '00000040')and ((cli.tna_codice = 'IT'))and cli.obsoleto = 'no'");
}

TEST_F(CustomerDialog, AFixedCodeAsksNothingAndOpensEveryOtherField) {
    selezione_archivio held;
    held["cli_tna_codice"] = {.modo = "in elenco", .lista = {"IT"}};
    held.spunte["escludi_obsoleti"] = true;
    held.tasto_escape = true;
    selezione_clienti(held, "C1");
    EXPECT_EQ(held.campo("cli_codice"), (criteri_selezione{"incluso in", "C1", "C1", {}}));
    EXPECT_EQ(held.campo("cli_tna_codice"), (criteri_selezione{"incluso in", "", "zzzz", {}}));
    EXPECT_EQ(held.campo("cli_gen_codice").a, "zzzzzzzz");
    EXPECT_EQ(held.campo("cli_descrizione").a, QString(30, 'z'));
    EXPECT_FALSE(held.tasto_escape);
    EXPECT_FALSE(held.escludi_obsoleti());
    EXPECT_TRUE(held.eseguito);

    // The extra dialog follows when the company asks for it, and its conditions are kept for the filter.
    set_company("selcli_filtro_extra", "si");
    filtro_extra.clienti = "and vecchie condizioni";
    user.expect_form<TSELCLI01>([&](TSELCLI01& extra) {
        EXPECT_TRUE(extra.filtro_extra.isEmpty());
        extra.filtro_extra = "and cli.tsc_codice = 'A'";
        user.click("v_conferma");
    });
    selezione_clienti(held, "C1");
    EXPECT_EQ(filtro_extra.clienti, "and cli.tsc_codice = 'A'");
    filtro_extra = {};
}

} // namespace
} // namespace zt::test
