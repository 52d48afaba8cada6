#include "core/credenziali.h"
#include "framework/GGIMPALF.h"
#include "framework/GGPARSEL.h"
#include "framework/diritti.h"
#include "tests/framework/program_fixture.h"
#include "tests/kit/user/random_user.h"

namespace zt::test {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

ZT_REGISTER_FORM(TVISINH);
ZT_REGISTER_FORM(TPROVA);

namespace {

class TGESPROVA : public TFORMBASE {};
ZT_REGISTER_FORM(TGESPROVA);

class Rights : public ProgramTest {
protected:
    bool runs() { return ui::create<TPROVA>()->esegui_form; }
    void expect_refusal() { user.expect_message("l'utente non può operare con questo programma"); }
};

TEST_F(Rights, ADisabledProgramIsRefusedToThatUserOnly) {
    insert("arc.abp", {{"utn_codice", "ROSSI"}, {"prg_codice", "PROVA"}, {"abilitato", "no"}});
    EXPECT_TRUE(runs());

    act_as("ROSSI");
    expect_refusal();
    EXPECT_FALSE(esegui_programma("prova"));
}

TEST_F(Rights, EnablingSomeProgramsRefusesTheRestOfTheMenuButNoDialog) {
    insert("arc.abp", {{"utn_codice", "ROSSI"}, {"prg_codice", "GESMOV"}, {"abilitato", "si"}});
    act_as("ROSSI");
    EXPECT_TRUE(programma_consentito("GESMOV"));
    EXPECT_FALSE(programma_consentito("GESNCA"));
    EXPECT_TRUE(programma_consentito("GESMOV01"));
}

TEST_F(Rights, AReservedProgramIsForSupervisors) {
    ZT_SKIP_FOR_CLERKS();
    insert("arc.prg", {{"codice", "PROVA"}, {"solo_supervisore", "si"}});
    EXPECT_TRUE(runs());

    act_as("ROSSI");
    expect_refusal();
    EXPECT_FALSE(runs());
}

// A user made a supervisor while it works opens a program reserved to supervisors from the next one it opens, and one
// no longer a supervisor is refused it from then on, with no new login.
TEST_F(Rights, AChangeOfSupervisorHoldsFromTheNextProgramOpened) {
    execute("update arc.prg set solo_supervisore = 'si' where codice = 'ETIART'");
    act_as("ROSSI");
    const auto make_supervisor = [](const char* value) {
        system_database().execute("update utn set supervisore = :value where codice = 'ROSSI'", QString(value));
    };
    expect_refusal();
    EXPECT_FALSE(autorizza_programma("ETIART"));

    make_supervisor("si");
    EXPECT_TRUE(autorizza_programma("ETIART"));
    EXPECT_TRUE(sessione.supervisore);

    make_supervisor("no");
    EXPECT_FALSE(programma_consentito("ETIART"));
    EXPECT_FALSE(sessione.supervisore);
}

TEST_F(Rights, AProgramsPasswordIsAskedEachTime) {
    insert("arc.prw", {{"prg_codice", "PROVA"}, {"codice_accesso", md5_testo("apriti")}});
    user.expect_form<TIMPALF>([&](TIMPALF&) { user.enter("sesamo"); }).expect_message("password errata");
    EXPECT_FALSE(runs());
    user.expect_form<TIMPALF>([&](TIMPALF&) { user.press("Esc"); });
    EXPECT_FALSE(runs());
    user.expect_form<TIMPALF>([&](TIMPALF&) { user.enter("apriti"); });
    EXPECT_TRUE(runs());
}

// The fifth wrong password in a minute keeps even the right one out for a while, and the user is told why.
TEST_F(Rights, TooManyWrongPasswordsKeepTheProgramClosedForAMinute) {
    insert("arc.prw", {{"prg_codice", "PROVA"}, {"codice_accesso", md5_testo("apriti")}});
    for (int wrong = 1; wrong <= 5; ++wrong) {
        user.expect_form<TIMPALF>([&](TIMPALF&) { user.enter("sesamo"); })
            .expect_message(wrong < 5 ? "password errata" : "troppe password errate nell'ultimo minuto");
        EXPECT_FALSE(runs());
    }
    user.expect_form<TIMPALF>([&](TIMPALF&) { user.enter("apriti"); })
        .expect_message("troppe password errate nell'ultimo minuto");
    EXPECT_FALSE(runs());
}

TEST_F(Rights, AReadOnlyRightHoldsEvenForAProgramWithoutARow) {
    insert("arc.abr", {{"utn_codice", "ROSSI"}, {"prg_codice", "PROVA"}});
    EXPECT_FALSE(ui::create<TPROVA>()->sola_lettura());
    act_as("ROSSI");
    EXPECT_TRUE(ui::create<TPROVA>()->sola_lettura());
}

TEST_F(ProgramTest, TheCaptionAndTheSettingsComeFromTheCustomisedRow) {
    insert("arc.prg", {{"codice", "PROVA"}, {"descrizione", "Prova"}, {"testo_query", "select 1"}});
    insert("arc.pgp", {{"prg_codice", "PROVA"}, {"descrizione", "La mia prova"}, {"dimensioni_normali", "si"}});
    set_user("risoluzione_video", 105);
    sessione.valori_passati[29] = 7;

    auto& form = user.open<TPROVA>();
    EXPECT_EQ(form.caption(), "(10.10.00) PROVA [DEMO/" + sessione.esercizio_corrente + "] : La mia prova");
    EXPECT_EQ(form.arc_prg["testo_query"], "select 1");
    EXPECT_EQ(form.arc_prg["dimensioni_normali"], "si");
    EXPECT_EQ(sessione.fattore_risoluzione, 1.04);
    EXPECT_TRUE(sessione.valori_passati[29].is_null());
}

TEST_F(ProgramTest, F4LooksUpAndF5MaintainsTheLinkedArchive) {
    auto& form = user.open<TPROVA>();
    EXPECT_EQ(form.statusbar.text(TFORMBASE::aiuto_campo), "codice del deposito [F4 F5 F6]");
    user.expect_form<TVISINH>([](TVISINH& lookup) {
        EXPECT_EQ(sessione.risultato_lookup, "SEDE");
        EXPECT_EQ(lookup.filtro_01, "si");
        EXPECT_EQ(lookup.programma_gestione, "GESPROVA");
        sessione.risultato_lookup = "DEP";
        lookup.Close();
    });
    user.press("F4").screenshot("elabora");
    EXPECT_EQ(form.v_tma_codice.text(), "DEP");
    EXPECT_EQ(form.v_tma_descrizione.value(), value("select descrizione from tma where codice = 'DEP'"));

    expect_lookup("TMA", Variant::List{"A", "B"});
    user.double_click(form.v_tma_codice);
    EXPECT_EQ(form.v_tma_codice.text(), "DEP");

    user.expect_form<TGESPROVA>([&](TGESPROVA& gestione) {
        EXPECT_EQ(gestione.codice, "DEP");
        insert("tma", {{"codice", "NUO"}, {"descrizione", "nuovo"}});
        sessione.codice_record_inserito = "NUO";
        user.press("Esc");
    });
    user.press("F5");
    EXPECT_EQ(form.v_tma_codice.text() + " " + form.v_tma_descrizione.text(), "NUO nuovo");
    EXPECT_FALSE(form.tasto_esc);

    user.click(form.v_quantita).press("F4 F5 F6 Esc");
    EXPECT_TRUE(form.tasto_esc);
    EXPECT_FALSE(form.is_open());
}

TEST_F(ProgramTest, APostItWrittenFromTheRecordMenuMeetsWhoeverTypesTheCode) {
    auto& form = user.open<TPROVA>();
    user.press("F6");
    EXPECT_THAT(form.find<ui::Menu>("popup_archivio")->captions().first().toStdString(), HasSubstr("Tabella: TMA"));
    user.expect_form("TPOSTIT", [&] { user.type("inventario in corso").press("Ctrl+Enter"); }).choose("Post-it");
    user.press("Esc");

    act_as("ROSSI");
    set_company("postit_in_ricerca", "si");
    user.open<TPROVA>();
    user.expect_form("TPOSTIT", [&] {
        EXPECT_EQ(user.text("v_note_altri"), "DEMO: inventario in corso");
        user.screenshot("postit").press("Esc");
    });
    // Once on leaving the field, and not again when the whole panel is checked.
    user.press("Enter Ctrl+Enter");
    EXPECT_EQ(user.focus(), "v_conferma");

    user.press("Esc");
    execute("update arc.pit set privato = 'si'");
    user.open<TPROVA>();
    user.press("Enter");
}

TEST_F(ProgramTest, TheResultPageSearchesItsGridAndEscGoesBack) {
    auto& form = user.open<TPROVA>();
    user.press("Ctrl+Enter Enter");
    EXPECT_EQ(user.focus(), "v_griglia");

    user.expect_form<TIMPALF>([&](TIMPALF&) { user.enter("ret"); }).press("Ctrl+F");
    const QString first = form.query["codice"].text();
    user.press("Ctrl+S");
    EXPECT_GT(form.query["codice"].text(), first);
    sessione.ultimo_testo_ricerca = "introvabile";
    user.expect_message("non trovato").press("Ctrl+S");

    user.right_click(form.v_griglia);
    user.expect_form("TNOTE", [&] {
        EXPECT_EQ(user.text("v_note"), form.query.sql());
        user.screenshot("note").press("Esc");
    });
    user.choose("Sintassi SQL");

    user.press("Esc");
    EXPECT_EQ(user.focus(), "v_tma_codice");
    EXPECT_TRUE(form.is_open());
}

class SavedParameters : public ProgramTest {
protected:
    void save_as(const QString& name, bool shared) {
        user.expect_form("TNOMEPARSEL", [=, this] {
            user.enter(name);
            if (shared)
                user.click("v_privato");
            user.click("v_conferma");
        });
        user.press("Ctrl+Enter").click("tool_salva_parsel").press("Esc");
    }
};

TEST_F(SavedParameters, ComeBackAsTheyWereSaved) {
    auto& saved = user.open<TPROVA>();
    user.enter("DEP").fill("v_lotto", "a;b").fill("v_quantita", "1234").fill("v_data", "31/12/2026");
    saved.v_tipo.set_items({"carico", "x|y", "z;"});
    user.fill("v_tipo", "x|y").click("v_obsoleti");
    const QString values = leggi_campi_valori(saved);
    save_as("fine anno", false);

    auto& form = user.open<TPROVA>();
    user.expect_form<TPARSEL>([&](TPARSEL&) { user.screenshot("parsel").press("Enter"); }).click("tool_leggi_parsel");
    EXPECT_EQ(leggi_campi_valori(form), values);
    EXPECT_EQ(form.v_quantita.number(), 1234);
    EXPECT_THAT(form.v_tipo.items(), ElementsAre("carico", "x|y", "z;"));
}

TEST_F(SavedParameters, OnlySharedOnesReachOtherUsersAndMayApplyByThemselves) {
    user.open<TPROVA>();
    save_as("mio", false);
    user.open<TPROVA>();
    user.enter("DEP");
    save_as("di tutti", true);

    act_as("ROSSI");
    set_company("filtri_automatici", "si");
    EXPECT_EQ(user.open<TPROVA>().v_tma_codice.text(), "DEP");
}

TEST_F(ProgramTest, KeysAreConvertedToTheKindOfTheirField) {
    insert("tvf", {{"tva_codice", "EURO"}, {"data", Date(2026, 12, 31)}, {"cambio", 1}});
    TMyQuery_zt tvf(ARC.arcdit, "select * from tvf where tva_codice = :tva_codice and data = :data");
    tvf.open();
    EXPECT_TRUE(TFORMBASE::carica_parametro_query(tvf, Variant::List{"EURO", "31/12/2026"}));
    EXPECT_FALSE(TFORMBASE::carica_parametro_query(tvf, Variant::List{"EURO", "mai"}));
    // Compared as a number, 0 would match every code.
    EXPECT_FALSE(TFORMBASE::carica_parametro_query(tvf, Variant::List{0, "31/12/2026"}));
}

TEST_F(ProgramTest, ADocumentNumberIsProposedTakenAndGivenBackOnCancel) {
    auto& form = user.open<TPROVA>();
    const contatore_documenti counter{.tipo = "ORDINI PRODUZIONE", .data = today()};
    const auto last = [] { return value("select progressivo from cnt where tipo = 'ORDINI PRODUZIONE'").integer(); };
    form.tabella.set_sql("select * from opt limit 0");
    form.tabella.open();
    form.tabella.append();

    form.entra_numero_documento(form.v_quantita, counter);
    EXPECT_EQ(form.v_quantita.number(), 1);
    EXPECT_EQ(last(), 0);
    form.esci_numero_documento(form.v_quantita, counter);
    EXPECT_EQ(last(), 1);
    form.tabella.cancel();
    EXPECT_EQ(last(), 0);

    form.v_quantita.set_value(0);
    user.expect_message("numero documento");
    EXPECT_THROW(form.esci_numero_documento(form.v_quantita, counter), Abort);
}

/// Opened by a program in the middle of its selection, as the selection dialogs are.
class TPROVASEL : public TPROVA {
public:
    TPROVASEL() { azzera_filtri = false; }
};

TEST_F(ProgramTest, ABatchProgramStartsWithoutTheFiltersOfAnEarlierOneButASelectionDialogKeepsThem) {
    sessione.filtri.testo_filtro_clienti = "(cli.codice = 'C1')";
    sessione.filtri.testo_filtro_vuoti = "(tvu.codice = 'V1')";
    ui::create<TPROVASEL>();
    EXPECT_EQ(sessione.filtri.testo_filtro_clienti, "(cli.codice = 'C1')");

    ui::create<TPROVA>();
    for (const auto& [nome, testo] : sessione.filtri.elenco())
        EXPECT_EQ(testo, "") << nome.toStdString();
}

TEST_F(ProgramTest, SurvivesARandomUser) {
    user.open<TPROVA>();
    act_at_random(user, {.steps = 400,
                         .texts = {"SEDE", "DEP"},
                         .keys = {"F4", "F5", "F6", "Ctrl+Enter", "Ctrl+F", "Ctrl+S", "Ctrl+F12"},
                         .reopen = [&] { user.open<TPROVA>(); },
                         .invariant = [] { EXPECT_FALSE(sessione.campi_in_controllo); }});
}

} // namespace
} // namespace zt::test
