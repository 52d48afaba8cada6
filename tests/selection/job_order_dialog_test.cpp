#include "selection/GGSELCMS.h"
#include "selection/ZZSELEZIONE.h"
#include "tests/selection/selection_test.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

/// Stands for the sub-jobs' maintenance program.
class TGESCMT : public TBASE {};
ZT_REGISTER_FORM(TGESCMT);

class JobOrderDialog : public SelectionTest {
protected:
    JobOrderDialog() {
        set_company("nuovo_vis", "no");
        set_user("filtro_visarc_iniziale", "no");
        insert("cms", "codice, descrizione1", {{"J1", "Impianto Rossi"}, {"J2", "Impianto Bianchi"}});
        insert("cmt", "cms_codice, tipologia, descrizione",
               {{"J1", "S1", "Progetto"}, {"J1", "S2", "Posa"}, {"J2", "S3", "Collaudo"}});
    }

    /// Shows the dialog pre-filled with what a caller holds.
    TSELCMS& open(const selezione_archivio& held) {
        auto dialog = ui::create<TSELCMS>();
        dialog->imposta(held);
        return user.open(std::move(dialog));
    }

    bool sub_jobs_open() const { return !user.control<ui::Field>("v_selezione_cmt_codice").read_only(); }

    /// The codes that the lookup on show lists.
    static QStringList listed(const TVIS& vis) {
        QStringList codes;
        for (const auto& row : vis.query)
            codes << row.field(0).text();
        return codes;
    }
};

TEST_F(JobOrderDialog, TheSubJobsAreOpenForOneSingleJobAndResetOtherwise) {
    selezione_archivio held;
    held["cms_codice"] = {.modo = "incluso in", .da = "J1", .a = "J1"};
    held["cmt_codice"] = {.modo = "in elenco", .a = QString(10, 'z'), .lista = {"S2", "S1"}};
    held.scelte["cmt_situazione"] = "ultimate";
    // A state never chosen leaves the combo on its first item.
    held.scelte["cms_chiusa"] = "";
    auto& dialog = open(held);
    EXPECT_EQ(user.text("v_cms_chiusa"), "aperte");
    EXPECT_TRUE(sub_jobs_open());
    EXPECT_TRUE(shown("v_cmt_codice_lista"));
    EXPECT_EQ(user.text("v_cmt_codice_lista"), "S1");

    struct Step {
        const char* control;
        const char* text;
        bool open;
    };
    for (const Step& step : {Step{"v_a_cms_codice", "J2", false},
                             {"v_da_cms_codice", "J2", true},
                             {"v_selezione_cms_codice", "escluso da", false},
                             {"v_selezione_cms_codice", "incluso in", true},
                             // A blank more makes a range for the filter, which then takes no sub-job.
                             {"v_a_cms_codice", " J2", false},
                             {"v_da_cms_codice", "", false}}) {
        SCOPED_TRACE(std::string(step.control) + " " + step.text);
        user.fill(step.control, step.text).press("Tab");
        EXPECT_EQ(sub_jobs_open(), step.open);
        if (step.open)
            continue;
        selezione_archivio read;
        dialog.leggi(read);
        EXPECT_EQ(read.campo("cmt_codice"), (criteri_selezione{"incluso in", "", QString(10, 'z'), {}}));
        EXPECT_EQ(read.scelte["cmt_situazione"], "ultimate");
        EXPECT_FALSE(shown("v_cmt_codice_lista"));
    }
}

TEST_F(JobOrderDialog, NumericJobCodesAreFilledToNine) {
    set_company("codice_commesse_numerico", "si");
    user.open<TSELCMS>();
    EXPECT_FALSE(sub_jobs_open());
    EXPECT_EQ(user.text("v_cms_chiusa"), "aperte");
    EXPECT_EQ(user.text("v_cmt_situazione"), "tutte");
    user.fill("v_da_cms_codice", "12").press("Tab");
    EXPECT_EQ(user.text("v_da_cms_codice"), "000000012");
    EXPECT_EQ(user.text("v_a_cms_codice"), "000000012");
    user.press("Tab");
    EXPECT_TRUE(sub_jobs_open());
}

TEST_F(JobOrderDialog, TheSubJobLookupsListTheSubJobsOfTheJob) {
    user.open<TSELCMS>();
    user.fill("v_da_cms_codice", "J1").press("Tab Tab");
    user.expect_form<TVIS>([&](TVIS& vis) {
        EXPECT_THAT(listed(vis), ElementsAre("S1", "S2"));
        user.click_cell(vis.v_griglia, 1).press("Enter");
    });
    user.click("v_da_cmt_codice").press("F4");
    EXPECT_EQ(user.text("v_da_cmt_codice"), "S2");
    // Its program is handed the sub-job together with its job.
    user.expect_form<TGESCMT>([](TGESCMT& program) {
        EXPECT_EQ(program.codice, (Variant::List{"J1", "S2"}));
        program.Close();
    });
    user.press("F5");

    user.fill("v_selezione_cmt_codice", "in elenco").press("Tab");
    EXPECT_EQ(user.focus(), "v_cmt_codice_lista");
    user.expect_form<TVIS>([&](TVIS& vis) {
        EXPECT_THAT(listed(vis), ElementsAre("S1", "S2"));
        user.click_cell(vis.v_griglia, 0, 0, ui::Ctrl).click_cell(vis.v_griglia, 1, 0, ui::Ctrl).press("Enter");
    });
    user.press("Ins");
    EXPECT_THAT(items("v_cmt_codice_lista"), ElementsAre("S1", "S2"));
}

TEST_F(JobOrderDialog, DatesCopyTheirStartAndStayEnabledInBothModes) {
    user.open<TSELCMS>();
    user.fill("v_da_cms_data_consegna", "01/03/2026").press("Tab");
    EXPECT_EQ(user.focus(), "v_a_cms_data_consegna");
    EXPECT_EQ(user.text("v_a_cms_data_consegna"), "01/03/2026");
    user.fill("v_selezione_cms_data_consegna", "esclusa da").press("Tab");
    EXPECT_TRUE(enabled("v_da_cms_data_consegna"));
    EXPECT_TRUE(enabled("v_a_cms_data_consegna"));
    EXPECT_EQ(user.text("v_a_cms_data_consegna"), "01/03/2026");
}

TEST_F(JobOrderDialog, TheSelectionShowsWhatTheCallerHoldsAndReadsItBack) {
    selezione_archivio held;
    held["cms_codice"] = {.modo = "incluso in", .da = "J1", .a = "J1"};
    held["cms_data"] = {.modo = "esclusa da", .da = "01/03/2026", .a = "31/03/2026"};
    held["cms_tcms_codice"] = {.modo = "in elenco", .a = "zzzz", .lista = {"T2", "T1"}};
    held.scelte["cms_chiusa"] = "chiuse";
    held.scelte["cmt_situazione"] = "aperto SAL";
    user.expect_form<TSELCMS>([&](TSELCMS&) {
        EXPECT_EQ(user.text("v_selezione_cms_data"), "esclusa da");
        EXPECT_EQ(user.text("v_cms_chiusa"), "chiuse");
        EXPECT_EQ(user.text("v_cmt_situazione"), "aperto SAL");
        EXPECT_TRUE(sub_jobs_open());
        user.screenshot("selcms").fill("v_da_cms_responsabile", "Verdi").click("v_conferma");
    });
    selezione_commesse(held);
    EXPECT_FALSE(held.tasto_escape);
    EXPECT_TRUE(held.eseguito);
    EXPECT_EQ(held.campo("cms_data"), (criteri_selezione{"esclusa da", "01/03/2026", "31/03/2026", {}}));
    EXPECT_EQ(held.campo("cms_data_chiusura"), (criteri_selezione{"inclusa in", "", "31/12/2999", {}}));
    EXPECT_EQ(held.campo("cms_tcms_codice"), (criteri_selezione{"in elenco", "", "zzzz", {"T1", "T2"}}));
    EXPECT_EQ(held.campo("cms_responsabile"), (criteri_selezione{"incluso in", "Verdi", QString(40, 'z'), {}}));
    EXPECT_EQ(held.scelte["cms_chiusa"], "chiuse");
    EXPECT_EQ(held.scelte["cmt_situazione"], "aperto SAL");
}

TEST_F(JobOrderDialog, AFixedJobOpensTheRestAndLeavesTheTypeAndTheFlags) {
    selezione_archivio held;
    held["cms_codice"] = {.modo = "in elenco", .lista = {"J2"}};
    held["cms_data_chiusura"] = {.modo = "esclusa da", .da = "01/01/2026", .a = "31/01/2026"};
    held["cms_responsabile"] = {.modo = "contiene", .da = "ross"};
    held["cms_tcms_codice"] = {.modo = "escluso da", .da = "T1", .a = "T2"};
    held["cmt_codice"] = {.modo = "in elenco", .lista = {"S1"}};
    held.scelte["cms_chiusa"] = "aperte";
    held.scelte["cmt_situazione"] = "ultimate";
    held.tasto_escape = true;
    selezione_commesse(held, "J1");
    EXPECT_EQ(held.campo("cms_codice"), (criteri_selezione{"incluso in", "J1", "J1", {}}));
    EXPECT_EQ(held.campo("cms_data_chiusura"), (criteri_selezione{"esclusa da", "", "31/12/2999", {}}));
    EXPECT_EQ(held.campo("cms_data").a, "31/12/2999");
    EXPECT_EQ(held.campo("cms_responsabile"), (criteri_selezione{"contiene", "", QString(40, 'z'), {}}));
    EXPECT_EQ(held.campo("cms_tcms_codice"), (criteri_selezione{"escluso da", "T1", "T2", {}}));
    EXPECT_EQ(held.campo("cmt_codice"), (criteri_selezione{"incluso in", "", QString(10, 'z'), {}}));
    EXPECT_EQ(held.scelte["cms_chiusa"], "tutte");
    EXPECT_EQ(held.scelte["cmt_situazione"], "tutte");
    EXPECT_TRUE(held.tasto_escape);
    EXPECT_FALSE(held.eseguito);
}

} // namespace
} // namespace zt::test
