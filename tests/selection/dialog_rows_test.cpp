// The constants that each row of a selection dialog keeps, and where its behaviour differs from its neighbours':
// the open upper bound, what the list modes write, whether the completion stops once the dialog is closing, and
// whether a to-code of blanks counts as empty on entering it.

#include "platform/ui/registry.h"
#include "tests/selection/selection_test.h"

#include <QScrollArea>

namespace zt::test {
namespace {

struct Row {
    QString stem;
    /// What an empty to-code becomes on leaving it, and what the list modes write there ("" for a row without list).
    QString top, list_run = {};
    /// The completion waits for the form's field checks, which stop once it is closing.
    bool waits = false;
    /// A to-code of blanks takes the from-code on entering it; else only one with no characters does.
    bool blank_is_empty = true;
};

struct Dialog {
    QString name;
    /// What the title says after the program code: the description of its program row.
    QString description;
    std::vector<Row> rows;
};

QString z(int length) {
    return QString(length, 'z');
}

const std::vector<Dialog> dialogs{
    {"TSELTTS", "Selezione tipi pagamento", {{"tts_codice", z(30), z(4)}}},
    {"TSELTVC", "", {{"tvc_codice", z(4), z(4)}}},
    {"TSELART",
     "Selezione articoli",
     {{"art_codice", z(20), z(8), true, false},
      {"art_tcm_codice", z(4), z(4), true, false},
      {"art_descrizione", z(30), "", true, false},
      {"art_tgm_codice", z(4), z(4), true, false},
      {"art_frn_codice", z(8), z(8), true, false},
      {"art_tsa_codice", z(4), z(4), true, false},
      {"art_tmr_codice", z(4), z(4), true, false},
      {"art_tin_codice", z(4), z(4), true, false},
      {"art_codice_alternativo", z(30), "", true, false},
      {"art_tub_codice", z(4), z(4), true, false}}},
    {"TSELCEN",
     "Selezione centri di costo e ricavo",
     {{"cen_codice", z(8), z(8), true}, {"cen_descrizione", z(30), "", true}}},
    {"TSELCMS",
     "Selezione commese",
     {{"cms_codice", z(20), z(20)},
      {"cms_data", "31/12/2999", "", true},
      {"cms_data_chiusura", "31/12/2999", "", true},
      {"cms_data_consegna", "31/12/2999", "", true},
      {"cms_tcms_codice", z(4), z(4), true, false},
      {"cms_responsabile", z(40), "", true}}},
    {"TSELCSP",
     "Selezione cespiti",
     {{"csp_codice", z(8), z(8), true},
      {"csp_tgc_codice", z(4), z(4), true},
      {"csp_descrizione", z(30), "", true},
      {"csp_tcl_codice", z(4), z(4), true},
      {"csp_matricola", z(20), "", true},
      {"csp_tuc_codice", z(4), z(4), true},
      {"csp_cen_codice", z(8), z(8), true}}},
    {"TSELOPT", "Selezione progressivo ordine produzione", {{"opt_codice", "999999999", "zzzz"}}},
    {"TSELGEN",
     "Selezione sottoconti",
     {{"gen_codice", z(8), z(8), true},
      {"gen_descrizione", z(30), "", true},
      {"gen_codice_alternativo", z(30), "", true}}},
};

/// A dialog's field checks, which stop when it starts closing; lowered here while it is still open.
struct Checks : TSELEZIONE {
    static bool& of(TSELEZIONE& dialog) { return dialog.*(&Checks::controllo); }
};

class DialogRows : public SelectionTest {};

TEST_F(DialogRows, EachRowKeepsItsOwnRunsAndItsWayOfCompleting) {
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name.toStdString());
        auto& form = user.open(ui::create_form_as<TSELEZIONE>(dialog.name));
        EXPECT_TRUE(form.caption().endsWith("] : " + dialog.description)) << form.caption().toStdString();
        EXPECT_FALSE(shown("v_esci"));
        // It fits a screen of 1024 x 768, with its frame and title bar.
        const QSize least = static_cast<QScrollArea&>(form.window()).widget()->minimumSizeHint();
        EXPECT_LE(least.width(), 1024 - 16);
        EXPECT_LE(least.height(), 768 - 48);
        for (const Row& row : dialog.rows) {
            SCOPED_TRACE(row.stem.toStdString());
            const QString to = "v_a_" + row.stem;
            user.fill(to, "").press("Tab");
            EXPECT_EQ(user.text(to), row.top);

            if (!row.list_run.isEmpty()) {
                user.fill("v_selezione_" + row.stem, "in elenco").press("Tab");
                EXPECT_EQ(user.text(to), row.list_run);
                EXPECT_FALSE(enabled(to));
                user.fill("v_selezione_" + row.stem, "incluso in").press("Tab");
            }

            user.fill(to, "");
            Checks::of(form) = false;
            user.press("Tab");
            EXPECT_EQ(user.text(to), row.waits ? "" : row.top);
            Checks::of(form) = true;

            if (!row.stem.contains("data")) {
                user.control<trzedit_zt>(to).set_text("  ");
                user.fill("v_da_" + row.stem, "7").click(to);
                EXPECT_EQ(user.text(to), QString(row.blank_is_empty ? "7" : "  "));
            }
        }
        user.press("Esc");
        EXPECT_FALSE(form.is_open());
    }
}

} // namespace
} // namespace zt::test
