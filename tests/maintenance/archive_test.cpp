#include "framework/GGNAVIGA.h"
#include "tests/kit/user/random_user.h"
#include "tests/maintenance/fixture.h"

#include <QFile>

namespace zt::test {
namespace {

class Archive : public MaintenanceTest {
protected:
    Archive() { three_locations(); }

    void store(const QString& code, const QString& description) {
        user.enter(code).enter(description).press("Ctrl+Enter");
    }
    void set_filter(const QString& condition) {
        user.expect_form("TFILTROARC", [&] { user.fill("v_filtro_gesarc", condition).click("v_conferma"); });
        user.press("Ctrl+Alt+F");
    }
};

TEST_F(Archive, StoresFiltersCopiesAndDeletes) {
    execute("delete from tub where codice <> ''");
    user.open<TGESTUB>();
    store("A1", "Nord");
    store("B1", "Cella");
    store("C1", "Sud");
    EXPECT_THAT(locations(), ElementsAre("A1|Nord", "B1|Cella", "C1|Sud"));
    EXPECT_EQ(sessione.codice_record_inserito, "C1");

    user.expect_form("TFILTROARC", [&] {
        user.fill("v_campo", "descrizione").fill("v_operazione", "diverso").fill("v_alfa", "Cella").click("v_aggiorna");
        user.fill("v_campo", "id").fill("v_operazione", "maggiore").screenshot("filtroarc").click("v_aggiorna");
        EXPECT_EQ(user.text("v_filtro_gesarc"), "descrizione <> 'Cella' and id > 0");
        user.press("Ctrl+Enter Enter");
    });
    EXPECT_EQ(user.press("Ctrl+Alt+F Ctrl+Home").text("v_codice"), "A1");
    EXPECT_EQ(user.press("PgDown").text("v_codice"), "C1");
    user.expect_message("raggiunta la fine dell'archivio").press("PgDown");

    user.enter("A1").screenshot("gesarc");
    expect_prompt("C1").expect_message("il nuovo codice è già presente in archivio").press("F7");
    user.enter("A1");
    expect_prompt("D1").press("F7");
    EXPECT_THAT(locations(), ElementsAre("A1|Nord", "B1|Cella", "C1|Sud", "D1|Nord"));
    EXPECT_EQ(user.focus(), "v_codice");

    user.enter("D1").type("Ovest").press("Esc");
    EXPECT_EQ(user.text("v_descrizione"), "Nord");
    user.enter("D1").expect_message("[D1]", ui::Answer::yes).press("Ctrl+Del");
    EXPECT_THAT(locations(), ElementsAre("A1|Nord", "B1|Cella", "C1|Sud"));
    store("E1", "Est");
    EXPECT_EQ(locations().last(), "E1|Est");
}

TEST_F(Archive, RightsKeepTheDataAsItIs) {
    const QStringList before = locations();
    user.open<TGESTUB>();
    set_user("vietata_modifica", "si");
    user.expect_message("l'utente non può affettuare modifiche ai dati");
    store("A1", "Altro");
    user.expect_message("[A1]").expect_message("l'utente non può affettuare modifiche ai dati").press("Ctrl+Del");
    set_user("vietata_modifica", "no");
    set_user("disattiva_cancellazione", "si");
    user.expect_message("non è abilitato alla cancellazione").press("Ctrl+Del");
    user.expect_message("non è possibile chiudere il programma GESTUB da questa posizione")
        .close_window()
        .press("Esc Esc");

    insert("arc.prg", {{"codice", "GESTUB"}});
    insert("arc.abr", {{"utn_codice", "DEMO"}, {"prg_codice", "GESTUB"}});
    user.open<TGESTUB>();
    EXPECT_EQ(user.enter("B1").type("x").text("v_descrizione"), "Cella");
    EXPECT_EQ(user.press("Ctrl+Del Ctrl+Enter").enter("Z9").focus(), "v_codice");
    EXPECT_EQ(locations(), before);
}

TEST_F(Archive, TheHistoryArchiveCanOnlyBeRead) {
    const ScopedValue history(sessione.storico, true);
    user.open<TGESTUB>();
    user.expect_message("non si possono effettuare inserimenti nell'esercizio storico").enter("Z9");
    user.enter("A1").expect_message("non si possono effettuare variazioni nell'esercizio storico").type("x");
    user.expect_message("[A1]").expect_message("non si possono effettuare cancellazioni").press("Ctrl+Del");
    EXPECT_THAT(locations(), ElementsAre("A1|Nord", "B1|Cella", "C1|Sud"));
}

TEST_F(Archive, APassedCodeIsShownOrInserted) {
    open_on<TGESTUB>("B1").record_singolo = true;
    EXPECT_EQ(user.text("v_descrizione"), "Cella");
    user.expect_message("è possibile gestire solamente il codice attivo").type("x").press("Esc");

    open_on<TGESTUB>("N1");
    user.type("Nuova").press("Ctrl+Enter Esc");
    EXPECT_EQ(locations().last(), "N1|Nuova");

    sessione.codice_gesarc = "A1";
    user.open<TGESTUB>();
    user.press("PgDown").enter("C1");
    EXPECT_EQ(user.focus(), "v_codice");
    EXPECT_EQ(user.text("v_codice"), "A1");
}

TEST_F(Archive, TheFilterCannotEscapeTheKeyOrTheBaseFilter) {
    struct Form : TGESTUB {
        using TGESARC::prepara_navigazione;
    };
    auto& form = user.open<Form>();
    set_filter("codice = 'A1' or codice = 'C1'");
    EXPECT_EQ(user.press("Ctrl+Home PgDown").text("v_codice"), "C1");
    set_filter("1); delete from tub where (1");
    user.expect_error("SQL").press("Ctrl+Home");

    set_filter("");
    form.filtro_base = "descrizione <> 'Nord'";
    form.prepara_navigazione();
    EXPECT_EQ(user.press("Ctrl+Home").text("v_codice"), "B1");
    user.expect_message("raggiunto l'inizio dell'archivio").press("PgUp");
    user.expect_message("contiene in totale").click("v_tool_numero_record");
    EXPECT_EQ(locations().size(), 3);
}

TEST_F(Archive, ACompositeKeyMovesInKeyOrder) {
    struct Form : TGESARC {
        void FormCreate() override {
            tipo_programma = "gesarcass";
            tabella.set_sql("select * from coppie where lettera = :lettera and numero = :numero");
            pannello_codice.set_layout(add<trzdbedit_zt>("v_lettera", {.data = {tabella, "lettera"}}));
            TGESARC::FormCreate();
        }
    };
    as_administrator("create table coppie (id int, lettera varchar(2), numero int)");
    insert("coppie", "id, lettera, numero", {{1, "A", 2}, {2, "A", 5}, {3, "B", 1}, {4, "C", 9}});
    const auto& form = user.open<Form>();
    std::vector<int> visited;
    for (const char* key : {"PgDown", "PgDown", "PgDown", "PgDown", "PgUp", "PgUp", "Ctrl+End"}) {
        user.press(key);
        visited.push_back(form.tabella["id"].integer());
    }
    EXPECT_THAT(visited, ElementsAre(1, 2, 3, 4, 3, 2, 4));
}

TEST_F(Archive, AFailedStoreKeepsTheRecordAndRestoresTheFlags) {
    struct Form : TGESTUB {
        bool opens_lookup = false;
        using TGESARC::no_eventi_post, TGESARC::no_scroll;
        void controllo_campi() override { sessione.lookup_aperto = opens_lookup; }
    };
    auto& form = user.open<Form>();
    user.enter("D1").type("Doppia");
    form.opens_lookup = true;
    EXPECT_EQ(user.press("Ctrl+Enter").focus(), "v_descrizione");

    form.opens_lookup = false;
    form.no_eventi_post = true;
    insert("tub", {{"codice", "D1"}, {"descrizione", "Prima"}});
    user.expect_error("D1").press("Ctrl+Enter");
    EXPECT_EQ(user.text("v_descrizione"), "Doppia");
    EXPECT_FALSE(form.no_eventi_post || form.no_scroll || sessione.memorizzazione_in_corso);

    execute("delete from tub where codice = 'D1'");
    user.press("Ctrl+Enter");
    EXPECT_EQ(locations().last(), "D1|Doppia");
}

TEST_F(Archive, ANewRecordIsLedThroughItsPages) {
    struct Form : TGESTUB {
        ui::Page& second = add<ui::Page>("tab_pagina2", {.pages = tab_control, .caption = "altro"});
        void FormCreate() override {
            TGESTUB::FormCreate();
            second.set_layout(v_obsoleto);
        }
    };
    user.open<Form>();
    EXPECT_EQ(user.enter("D1").enter("Nuova").focus(), "v_obsoleto");
    EXPECT_EQ(user.press("Space Enter").focus(), "v_codice");
    EXPECT_EQ(value("select obsoleto from tub where codice = 'D1'"), "si");
    EXPECT_EQ(user.enter("D1").press("Enter").focus(), "v_codice");

    user.click("tab_pannello_ricerca").fill("v_barra_ricerca", "obsol").press("Enter").screenshot("gesarc_ricerca");
    EXPECT_EQ(user.text("lbl_indice"), "1 di 1");
}

TEST_F(Archive, TheLinkedProgramGetsEachValueAsOneArgument) {
    QFile script(home("collegato"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '<%s>' \"$@\" > \"$0.tmp$3\" && mv \"$0.tmp$3\" \"$0.$3\"\n");
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    script.close();
    insert("arc.prg", {{"codice", "GESTUB"}});
    insert("arc.pgp", {{"prg_codice", "GESTUB"},
                       {"programma_automatico_collegato", script.fileName()},
                       {"parametri_programma_automatico", "codice; assente;descrizione"}});
    const auto arguments = [&](const QString& operation) {
        QFile written(script.fileName() + '.' + operation);
        user.wait_until([&] { return written.open(QIODevice::ReadOnly); });
        return written.readAll();
    };

    user.open<TGESTUB>();
    store("D1", "a b; $(c)");
    EXPECT_EQ(arguments("inserimento"), "<DEMO><DEMO><inserimento><D1><a b; $(c)>");
    user.enter("A1").expect_message("[A1]").press("Ctrl+Del");
    EXPECT_EQ(arguments("cancellazione"), "<DEMO><DEMO><cancellazione><A1><Nord>");
}

TEST_F(Archive, TheNavigatorListsTheRecordsWithTheSameValue) {
    insert("tub", {{"codice", "D1"}, {"descrizione", "Nord"}});
    auto& form = user.open<TGESTUB>();
    user.enter("A1").press("Ctrl+F3");
    ASSERT_NE(dynamic_cast<TNAVIGA*>(&user.form()), nullptr);
    EXPECT_THAT(grid_column(0), ElementsAre("A1", "D1"));
    user.press("Down Enter");
    EXPECT_EQ(form.tabella["codice"], "D1");
    user.press("Enter").expect_message("il navigatore è già in esecuzione").press("Ctrl+F3");
}

TEST_F(Archive, SurvivesARandomUser) {
    act_at_random(user, {.seed = 6,
                         .steps = 3000,
                         .texts = {"A1", "B1", "C1", "D1", "l'a", "Nord"},
                         .keys = {"F2", "F3", "F7", "Ctrl+Enter", "Ctrl+Del", "Ins", "PgUp", "PgDown", "Ctrl+Home",
                                  "Ctrl+End", "Ctrl+F3", "Ctrl+F1"},
                         .reopen = [&] { user.open<TGESTUB>(); },
                         .invariant =
                             [blank = count("tub where codice = ''")] {
                                 ASSERT_EQ(count("tub where trim(codice) = '' or trim(descrizione) = ''"), blank);
                             }});
}

} // namespace
} // namespace zt::test
