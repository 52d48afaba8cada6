#include "tests/print/fixture.h"

#include "forms/GGPARSTAMPA.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using Models = PrintTest;
using PrintQuery = PrintTest;
using Registers = PrintTest;

QString model_saying(const QString& text) {
    return R"({"bands": [{"kind": "summary", "components": [{"kind": "label", "name": "a", "size": 10, "text": ")" +
           text + R"("}, {"kind": "label", "name": "b", "size": 9}]}]})";
}

TEST_F(Models, TheFirstFolderWithModelsIsListedLessTheDisabledOnes) {
    write_template("report/STATUM_COMUNE.RTM", model_saying("comune"));
    for (const char* name : {"standard.rtm", "PRE_FE.RTM", "RISERVATO.RTM"})
        write_template(QString("report_DEMO/STATUM_") + name, model_saying(name));
    write_template("report_DEMO/STATUM_" + QString(50, 'X') + ".RTM", "{}");
    insert("arc.abm", {{"utn_codice", "DEMO"}, {"modello", "STATUM_RISERVATO.RTM"}});
    settings_of("STATUM", {{"template", "standard"}});
    execute("update arc.prg set font_stampa_vecchio_01 = 10, font_stampa_nuovo_01 = 9, font_stampa_vecchio_02 = 9, "
            "font_stampa_nuovo_02 = 8 where codice = 'STATUM'");

    user.expect_message("ha il nome troppo lungo");
    auto& form = user.open<TSTATUM>();
    EXPECT_THAT(form.v_modello.items(), ElementsAre("PRE_FE.RTM", "STANDARD.RTM"));
    EXPECT_THAT(print_on_paper(), ElementsAre("standard.rtm"));
    user.fill("v_modello", "PRE_FE.RTM");
    EXPECT_THAT(print_on_paper(), ElementsAre("PRE_FE.RTM"));
    EXPECT_EQ(form.ppReport["a"].font.size, 9);
    EXPECT_EQ(form.ppReport["b"].font.size, 8);
}

TEST_F(Models, AParameterChoosesTheModel) {
    write_template("report_DEMO/STATUM_STANDARD.RTM", model_saying("standard"));
    write_template("report/STATUM_ESTERO.RTM", model_saying("estero"));
    const qint64 id = settings_of("STATUM", {{"nome_filtro_campo", "v_nota"}});
    insert("arc.prpfc", {{"id_prp", id}, {"valore_campo", "DE"}, {"template", "ESTERO.RTM"}});
    user.open<TSTATUM>();
    user.fill("v_nota", "DE");
    EXPECT_THAT(print_on_paper(), ElementsAre("estero"));
    user.fill("v_nota", "IT");
    EXPECT_THAT(print_on_paper(), ElementsAre("standard"));
}

TEST_F(Models, ABrokenOrMissingTemplateStopsTheRun) {
    write_template("report/STATUM_STANDARD.RTM", "{\n\"bands\": [}");
    auto& form = user.open<TSTATUM>();
    form.preparazione = [] { ADD_FAILURE() << "the program's own print ran"; };
    user.expect_message("STATUM_STANDARD.RTM, riga 2").click("v_conferma");
    user.wait_until([&] { return form.v_conferma.enabled(); });

    QDir(home("report")).removeRecursively();
    user.expect_message("non esiste il modello di output STATUM_STANDARD.RTM").click("v_conferma");
    EXPECT_FALSE(form.is_open());
}

TEST_F(PrintQuery, AStoredSortAndFilterShapeTheRowsWhateverIsTyped) {
    insert("tum", "codice, descrizione, decimali",
           {{"A", R"(l'uno :due \ 1)", 2},
            {"B", R"(l'uno :due \ 2)", 2},
            {"C", R"(l'uno :due \ 3)", 3},
            {"D", R"(l'uno :due \)", 1}});
    insert("arc.torder",
           {{"prg_codice", "STATUM"}, {"descrizione", "decimali"}, {"testo", "decimali desc -- prima i precisi"}});
    insert("arc.twhere",
           {{"prg_codice", "STATUM"},
            {"descrizione", "filtro"},
            {"testo",
             "descrizione,contiene,%,alfa;curdate(),dal,>=,data;decimali,almeno,>,numero;codice,codice,=,alfa;"}});
    write_template(
        "report/STATUM_STANDARD.RTM",
        R"({"bands": [{"kind": "detail", "components": [{"kind": "data_text", "field": "codice", "width": 9}]}]})");
    user.open<TSTATUM>();
    user.expect_form("TSTAMPAORDER", [&] { user.press("Enter"); }).expect_form("TSTAMPAWHERE", [&] {
        user.press("Enter");
    });
    expect_print_dialog().expect_form<TPARSTAMPA>([&](TPARSTAMPA& dialog) {
        EXPECT_EQ(user.control("campo_1").label(), "dal  (>=)");
        user.enter(R"('uno :due \\)").enter("31/03/2024").enter("1,5").screenshot("parstampa").click("v_conferma");
        EXPECT_THAT(dialog.valore_parametri, ElementsAre(R"('uno :due \\)", "2024-03-31", "1.5", ""));
    });
    user.click("v_stampa").click("v_conferma");
    EXPECT_THAT(page_texts(tray.jobs.at(0).document), ElementsAre("C|A|B"));
}

TEST_F(PrintQuery, TheSelectionPageListsTheVisibleParametersAndFilters) {
    sessione.filtri.testo_filtro_commesse = "di un programma di prima";
    settings_of("STATUM", {{"righe_evidenziate", "si"}});
    auto& form = user.open<TSTATUM>();
    // What the program's own selection filtered on.
    sessione.filtri.testo_filtro_clienti = "dal cliente C001";
    user.fill("v_nota", R"(d'oro :x \)").press("Ctrl+F5");
    const QStringList pages = print_on_paper();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].endsWith(R"(Parametri di selezione|nota:|d'oro :x \|tipo_stampa:|di prova|obsoleti:|no|)"
                                  "utn_codice:|DEMO|filtro_clienti:|dal cliente C001"))
        << pages[0].toStdString();
    EXPECT_THAT(pages[1], Shows("Elenco u.m.|Arredi Valbruna S.r.l. / " + sessione.esercizio_corrente));
    EXPECT_TRUE(form.ppReport["dettaglio"].alternate_background.isValid());
}

TEST_F(Registers, TheFinalPrintNumbersItsPagesOnPaperAndRulesOffTheLast) {
    write_template("report/STATUM_STANDARD.RTM",
                   R"({"include": "registro.rti", "bands": [{"kind": "detail", "height": 60}]})");
    set_company("registri_prenumerati", "no");
    auto prepared = ui::create<TSTATUM>();
    prepared->usa_report(prepared->ppReport_registri_fiscali, prepared->query_stampa);
    auto& form = user.open(std::move(prepared));
    form.descrizione_registro = "IVA VENDITE";
    form.anno_registro = "2026";
    form.pagina_registro = 40;
    user.fill("v_tipo_stampa", "definitiva");
    expect_print_dialog().click("v_conferma");

    const report::Document& document = tray.jobs.at(0).document;
    EXPECT_THAT(page_texts(document), ElementsAre(Shows("IVA VENDITE|pagina:|41|/|2026"), Shows("|42|")));
    const double ruled = 297 - 2 * 6.35 - 30 - 2 * 60 - 2;
    EXPECT_EQ(document.pages[1].items.size() - document.pages[0].items.size(), std::ceil(ruled / 3));

    set_company("registri_prenumerati", "si");
    EXPECT_THAT(print_on_paper(), ElementsAre("", ""));
    EXPECT_EQ(form.pagina_registro, 42);
}

} // namespace
} // namespace zt::test
