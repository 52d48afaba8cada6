#include "framework/GGRICARF.h"
#include "framework/GGRICBAR.h"
#include "tests/framework/program_fixture.h"

namespace zt::test {
namespace {

class CodeCheck : public ProgramTest {
protected:
    CodeCheck() {
        add_article(ARC.arcdit, "A1", {{"pezzi_confezione", 12}, {"codice_alternativo", "ALT"}});
        add_article(ARC.arcdit, "A2");
    }

    /// What the article field holds after `text` is typed in it and it is left.
    QString article_for(const QString& text) {
        user.fill("v_art_codice", text).press("Enter");
        return form.v_art_codice.text();
    }

    TPROVA& form = user.open<TPROVA>();
};

TEST_F(CodeCheck, ARefusedCodeOpensItsLookupAndKeepsTheFocus) {
    user.expect_message("codice inesistente");
    expect_lookup("TMA");
    user.enter("NO");
    EXPECT_EQ(user.focus(), "v_tma_codice");
    EXPECT_EQ(form.v_tma_descrizione.text(), "");

    user.expect_message("[deposito]");
    expect_lookup("TMA", "DEP");
    user.enter("");
    EXPECT_EQ(form.v_tma_codice.text(), "DEP");
    EXPECT_NE(form.v_tma_descrizione.text(), "");
}

TEST_F(CodeCheck, TheCheckOfThePanelBringsTheFocusBackToTheField) {
    user.press("Enter");
    form.v_tma_codice.set_text("NO");
    user.expect_message("codice inesistente");
    expect_lookup("TMA");
    user.click("v_conferma");
    EXPECT_EQ(user.focus(), "v_tma_codice");
    EXPECT_FALSE(form.query.is_open());
}

TEST_F(CodeCheck, AnObsoleteCodeOnlyWarns) {
    execute("update art set obsoleto = 'si' where codice = 'A2'");
    user.expect_message("l'articolo [A2] è stato dichiarato obsoleto");
    EXPECT_EQ(article_for("A2"), "A2");
    EXPECT_EQ(user.focus(), "v_lotto");
}

TEST_F(CodeCheck, ABarcodeGivesItsArticleAndQuantity) {
    insert("bar", "art_codice, codice_barre, quantita, pezzi_confezione",
           {{"A1", "800X", 6, "no"}, {"A1", "801", 6, "si"}, {"A1", "A2", 1, "no"}});
    set_company("case_barcode", "maiuscolo");

    EXPECT_EQ(article_for("800x"), "A1");
    EXPECT_EQ(form.barcode.quantita, 6);
    EXPECT_EQ(article_for("801"), "A1");
    EXPECT_EQ(form.barcode.quantita, 12);
    // An article's own code is never taken for another's barcode.
    EXPECT_EQ(article_for("A2"), "A2");
    EXPECT_FALSE(form.barcode.da_barcode);
}

TEST_F(CodeCheck, ASharedBarcodeIsChosenOrNotFound) {
    insert("bar", "art_codice, codice_barre", {{"A1", "800"}, {"A2", "800"}});
    user.expect_form<TRICBAR>([&](TRICBAR&) { user.screenshot("ricbar").press("Down Enter"); });
    EXPECT_EQ(article_for("800"), "A2");

    user.expect_form<TRICBAR>([&](TRICBAR&) { user.press("Esc"); }).expect_message("codice inesistente");
    expect_lookup("ART");
    EXPECT_EQ(article_for("800"), "800");
}

TEST_F(CodeCheck, TheOtherKeysOfAnArticleCountWhenTheCompanyWantsThem) {
    add_supplier(ARC.arcdit, "F1");
    add_article(ARC.arcdit, "000000042");
    const qint64 arf = insert("arf", {{"frn_codice", "F1"}, {"art_codice", "A2"}, {"codice_articolo_fornitore", "X"}});
    insert("arfart", {{"id_arf", arf}, {"codice_articolo_fornitore", "X-BIS"}});
    insert("lot", {{"art_codice", "A2"}, {"lotto", "SN7"}});
    execute("update art set codice_barre_peso = 'singolo', frn_codice = '', codice_barre_inizio_codice = 1,"
            " codice_barre_caratteri_codice = 7, codice_barre_inizio_peso = 8, codice_barre_caratteri_peso = 5,"
            " codice_barre_divisore = 1000 where codice = 'A1'");
    insert("bar", {{"art_codice", "A1"}, {"codice_barre", "2012345"}});

    const struct {
        const char *setting, *typed, *article;
    } cases[] = {{"ricerca_articolo_codice_fornito", "X-BIS", "A2"},
                 {"ricerca_articolo_numero_serie", "SN7", "A2"},
                 {"ricerca_articolo_codice_altern", "ALT", "A1"},
                 {"codice_articolo_numerico", "42", "000000042"},
                 {"codice_barre_peso", "2012345012507", "A1"}};
    for (const auto& [setting, typed, article] : cases) {
        SCOPED_TRACE(setting);
        set_company(setting, "no");
        user.expect_message("codice inesistente");
        expect_lookup("ART");
        EXPECT_EQ(article_for(typed), typed);
        set_company(setting, "si");
        EXPECT_EQ(article_for(typed), article);
    }
    EXPECT_EQ(form.barcode.peso, 1.25);
}

TEST_F(CodeCheck, ACodeOfTwoSuppliersIsChosenUnlessTheSupplierIsKnown) {
    add_supplier(ARC.arcdit, "F1");
    add_supplier(ARC.arcdit, "F2");
    insert("arf", "frn_codice, art_codice, codice_articolo_fornitore", {{"F1", "A1", "X"}, {"F2", "A2", "X"}});
    set_user("risoluzione_menu", "125%");

    ASSERT_TRUE(cerca_codice_articolo("fornitore", "X", "F1"));
    EXPECT_EQ(ARC.query_record_ditta["art_codice"], "A1");

    user.expect_message("sono stati trovati 2 codici fornitore").expect_form<TRICARF>([&](TRICARF& choice) {
        EXPECT_EQ(choice.v_lista.column_width(0), 100);
        user.screenshot("ricarf").press("Down Enter");
    });
    ASSERT_TRUE(cerca_codice_articolo("fornitore", "X"));
    EXPECT_EQ(ARC.query_record_ditta.record_count(), 1);
    EXPECT_EQ(ARC.query_record_ditta["art_codice"], "A2");

    user.expect_message("sono stati trovati").expect_form<TRICARF>([&](TRICARF&) { user.press("Esc"); });
    EXPECT_FALSE(cerca_codice_articolo("fornitore", "X"));
    EXPECT_TRUE(ARC.query_record_ditta.empty());
}

TEST_F(CodeCheck, ANewLotPassesAndADescriptionBecomesItsLot) {
    insert("lot", {{"art_codice", "A1"}, {"lotto", "L1"}, {"descrizione", "marzo"}});
    article_for("A1");
    user.enter("NUOVO");
    EXPECT_EQ(user.focus(), "v_quantita");
    user.fill("v_lotto", "marzo").press("Enter");
    EXPECT_EQ(form.v_lotto.text(), "L1");
}

} // namespace
} // namespace zt::test
