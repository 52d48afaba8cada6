#include "framework/GGFORMBASE.h"
#include "shell/GGMENUGG.h"
#include "shell/avvio.h"
#include "shell/menu.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

#include <QToolButton>

namespace zt::test {
namespace {

using ::testing::ElementsAre;

/// Stand-ins for two programs of the shipped menu, which this test does not link.
class TGESMOV : public TFORMBASE {
public:
    bool busy = false;

private:
    bool FormCloseQuery() override { return !busy; }
};
class TGESNCA : public TFORMBASE {};
ZT_REGISTER_FORM(TGESMOV);
ZT_REGISTER_FORM(TGESNCA);

QStringList paths(const std::vector<voce_menu>& entries, const QString& folder = {}) {
    QStringList found;
    for (const voce_menu& entry : entries)
        found +=
            entry.voci.empty() ? QStringList{folder + entry.codice} : paths(entry.voci, folder + entry.codice + "/");
    return found;
}

class Shell : public CompanyTest {
protected:
    Shell() { add_user("ROSSI"); }

    void expect_login() {
        user.expect_form("TLOGIN", [&] {
            EXPECT_EQ(user.text("v_utente"), "ROSSI");
            user.enter(password_of("ROSSI"));
        });
    }

    User user;
};

TEST_F(Shell, TheMenuHoldsOnlyProgramsThatExistAndAreAllowed) {
    insert("arc.mnu", "prg_codice_padre, sequenza, prg_codice_figlio, data_fine",
           {{"MENUVEN", 90, "GESMOV", today() - 1},
            {"MENUMAG", 90, "MENUMAG", {}},
            {"MENUMAG", 91, "GESART", {}},
            {"POP_ARC_ART", 1, "GESMOV", {}}});
    EXPECT_THAT(paths(leggi_menu()), ElementsAre("MENUMAG/GESMOV", "MENUPRO/GESNCA"));

    insert("arc.abp", {{"utn_codice", "DEMO"}, {"prg_codice", "GESNCA"}, {"abilitato", "no"}});
    EXPECT_THAT(paths(leggi_menu()), ElementsAre("MENUMAG/GESMOV"));
}

TEST_F(Shell, TheChosenYearIsProposedAtTheNextLogin) {
    const QString this_year = sessione.esercizio_corrente;
    expect_login();
    user.expect_form("TDITESE", [&] { user.screenshot("ditese").press("Enter Down Enter"); });
    EXPECT_TRUE(avvia_zt({"ZT", "<utente>ROSSI</utente>"}));
    EXPECT_EQ(sessione.esercizio_corrente.toInt(), this_year.toInt() - 1);

    ARC.disconnetti();
    expect_login();
    user.expect_form("TDITESE", [&] { user.press("Enter Enter"); });
    EXPECT_TRUE(avvia_zt({"ZT", "<utente>ROSSI</utente>"}));
    EXPECT_EQ(sessione.esercizio_corrente.toInt(), this_year.toInt() - 1);
}

TEST_F(Shell, TagsLeadStraightToAProgramButNeverPastThePassword) {
    const QStringList arguments = {"ZT",
                                   "<utente>ROSSI</utente>",
                                   "<salta_login>si</salta_login>",
                                   "<ditta>DEMO</ditta>",
                                   componi_tag("esercizio", sessione.esercizio_corrente),
                                   "[programma]gesnca[/programma]"};
    execute("update arc.utn set stile = 'sparito'");
    ARC.disconnetti();
    user.expect_form("TLOGIN", [&] { user.press("Esc"); });
    EXPECT_FALSE(avvia_zt(arguments));

    expect_login();
    user.expect_message("lo stile [sparito] non è disponibile");
    user.open(avvia_zt(arguments));
    user.wait_until([&] { return user.form().class_name() == "TGESNCA"; });
}

TEST_F(Shell, OpenProgramsHaveAButtonAndHoldTheCompanyAndTheMenu) {
    auto& menu = user.open<TMENUGG>();
    const auto button = [&] { return menu.window().findChild<QToolButton*>("btn_GESMOV"); };
    user.type("magazz").press("Enter");
    auto& program = dynamic_cast<TGESMOV&>(user.form());
    ASSERT_TRUE(button());
    EXPECT_TRUE(button()->isChecked());

    menu.Show();
    EXPECT_FALSE(button()->isChecked());
    // The search starts again for the next program, and says when it finds none.
    EXPECT_EQ(user.text("v_cerca"), "");
    auto& none = user.control<ui::Label>("v_nessun_programma");
    user.click("v_cerca").type("xyz").screenshot("menu_none");
    EXPECT_TRUE(none.visible());
    EXPECT_EQ(none.caption(), "nessun programma trovato");
    user.press("Esc");
    EXPECT_FALSE(none.visible());
    user.press("Esc").screenshot("menu").expect_message("chiudere i programmi aperti").press("Ctrl+D");
    button()->click();
    EXPECT_EQ(&user.form(), &program);

    // A program that stays open without a word: the main window names it.
    program.busy = true;
    user.expect_message("Zetra resta aperto: il programma GESMOV");
    menu.Close();
    EXPECT_THAT(user.messages().back().toStdString(), testing::HasSubstr("con Esc si torna indietro"));
    EXPECT_TRUE(menu.is_open());
    EXPECT_EQ(&user.form(), &program);
    program.busy = false;

    // Closed while it works, as a print lets events through: it closes when its work is done.
    user.expect_message("il programma GESMOV (");
    program.guarded([&] {
        menu.Close();
        EXPECT_THAT(user.messages().back().toStdString(), testing::HasSubstr("sta ancora lavorando"));
        EXPECT_TRUE(program.is_open());
    });
    EXPECT_FALSE(program.is_open());
    menu.Close();
    EXPECT_TRUE(ui::open_forms().empty());
}

TEST_F(Shell, TheDirectCallRunsAProgramOutsideTransactions) {
    user.open<TMENUGG>();
    // The refusal adds no wait: whatever holds the transaction is already waiting on the user.
    user.allow_messages_in_transactions();
    ARC.arcdit.begin();
    user.expect_message("transazione").press("Ctrl+F12");
    ARC.arcdit.rollback();

    user.expect_form("TIMPALF", [&] { user.enter("gesart"); }).expect_message("non fa parte di questa installazione");
    user.press("Ctrl+F12");
    user.expect_form("TIMPALF", [&] { user.enter("gesnca"); }).press("Ctrl+F12");
    EXPECT_EQ(user.form().class_name(), "TGESNCA");
}

} // namespace
} // namespace zt::test
