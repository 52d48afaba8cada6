#include "lookup/GGVISBASE.h"
#include "production/GGGESNCA.h"
#include "production/ZZNCA.h"
#include "shell/GGMENUGG.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/random_user.h"

#include <gmock/gmock.h>

namespace zt::test {
namespace {

using testing::ElementsAre;

/// A typed value that is not of its kind, or too large for its column.
bool is_refused_input(const std::exception& error) {
    constexpr int out_of_range = 1264;
    const auto* refusal = dynamic_cast<const sql::ServerError*>(&error);
    return refusal ? refusal->number() == out_of_range : dynamic_cast<const ui::InvalidInput*>(&error) != nullptr;
}

/// The demo company: case 1 (STAFFA) is closed, 2 (ROVERE30, from F001) and 3 (SED01, no supplier) are open.
class NonConformities : public CompanyTest {
protected:
    NonConformities() : CompanyTest({.stage = Stage::samples}) {}

    /// As a document form prepares it for a row of its document 70.
    static tnca for_row(const QString& document, const QString& module, int row = 10) {
        tnca nca;
        nca.documento_origine = document;
        nca.modulo_origine = module;
        nca.doc_progressivo_origine = 70;
        nca.doc_riga_origine = row;
        nca.data_registrazione = today();
        nca.art_codice = "VITE5X50";
        nca.quantita_lotto = 500;
        return nca;
    }

    static void link(int header, int row, const QString& kind) {
        execute("update ncr set documento_origine = :kind, doc_progressivo_origine = 70, doc_riga_origine = 10"
                " where progressivo = :header and riga = :row",
                kind, header, row);
    }

    static QStringList actions(int header) {
        return rows("select riga, tac_codice, documento_origine, doc_progressivo_origine, doc_riga_origine from ncr"
                    " where progressivo = :header order by riga",
                    header);
    }

    void expect_keys(const QString& form, const QString& keys) {
        user.expect_form(form, [=, this] { user.screenshot(form).press(keys); });
    }

    void expect_lookup(const QString& keys) {
        user.expect_form<TVISBASE>([=, this](TVISBASE&) { user.press(keys); });
    }

    void expect_shown(int header, int row) {
        user.expect_form<TGESNCA>([=, this](TGESNCA& form) {
            EXPECT_EQ(form.tabella["progressivo"].integer(), header);
            EXPECT_EQ(form.tabella_righe["riga"].integer(), row);
            user.press("Esc");
        });
    }

    TGESNCA& open_header(int header) {
        auto form = ui::create<TGESNCA>();
        form->codice = header;
        TGESNCA& shown = user.open(std::move(form));
        user.press("Ctrl+Enter");
        return shown;
    }

    User user;
};

TEST_F(NonConformities, TheMenuOpensTheDemoCasesAndAnActionLeadsToItsMovement) {
    auto& menu = user.open<TMENUGG>();
    user.type("non conform").press("Enter");
    auto& form = dynamic_cast<TGESNCA&>(user.form());
    user.type("2").press("Ctrl+Enter").screenshot("gesnca_demo");
    EXPECT_EQ(user.text("v_tnc_descrizione"), "Legno troppo umido --- Forniture");
    EXPECT_EQ(user.text("v_art_codice"), "ROVERE30");
    EXPECT_EQ(form.tabella_righe.record_count(), 1);

    user.press("Esc").fill("v_progressivo", "1").press("Ctrl+Enter Ctrl+Enter");
    EXPECT_EQ(user.focus(), "v_griglia_righe");
    user.expect_form<TGESDOC>([&](TGESDOC& movement) {
        EXPECT_EQ(movement.class_name(), "TGESMOV");
        EXPECT_EQ(movement.tabella["progressivo"].integer(), 1);
        EXPECT_EQ(movement.tabella_righe["art_codice"].text(), "STAFFA");
        user.press("Esc Esc");
    });
    user.press("F5").press("Esc Esc");
    menu.Close();
    EXPECT_TRUE(ui::open_forms().empty());
}

TEST_F(NonConformities, ARowGetsOneCaseAndOnlyAPurchaseIsItsIncomingDocument) {
    const std::tuple<QString, QString, QString, QString> cases[] = {
        {"produzione", "", "|0|0", "produzione"},
        {"movimenti magazzino", "", "|0|0", "movimenti magazzino"},
        {"ddt", "acq", "ddt acq|70|10", "ddt acq"},
        {"ddt clienti", "acq", "|0|0", "ddt clienti acq"},
    };
    int header = 3;
    for (const auto& [document, module, incoming, kind] : cases) {
        tnca nca = for_row(document, module);
        expect_lookup("Enter");
        expect_keys("TEVATAC", "Down Down Enter");
        expect_shown(++header, 1);
        nca.crea_nct();
        EXPECT_THAT(rows("select tnc_codice, art_codice, quantita_lotto, chiusa, documento_origine,"
                         " doc_progressivo_origine, doc_riga_origine from nct where progressivo = :p",
                         header),
                    ElementsAre("DIME|VITE5X50|500|no|" + incoming));
        EXPECT_THAT(actions(header), ElementsAre("1|SEGN|" + kind + "|70|10"));
    }

    user.expect_message("esiste già un documento di non conformità con progressivo [4]");
    expect_shown(4, 1);
    for_row("produzione", "").crea_nct();
    EXPECT_EQ(count("nct"), 7);
}

TEST_F(NonConformities, CancellingTheTypeOrTheActionWritesAndOpensNothing) {
    tnca nca = for_row("movimenti magazzino", "");
    expect_lookup("Esc");
    nca.crea_nct();

    expect_lookup("Enter");
    expect_keys("TEVATAC", "Esc");
    user.expect_message("azione non assegnata");
    nca.crea_nct();
    EXPECT_EQ(nca.progressivo, 0);
    EXPECT_EQ(count("nct"), 3);
    EXPECT_EQ(count("ncr"), 5);
}

TEST_F(NonConformities, AMovementScrapsAnOpenCaseWithoutSupplierAndItsDeletionReopensIt) {
    const std::unique_ptr<servizio_nca> nca = crea_nca();
    user.expect_form("TEVANCA", [&] {
        const auto& list = user.control<ui::DataGrid>("v_lista");
        EXPECT_EQ(list.dataset()->record_count(), 2);
        user.screenshot("TEVANCA").press("Down Enter");
    });
    expect_keys("TEVATAC", "Down Down Enter");
    nca->assegna_nct();
    EXPECT_EQ(nca->art_codice, "SED01");
    EXPECT_EQ(nca->quantita_non_conforme, 3);

    nca->documento_origine = "movimenti magazzino";
    nca->doc_progressivo_origine = 70;
    nca->doc_riga_origine = 10;
    nca->data_registrazione = today();
    expect_shown(3, 3);
    nca->crea_ncr();
    EXPECT_EQ(actions(3).back(), "3|ROTT|movimenti magazzino|70|10");
    EXPECT_EQ(value("select data_chiusura from nct where progressivo = 3 and chiusa = 'si'"), today());

    nca->tnc_codice.clear();
    user.expect_message("esiste già un documento di non conformità con progressivo [3]");
    nca->assegna_nct();
    EXPECT_EQ(nca->progressivo, 0);
    EXPECT_EQ(nca->art_codice, "");

    nca->cancella_ncr();
    EXPECT_EQ(actions(3).size(), 2);
    EXPECT_EQ(value("select chiusa from nct where progressivo = 3"), "no");

    tnca{}.cancella_ncr();
    EXPECT_EQ(count("ncr"), 5) << "actions typed by hand belong to no document row";
}

TEST_F(NonConformities, ACaseGoesWithItsOnlyRowAndStaysWhenItHasMore) {
    link(2, 1, "ddt acq");
    link(3, 2, "produzione");
    for_row("rda", "").cancella_nct();

    user.expect_message("verrà cancellato");
    for_row("ddt", "acq").cancella_nct();
    user.expect_message("non può essere cancellato");
    expect_shown(3, 1);
    for_row("produzione", "").cancella_nct();
    EXPECT_THAT(rows("select progressivo from nct order by 1"), ElementsAre("1", "3"));
    EXPECT_THAT(rows("select progressivo from ncr order by 1"), ElementsAre("1", "1", "3", "3"));
}

TEST_F(NonConformities, ARowMadeFromAnotherJoinsItsCaseOnce) {
    link(2, 1, "ddt acq");
    tnca nca = for_row("ddt fornitori", "ven", 20);
    nca.documento_ricerca = "ddt";
    nca.modulo_ricerca = "acq";
    nca.progressivo_ricerca = 70;
    nca.riga_ricerca = 10;

    expect_keys("TEVATAC", "Esc");
    user.expect_message("azione non assegnata");
    nca.crea_ncr_derivata();

    expect_keys("TEVATAC", "Down Enter");
    expect_shown(2, 2);
    nca.crea_ncr_derivata();
    nca.crea_ncr_derivata();
    EXPECT_THAT(actions(2), ElementsAre("1|SEGN|ddt acq|70|10", "2|RESO|ddt fornitori ven|70|20"));
}

TEST_F(NonConformities, ACaseIsEnteredByHandAndOnlyItsFirstActionTakesThePassedLink) {
    sessione.valori_passati = {Variant(), "produzione", 70, 10};
    user.open<TGESNCA>();
    user.press("Ins");
    user.expect_message("data registrazione").enter("");
    user.enter("15/01").enter("UMID").enter("FAGGIO25");
    EXPECT_EQ(user.text("v_tnc_descrizione"), "Legno troppo umido --- Forniture");
    EXPECT_EQ(user.text("v_frn_codice"), "F001");
    user.press("Enter").enter("30").enter("4,5").click("v_note").press("Tab");
    EXPECT_EQ(user.focus(), "v_griglia_righe");

    user.press("Ins").expect_message("azione non prevista per la causale utilizzata").enter("ROTT");
    EXPECT_EQ(user.focus(), "v_tac_codice");
    user.enter("SEGN").press("Ctrl+Enter");
    user.press("Ins").enter("RESO").press("Ctrl+Enter").screenshot("TGESNCA");

    EXPECT_THAT(actions(4), ElementsAre("1|SEGN|produzione|70|10", "2|RESO||0|0"));
    EXPECT_THAT(rows("select frn_codice, quantita_non_conforme, chiusa from nct where progressivo = 4"),
                ElementsAre("F001|4,5|si"));
    EXPECT_EQ(user.text("v_chiusa"), "si");
    EXPECT_FALSE(user.control("v_documento_origine_riga").enabled());
    user.expect_form("TGESORDP", [&] { user.press("Esc"); });
    user.press("Up").press("F5");
}

TEST_F(NonConformities, TheIncomingDocumentIsChosenAmongPurchasesAndGoesWithItsSupplier) {
    const auto purchase = [](const QString& headers, const QString& lines, int key, const QString& kind,
                             const QString& type, const QString& supplier) {
        insert(headers, {{"progressivo", key},
                         {"numero_documento", key},
                         {"data_registrazione", today()},
                         {"data_documento", today()},
                         {"tipo_documento", kind},
                         {"tda_codice", type},
                         {"frn_codice", supplier},
                         {"ese_codice", sessione.esercizio_corrente},
                         {"tva_codice", "EURO"},
                         {"cambio", 1},
                         {"tpa_codice", "RD"},
                         {"tma_codice", "SEDE"}});
        insert(lines, {{"progressivo", key}, {"riga", 10}, {"art_codice", "SED01"}, {"quantita", 44}});
    };
    purchase("dat", "dar", 71, "ddt", "DDTA", "F001");
    purchase("fat", "far", 72, "fattura", "FATA", "F002");
    purchase("fat", "far", 73, "nota credito", "NOCA", "F002");
    const QString incoming = "select frn_codice, documento_origine, doc_progressivo_origine, doc_riga_origine"
                             " from nct where progressivo = 3";

    open_header(3);
    EXPECT_FALSE(user.control("v_gestione_documento").enabled());
    expect_keys("TVISNCA", "Enter");
    user.click("v_ricerca_documento").expect_message("GESFATA").click("v_gestione_documento").click("tool_f8");
    EXPECT_THAT(rows(incoming), ElementsAre("F002|fattura acq|72|10"));
    EXPECT_FALSE(user.control("v_ricerca_documento").enabled());

    user.press("Ctrl+Enter").fill("v_frn_codice", "F001").click("tool_f8");
    EXPECT_THAT(rows(incoming), ElementsAre("F001||0|0"));

    expect_keys("TVISNCA", "Enter");
    user.press("Ctrl+Enter").click("v_documento_origine").press("F4").click("tool_f8");
    EXPECT_THAT(rows(incoming), ElementsAre("F001|ddt acq|71|10"));
}

TEST_F(NonConformities, AClosedCaseWarnsBeforeItsActionsChangeOrGo) {
    open_header(1);
    user.press("Ctrl+Enter").click("v_note_riga").expect_message("la non conformità è chiusa").type("ok");
    user.press("Ctrl+Enter");
    EXPECT_EQ(value("select note from ncr where progressivo = 1 and riga = 1"), "ok");

    user.click("v_bottone_testata");
    user.expect_message("[1]").expect_message("confermare la cancellazione", ui::Answer::no);
    user.expect_message("record non cancellato").click("tool_f9");
    EXPECT_EQ(actions(1).size(), 2);

    user.press("Ctrl+Enter").expect_message("[1]").expect_message("confermare la cancellazione").click("tool_f9");
    EXPECT_EQ(count("nct where progressivo = 1") + count("ncr where progressivo = 1"), 0);
}

TEST_F(NonConformities, UntickingClosedEmptiesAndLocksTheDate) {
    open_header(1);
    const auto& date = user.control<ui::Field>("v_data_chiusura");
    EXPECT_FALSE(date.read_only());
    user.click("v_chiusa");
    EXPECT_TRUE(date.read_only());
    user.click("tool_f8");
    EXPECT_EQ(count("nct where progressivo = 1 and chiusa = 'no' and data_chiusura is null"), 1);
}

TEST_F(NonConformities, RandomWorkStoresNoIncompleteCase) {
    const auto open = [&] { open_header(count("nct") ? value("select max(progressivo) from nct").integer() : 0); };
    user.allow_messages();
    open();
    act_at_random(user, {.steps = 400,
                         .texts = {"UMID", "FINI", "SED01", "ROVERE30", "F001", "SEGN", "DERO", "1", "2"},
                         .keys = {"Ins", "Ctrl+Enter", "F4"},
                         .reopen = open,
                         .tolerates = is_refused_input});
    EXPECT_EQ(count("nct where data_registrazione is null or tnc_codice not in (select codice from tnc)"
                    " or art_codice not in (select codice from art) or (chiusa = 'no' and data_chiusura is not null)"),
              0);
    EXPECT_EQ(count("ncr where data_registrazione is null or tac_codice not in (select codice from tac)"
                    " or progressivo not in (select progressivo from nct)"),
              0);
}

} // namespace
} // namespace zt::test
