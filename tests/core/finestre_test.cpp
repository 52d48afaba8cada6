#include "core/controlli.h"
#include "core/eccezioni.h"
#include "core/lookup.h"
#include "core/messaggi.h"
#include "core/programmi.h"
#include "platform/base/refusal.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/kit/company/company.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

using testing::ElementsAre;

class TPROVA : public ui::Form, public programma_eseguibile {};
ZT_REGISTER_FORM(TPROVA);

class TVIETATO : public TPROVA {
    void FormCreate() override { esegui_form = false; }
};
ZT_REGISTER_FORM(TVIETATO);

// These tests link no higher layer, so the names of its forms are free.
class TVISINH : public ui::Form, public finestra_lookup {};
ZT_REGISTER_FORM(TVISINH);

class TNOTE : public ui::Form, public finestra_note {};
ZT_REGISTER_FORM(TNOTE);

class TSCONTIPERC : public ui::Form, public finestra_sconti {};
ZT_REGISTER_FORM(TSCONTIPERC);

class TSCHEDA : public ui::Form {
public:
    ui::Panel& pannello = add<ui::Panel>("pannello");
    ui::GroupBox& gruppo = add<ui::GroupBox>("gruppo");
    ui::Edit& v_codice = add<ui::Edit>("v_codice");
    ui::Edit& v_totale = add<ui::Edit>("v_totale", {.read_only = true});
    ui::Edit& v_sconto = add<ui::Edit>("v_sconto");
    ui::CheckBox& v_evaso = add<ui::CheckBox>("v_evaso");

private:
    void FormCreate() override {
        gruppo.set_layout(Row{v_sconto, v_evaso});
        pannello.set_layout(Column{v_codice, v_totale, gruppo});
        set_layout(pannello);
    }
};

TEST(Messages, EachKindHasItsTextAndItsAnswers) {
    User user;
    user.expect_message("non è consentito");
    EXPECT_EQ(messaggio(msg::valore_non_consentito, "quantità"), 0);
    EXPECT_EQ(user.messages().last().simplified(), "il valore utilizzato per il campo [quantità] non è consentito");
    user.expect_message("conferma cancellazione del codice", ui::Answer::yes);
    EXPECT_EQ(messaggio(msg::conferma_cancellazione, "A1"), 1);
    user.expect_message("tutti", ui::Answer::yes_to_all);
    EXPECT_EQ(messaggio(msg::domanda_tutti, "tutti"), 2);

    const auto pressing = [&](const char* key) {
        user.expect_form<ui::MessageForm>([&user, key](ui::MessageForm&) { user.press(key); });
    };
    pressing("Enter");
    EXPECT_EQ(messaggio(msg::domanda, "?"), 1);
    pressing("Enter");
    EXPECT_EQ(messaggio(msg::domanda_no, "?"), 0);
    user.expect_form<ui::MessageForm>([&](ui::MessageForm&) { user.click("ok"); });
    EXPECT_EQ(messaggio_nuovo(msg::domanda, "?", 2, "a;b;c"), 2);
    pressing("Esc");
    EXPECT_EQ(messaggio_nuovo(msg::domanda, "?", 2, "a;b;c"), 0);
}

TEST(Controls, AContainerGivesBackOnlyWhatItTook) {
    User user;
    auto& form = user.open<TSCHEDA>();
    const auto editable = [&] {
        QStringList names;
        for (auto* field : form.components<ui::Field>())
            if (abilita_controllo(*field, true))
                names << field->name();
        return names;
    };
    abilita_contenitore(form.pannello, false);
    EXPECT_THAT(editable(), ElementsAre());
    disabilita_controllo(form.v_codice);
    abilita_contenitore(form.pannello, true);
    EXPECT_THAT(editable(), ElementsAre("v_sconto", "v_evaso"));
    EXPECT_FALSE(form.v_codice.tab_stop());
    EXPECT_TRUE(abilita_controllo(form.v_codice));
}

TEST(Controls, DialogsWriteTheirResultBack) {
    User user;
    auto& form = user.open<TSCHEDA>();
    form.v_sconto.set_text("0001");
    user.expect_form<TSCONTIPERC>([](TSCONTIPERC& dialog) {
        EXPECT_EQ(std::exchange(dialog.tsm_codice, "0002"), "0001");
        dialog.Close();
    });
    sconti_percentuale(form.v_sconto);
    EXPECT_EQ(form.v_sconto.text(), "0002");

    sql::MemoryTable table({{"note", sql::FieldKind::memo}});
    table.add({"prima"});
    for (const bool editable : {false, true}) {
        user.expect_form<TNOTE>([](TNOTE& editor) {
            editor.note += " e dopo";
            editor.Close();
        });
        edit_note(table, "note", editable);
        EXPECT_EQ(table["note"].text(), editable ? "prima e dopo" : "prima");
    }
}

class Programs : public CompanyTest {
protected:
    User user;
};

TEST_F(Programs, AFormRunsWithItsValueByCodeOrAlias) {
    insert("arc.pra", {{"codice", "ALIAS"}, {"prg_codice", "PROVA"}});
    const auto expect_modal_run = [&] {
        user.expect_form<TPROVA>([](TPROVA& form) {
            EXPECT_EQ(form.codice, 7);
            form.Close();
        });
    };
    expect_modal_run();
    EXPECT_TRUE(esegui_programma("alias", 7));

    EXPECT_TRUE(esegui_programma("PROVA", 7, false));
    EXPECT_FALSE(user.form().is_modal());
    set_user("esegui_modale", "si");
    expect_modal_run();
    EXPECT_TRUE(esegui_programma("PROVA", 7, false));
}

TEST_F(Programs, OneThatIsMissingOrRefusedDoesNotRunAndLeavesNoValues) {
    sessione.valori_passati[29] = 10;
    user.expect_message("GESART non fa parte di questa installazione");
    EXPECT_FALSE(esegui_programma("GESART", "A1"));
    EXPECT_TRUE(sessione.valori_passati[29].is_null());
    EXPECT_FALSE(esiste_programma("GESART"));
    EXPECT_FALSE(esegui_programma("VIETATO"));
}

TEST_F(Programs, AnExternalOneGetsTheLoginAsTagsAndNoPassword) {
    insert("arc.prg", {{"codice", "ESTERNO"}, {"programma_esterno", "esterno"}});
    act_as("ANNA");
    io::write_text(home("exe/esterno"), "#!/bin/sh\necho \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.txt\"\n");
    QFile::setPermissions(home("exe/esterno"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(esegui_programma("esterno"));
    user.wait_until([&] { return io::file_exists(home("exe/esterno.txt")); });
    EXPECT_EQ(io::read_text(home("exe/esterno.txt")), "<utente>ANNA</utente> <ditta>DEMO</ditta> <esercizio>" +
                                                          sessione.esercizio_corrente +
                                                          "</esercizio> <programma>ESTERNO</programma>\n");

    EXPECT_TRUE(esegui_file(home("exe/esterno.txt")));
    EXPECT_THAT(opened_documents(), ElementsAre(home("exe/esterno.txt")));
    user.expect_message("file: assente.exe");
    EXPECT_FALSE(esegui_file("assente.exe", "a b"));
}

TEST_F(Programs, AnAgentsLookupShowsOnlyTheirCustomers) {
    set_company("nuovo_vis", "no");
    act_as("ANNA", {{"tag_filtro", "si"}, {"tag_codice", "AG1"}});
    user.expect_form<TVISINH>([](TVISINH& grid) {
        EXPECT_EQ(grid.nomelookup, "cliag");
        EXPECT_EQ(grid.filtro_01, "AG1");
        EXPECT_EQ(grid.filtro_02, 5);
        EXPECT_EQ(std::exchange(sessione.risultato_lookup, "C2"), "C1");
        grid.Close();
    });
    Variant code = "C1";
    lookup_archivio(ARC.arcdit, "cli", "CLI", code, {.filtro_01 = "altro", .filtro_02 = 5});
    EXPECT_EQ(code, "C2");

    set_company("nuovo_vis", "si");
    user.expect_message("VIS20INH non fa parte");
    lookup_archivio(ARC.arcdit, "art", "ART", code);
    EXPECT_EQ(code, "C2");
}

TEST_F(Programs, AnUncaughtErrorIsShownAndReportedWithoutPasswords) {
    act_as("ANNA");
    set_configuration(sezione_funzioni_varie, "bugreport_nominale", "si");
    user.expect_message("guasto");
    gestione_eccezione(Error("guasto con " + password_of("ANNA") + " near 'IDENTIFIED BY 'al''tra''"));
    const QString report = io::read_text(home("exe/bugreport_ANNA.txt"));
    EXPECT_TRUE(report.contains("errore: guasto con *** near 'IDENTIFIED BY '***'")) << report;
    EXPECT_FALSE(report.contains("tra'")) << report;
}

TEST_F(Programs, WhatTheMachineRefusesIsShownAndNotReported) {
    user.expect_message("nessun programma di questo computer lo apre");
    gestione_eccezione(Refusal("nessun programma di questo computer lo apre"));
    EXPECT_FALSE(QFileInfo::exists(home("exe/bugreport.txt")));
}

TEST_F(Programs, TheServersOwnWordsGoOnlyToTheReport) {
    const QString server_text = "Table `arc_demo`.`mmr` is corrupted. Please drop the table and recreate. (1877)";
    user.expect_message("ripristinare l'ultimo backup");
    gestione_eccezione(sql::ServerError(sql::ServerError::damaged_table,
                                        "la tabella mmr del database è danneggiata: ripristinare l'ultimo backup",
                                        "HY000", server_text));
    EXPECT_FALSE(user.messages().join(' ').contains("drop"));
    const QString report = io::read_text(home("exe/bugreport.txt"));
    EXPECT_TRUE(report.contains("backup\r\nserver: " + server_text)) << report;
}

} // namespace
} // namespace zt::test
