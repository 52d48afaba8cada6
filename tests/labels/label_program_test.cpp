#include "core/blocchi.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/labels/fixture.h"
#include "warehouse/GGETIART.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LabelProgram : public LabelTest {
protected:
    explicit LabelProgram(CompanyOptions options = {}) : LabelTest(options) {
        set_company("colonne_etichette", 3);
        set_company("etichetta_extra", "no");
        set_company("richiesta_filtri", "no");
    }

    TETIART& open() { return user.open<TETIART>(); }

    /// Prints on paper; `during` answers what the run asks after the print dialog.
    void print(const std::function<void()>& during = [] {}) {
        user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); });
        during();
        user.click("v_stampa").click("v_conferma");
    }

    /// The typed rows: article and number of labels.
    void type_rows(std::initializer_list<std::pair<const char*, const char*>> rows) {
        int row = 0;
        for (const auto& [article, count] : rows) {
            const QString nn = QString("%1").arg(++row, 2, 10, QChar('0'));
            user.fill("v_art_codice_" + nn, article).fill("v_numero_" + nn, count);
        }
    }

    static QStringList places() { return labels("codice, codice_01, codice_02, codice_03"); }
};

TEST_F(LabelProgram, TypedRowsStartWhereTheSheetIsFreeAndTheExtraLabelRepeatsTheFirst) {
    add_priced("A", 10);
    add_priced("B", 5);
    set_company("etichetta_extra", "si");
    open();
    EXPECT_TRUE(user.control<trzcombobox_zt>("v_ordinamento").read_only()) << "three columns print as written";
    user.fill("v_riga_inizio", "3").fill("v_colonna_inizio", "2");
    type_rows({{"A", "1"}, {"B", "1"}});
    user.screenshot("etiart");
    print();
    EXPECT_THAT(places(), ElementsAre("1|||", "2|||", "3||A|B", "4|A||"));
    ASSERT_EQ(tray.jobs.size(), 1U);

    // Beyond the columns the start comes down to the last one; a single-label article gets one label by itself.
    execute("update art set etichetta_singola = 'si' where codice = 'B'");
    set_company("etichetta_extra", "no");
    auto& form = open();
    user.fill("v_colonne", "2").fill("v_colonna_inizio", "3").fill("v_art_codice_01", "A").fill("v_numero_01", "3");
    user.fill("v_art_codice_02", "B").press("Tab");
    EXPECT_EQ(user.text("v_colonna_inizio"), "2");
    EXPECT_EQ(user.text("v_numero_02"), "1");
    print();
    EXPECT_THAT(places(), ElementsAre("1||A|", "2|A|A|", "3|B||"));
    EXPECT_TRUE(form.is_open());
}

TEST_F(LabelProgram, AnArticlesOwnModelPrintsItAloneAndTheListFollowsThePriceList) {
    add_priced("A", 10, {{"template_etichette", "PICCOLE.RTM"}});
    add_priced("B", 5);
    const QString folder = io::join_path(io::home(), "report");
    io::copy_file(io::join_path(folder, "ETIART_STANDARD.RTM"), io::join_path(folder, "ETIART_PICCOLE.RTM"));
    open();
    user.fill("v_tlv_codice", "LORD").press("Tab");
    EXPECT_TRUE(user.control<ui::CheckBox>("v_con_iva").checked());
    EXPECT_EQ(user.text("v_tlv_descrizione"), "lordo");
    user.fill("v_tlv_codice", "NET").press("Tab");
    EXPECT_FALSE(user.control<ui::CheckBox>("v_con_iva").checked());
    // The user's own choice stands until the list changes.
    user.click("v_con_iva").fill("v_tlv_codice", "NET").press("Tab");
    EXPECT_TRUE(user.control<ui::CheckBox>("v_con_iva").checked());
    type_rows({{"A", "1"}});
    print();
    EXPECT_EQ(user.text("v_modello"), "PICCOLE.RTM");
}

TEST_F(LabelProgram, TheStockOfTheOwnedWarehousesGivesItsWholePieces) {
    insert("tma", {{"codice", "TERZ"}, {"descrizione", "conto terzi"}, {"proprieta", "no"}});
    const std::pair<const char*, std::vector<std::pair<const char*, double>>> stock[] = {
        {"G1", {{"SEDE", -3}}},
        {"G2", {}},
        {"G3", {{"SEDE", 2}, {"DEP", 0.7}}},
        {"G4", {{"TERZ", 5}}},
    };
    for (const auto& [article, warehouses] : stock) {
        add_priced(article, 1);
        for (const auto& [warehouse, quantity] : warehouses)
            insert("mag", {{"art_codice", article}, {"tma_codice", warehouse}, {"esistenza", quantity}});
    }
    insert("arc_ordinamento.etiartmo", {{"utn_codice", "DEMO"}, {"codice", "VECCHIO"}, {"etichette", 9}});
    open();
    user.fill("v_selezione", "giacenza deposito");
    EXPECT_TRUE(user.control("v_seltma").enabled());
    EXPECT_TRUE(user.control<trzedit_zt>("v_art_codice_01").read_only());
    print();
    EXPECT_THAT(rows("select codice, quantita, etichette from arc_ordinamento.etiartmo where utn_codice = 'DEMO' "
                     "order by riga"),
                ElementsAre("G1|0|0", "G2|0|0", "G3|2,7|2", "G4|0|0"));
    EXPECT_THAT(places(), ElementsAre("1|G3|G3|"));

    // A warehouse handed over counts alone.
    open().tma_codice_passato = "SEDE";
    user.fill("v_selezione", "giacenza deposito");
    print();
    EXPECT_THAT(rows("select codice, quantita, etichette from arc_ordinamento.etiartmo where utn_codice = 'DEMO' "
                     "order by riga"),
                ElementsAre("G1|0|0", "G2|0|0", "G3|2|2", "G4|0|0"));
}

TEST_F(LabelProgram, EveryArticleOfTheSelectionGetsOneLabel) {
    for (const char* code : {"S1", "S2", "S3"})
        add_priced(code, 1);
    execute("update art set obsoleto = 'si' where codice = 'S2'");
    open();
    user.fill("v_selezione", "automatica");
    EXPECT_TRUE(user.control("v_selart").enabled());
    print();
    EXPECT_THAT(places(), ElementsAre("1|S1|S3|"));
}

TEST_F(LabelProgram, ConfirmingMakesItsOwnSelectionWithoutThePrintBasesChoices) {
    // Stored sorts and filters of the program are not offered, nor does the run show the interrupt button.
    add_priced("B", 1);
    add_priced("A", 1);
    insert("arc.torder", {{"prg_codice", "ETIART"}, {"descrizione", "al contrario"}, {"testo", "codice_01 desc"}});
    insert("arc.twhere", {{"prg_codice", "ETIART"}, {"descrizione", "filtro"}, {"testo", "codice_01,codice,=,alfa;"}});
    auto& form = open();
    type_rows({{"B", "1"}, {"A", "1"}});
    print();
    EXPECT_THAT(places(), ElementsAre("1|B|A|"));
    ASSERT_EQ(tray.jobs.size(), 1U);
    EXPECT_FALSE(user.control("v_interrompi").visible());
    EXPECT_TRUE(user.control("v_conferma").enabled());
    EXPECT_TRUE(form.is_open());
}

TEST_F(LabelProgram, ReadCodesAreLabelledAndOneThatIsNoArticleIsSaid) {
    add_priced("A", 1);
    add_priced("B", 1);
    set_company("etichetta_extra", "si");
    const QString file = home("terminale.txt");
    sql::Values mode = {{"codice", "CSV"}, {"nome_file", file}, {"separatore", ";"}};
    for (int column = 1; const QString name : {"codice_articolo", "quantita"}) {
        mode.insert(mode.end(),
                    {{"inizio_" + name, column * 20 - 19}, {"lunghezza_" + name, 20}, {name + "_colonna", column}});
        ++column;
    }
    insert("arc.las", mode);
    io::write_lines(file, {"B;2", "X;1", "A;1"});

    open();
    user.fill("v_selezione", "lettore");
    print([&] {
        user.allow_messages().expect_form("TLTTERLASINH", [&] { user.press("Enter"); });
        user.expect_message("il codice  X  non è presente nell'anagrafica articoli\rl'etichetta non verrà stampata");
    });
    EXPECT_THAT(places(), ElementsAre("1|B|B|A", "2|B||")) << "the extra label is the first code read";
}

TEST_F(LabelProgram, ASecondPrintOfTheSameUserIsRefusedAndLeavesTheFirstOnesLabels) {
    add_priced("A", 1);
    insert("arc_ordinamento.etiart", {{"utn_codice", "DEMO"}, {"codice", 1}, {"codice_01", "PRIMA"}});
    // The first print holds the user's labels, on another workstation.
    TMyConnection_zt workstation(session_of("DEMO", ARC.arcsor.database()));
    auto first_print = std::make_unique<blocco_nominato>(workstation, "etiart " + ARC.database_lavoro() + " DEMO",
                                                         portata_blocco::utente);
    ASSERT_TRUE(first_print->prendi());
    auto& form = open();
    type_rows({{"A", "1"}});
    user.expect_message("è già in corso una stampa di etichette dell'utente DEMO")
        .click("v_stampa")
        .click("v_conferma");
    EXPECT_THAT(places(), ElementsAre("1|PRIMA||"));
    EXPECT_TRUE(tray.jobs.empty());

    first_print.reset();
    print();
    EXPECT_THAT(places(), ElementsAre("1|A||"));
    EXPECT_TRUE(form.is_open());
}

class LabelProgramOnCaseSensitiveNames : public LabelProgram {
protected:
    LabelProgramOnCaseSensitiveNames() : LabelProgram({.names_by_case = true}) {}
};

TEST_F(LabelProgramOnCaseSensitiveNames, PrintsAsOnDebiansServer) {
    ASSERT_EQ(value("select @@lower_case_table_names").integer(), 0);
    add_priced("A", 10);
    insert("mag", {{"art_codice", "A"}, {"tma_codice", "SEDE"}, {"esistenza", 2}});
    open();
    user.fill("v_selezione", "giacenza deposito");
    print();
    ASSERT_EQ(tray.jobs.size(), 1U);
    EXPECT_THAT(places(), ElementsAre("1|A|A|"));
}

} // namespace
} // namespace zt::test
