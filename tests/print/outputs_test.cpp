#include "tests/print/fixture.h"

#include "core/eccezioni.h"
#include "platform/report/archive.h"
#include "platform/report/designer/designer.h"
#include "tests/kit/installed/scripts.h"
#include "tests/kit/python/python.h"

namespace zt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Outputs = PrintTest;

QString pressed_output(const TSTAMPA& form) {
    for (const ui::ToolButton* button : {&form.v_visualizza, &form.v_stampa, &form.v_file, &form.v_excel})
        if (button->down())
            return button->name();
    return {};
}

TEST_F(Outputs, ThePreviewPagesZoomsPrintsAndLeavesTheFormReady) {
    execute("insert into tum (codice, descrizione) select concat('U', seq), 'unità' from seq_100_to_220");
    set_user("tipo_anteprima", "150 %");
    auto& form = user.open<TSTATUM>();
    user.screenshot("stampa").expect_form<TPrintPreview2>([&](TPrintPreview2& preview) {
        report::PageViewer& viewer = preview.viewer();
        EXPECT_EQ(viewer.percentage(), 150);
        user.press("Ctrl+End PgUp");
        EXPECT_EQ(user.text("v_pagina"), "2");
        user.press("Ctrl+F").type("u-+").press("Enter");
        EXPECT_EQ(viewer.percentage(), 150);
        user.enter("U220");
        EXPECT_EQ(viewer.current_page(), 2);

        const std::tuple<int, const char*, int> steps[] = {
            {75, "ingrandisci", 80}, {75, "rimpicciolisci", 60}, {245, "ingrandisci", 245}, {35, "rimpicciolisci", 35}};
        for (const auto& [from, button, to] : steps) {
            viewer.set_percentage(from);
            user.fill("v_zoom", "boh").click(button);
            EXPECT_EQ(viewer.percentage(), to);
        }
        user.click("tool_pagina_intera").press("Ctrl+Home").screenshot("anteprima");
        // A print to a file from the preview says where it went.
        user.expect_form<report::PrintDialog>([&](auto&) {
                user.click("to_file").fill("file_type", "PDF File").fill("file_name", home("anteprima")).click("ok");
            })
            .press("Ctrl+P");
        EXPECT_EQ(preview.find<ui::StatusBar>("FStatusBar")->text(1), "scritto il file " + home("anteprima.pdf"));
        user.screenshot("anteprima_su_file");
        EXPECT_THAT(tool_output("pdfinfo", {home("anteprima.pdf")}), Shows("Pages:"));
        expect_print_dialog().press("Ctrl+P").press("Esc");
    });
    user.press("Ctrl+Enter Enter");

    ASSERT_EQ(tray.jobs.size(), 1U);
    EXPECT_THAT(page_texts(tray.jobs[0].document)[2], Shows("|U220|unità|"));
    EXPECT_TRUE(form.v_conferma.enabled());
    EXPECT_EQ(user.focus(), "v_nota");
    EXPECT_EQ(count("arc_ordinamento.documento_pdf"), 0);
}

TEST_F(Outputs, OnlySupervisorsAndMaintainersReachTheDesigner) {
    user.open<TSTATUM>();
    user.expect_form<TPrintPreview2>([&](auto&) {
        user.expect_form<report::Designer>([&](auto&) { user.screenshot("personalizza").press("Esc"); })
            .click("personalizza");
    });
    user.click("v_conferma").click("v_esci");

    act_as("ANNA");
    user.open<TSTATUM>();
    user.expect_form<TPrintPreview2>([&](TPrintPreview2& preview) {
        EXPECT_EQ(preview.find("personalizza"), nullptr);
        user.press("Esc");
    });
    user.click("v_conferma");
}

// A maintainer who is one no longer is refused the save of the designer it had open, and the designer from the
// preview it has open: the models stay as they were.
TEST_F(Outputs, AUserNoLongerAMaintainerNeitherSavesAModelNorOpensTheDesigner) {
    act_as("MARCO", {{"manutentore", "si"}});
    const auto maintainer = [](const char* value) {
        system_database().execute("update utn set manutentore = :value where codice = 'MARCO'", QString(value));
    };
    const auto models = [this] {
        QByteArray all;
        for (const QString& file : files_below(home(), "*.rtm"))
            all += file.toUtf8() + '\0' + io::read_file(home(file)) + '\0';
        return all;
    };
    const QByteArray before = models();
    const QString refusal = "solo un supervisore o un manutentore può personalizzare i modelli di stampa";

    user.open<TSTATUM>();
    user.expect_form<TPrintPreview2>([&](auto&) {
        user.expect_form<report::Designer>([&](auto&) {
                maintainer("no");
                user.expect_message("il modello non è stato salvato\r" + refusal).press("Ctrl+S").press("Esc");
            })
            .click("personalizza");
    });
    user.click("v_conferma").click("v_esci");
    EXPECT_EQ(models(), before);

    maintainer("si");
    user.open<TSTATUM>();
    user.expect_form<TPrintPreview2>([&](auto&) {
        maintainer("no");
        user.expect_message(refusal).click("personalizza").press("Esc");
    });
    user.click("v_conferma");
}

TEST_F(Outputs, TheUsersSettingsHideTheProgramsAndAPrinterMakesTheRunDirect) {
    insert("arc.prt", {{"codice", "LASER"}, {"stampante", "Laser uffici"}, {"margine_sinistro_verticale", 1}});
    settings_of("STATUM", {{"copie", 5}, {"standard_output", "disco"}});
    EXPECT_EQ(pressed_output(user.open<TSTATUM>()), "v_file");
    user.click("v_esci");

    insert("arc.utp", {{"utn_codice", "DEMO"}, {"prg_codice", "STATUM"}, {"prt_codice", "LASER"}, {"copie", 2}});
    auto& form = user.open<TSTATUM>();
    user.click("v_conferma");
    ASSERT_EQ(tray.jobs.size(), 1U);
    EXPECT_EQ(tray.jobs[0].printer.name, "Laser uffici");
    EXPECT_EQ(tray.jobs[0].printer.copies, 2);
    EXPECT_EQ(form.ppReport.design.margins, (report::Margins{.left = 25.4}));
    EXPECT_FALSE(form.is_open());
}

TEST_F(Outputs, ForbiddenOutputsStayForbidden) {
    set_user("user_host", "localhost");
    set_user("user_e_mail", "demo@valbruna.example");
    const qint64 id = settings_of("STATUM", {{"consenti_anteprima", "no"}, {"consenti_excel", "no"}});
    auto& form = user.open<TSTATUM>();
    QStringList cycle;
    for (int n = 0; n < 3; ++n) {
        cycle << pressed_output(form);
        user.press("Ctrl+F1");
    }
    EXPECT_THAT(cycle, ElementsAre("v_stampa", "v_file", "v_stampa"));
    user.click("tool_email_report").click("tool_email_report");
    EXPECT_FALSE(form.v_visualizza.enabled() || form.v_excel.enabled());
    user.click("v_esci");

    execute("update arc.prp set consenti_stampa = 'no', consenti_archiviazione = 'no' where id = :id", id);
    auto& refused = user.open<TSTATUM>();
    user.expect_message("il programma non è abilitato alla stampa").click("v_conferma");
    EXPECT_FALSE(refused.is_open());
}

TEST_F(Outputs, TheArchiveAndTheSpreadsheetHoldTheRowsAndAreNamedInTheStatusBar) {
    auto& form = user.open<TSTATUM>();
    const auto status = [&] { return form.statusbar.text(TSTATUM::aiuto_campo); };
    user.click("v_file").expect_file_dialog(home("elenco")).expect_message("non avendo indicato il codice utente");
    user.click("v_conferma");
    EXPECT_THAT(page_texts(report::read_archive(home("elenco.RAF"))), ElementsAre(Shows("|KG|")));
    EXPECT_EQ(status(), "scritto il file " + home("elenco.RAF"));

    user.click("v_excel").click("v_conferma");
    ASSERT_EQ(opened_documents().size(), 1);
    EXPECT_THAT(opened_documents()[0], Shows("/statum_"));
    EXPECT_TRUE(workbook_rows(opened_documents()[0]).value(1).startsWith("'KG'|"));
    EXPECT_EQ(status(), "scritto il file " + opened_documents()[0]);

    // The name stays until the focus moves on.
    user.press("Tab");
    EXPECT_THAT(status(), testing::Not(Shows("scritto il file")));
}

// The program's Excel text runs as a read: another statement is refused before it reaches the server.
TEST_F(Outputs, AnExcelTextThatIsNoSelectIsRefusedWithoutRunning) {
    execute("update arc.prg set testo_excel = :testo where codice = 'STATUM'",
            "update arc.utn set descrizione = 'cambiata' where codice = 'DEMO'");
    auto& form = user.open<TSTATUM>();
    user.click("v_excel").expect_form<ui::MessageForm>([&](ui::MessageForm& box) {
        EXPECT_THAT(box.message().text, Shows("il testo Excel del programma STATUM non è una sola istruzione select"));
        user.screenshot("excel_rifiutato");
        box.Close();
    });
    user.click("v_conferma");
    EXPECT_THAT(opened_documents(), IsEmpty());
    EXPECT_EQ(value("select descrizione from arc.utn where codice = 'DEMO'"), "Utente dimostrativo");
    EXPECT_TRUE(form.is_open());
}

TEST_F(Outputs, ThePrintDialogWritesFilesOrAbandonsTheRun) {
    auto& form = user.open<TSTATUM>();
    const auto print_to = [&](const QString& type, const QString& name) {
        user.expect_form<report::PrintDialog>(
            [&](auto&) { user.click("to_file").fill("file_type", type).fill("file_name", home(name)).click("ok"); });
        user.click("v_stampa").click("v_conferma");
    };
    print_to("Bitmap File", "stampa.bmp");
    EXPECT_TRUE(io::read_file(home("stampa.tif")).startsWith("II*"));

    form.nome_file_di_testo = "listino";
    print_to("PDF File", "prova.pdf");
    EXPECT_THAT(tool_output("pdfinfo", {home("listino.pdf")}), Shows("Arredi Valbruna S.r.l. Manzano"));
    EXPECT_THAT(opened_documents(), ElementsAre(home("listino.pdf")));

    user.expect_form<report::PrintDialog>([&](auto&) { user.press("Esc"); }).click("v_conferma");
    EXPECT_TRUE(form.stampa_abortita);
    EXPECT_FALSE(form.is_open());
}

// The name that the dialog proposes leaves room for the extension, and a long description loses its own end: the
// date and the model stay, and the form says where the file went.
TEST_F(Outputs, APrintToFileFromTheDialogIsNamedWithinTheLimitAndToldInTheStatusBar) {
    // The name holds the day, which must not change between the print and the check.
    const WorkingDay day{6, 15};
    execute("update arc.prg set descrizione = :descrizione where codice = 'STATUM'", QString(80, QChar(0x20AC)));
    auto& form = user.open<TSTATUM>();
    QString proposed;
    user.expect_form<report::PrintDialog>([&](auto&) {
        proposed = user.text("file_name");
        user.screenshot("nome_lungo");
        user.click("to_file").fill("file_type", "PDF File").click("ok");
    });
    user.click("v_stampa").click("v_conferma");
    const QString written = proposed + ".pdf";
    EXPECT_LE(QFileInfo(written).fileName().toUtf8().size(), io::longest_name_bytes);
    EXPECT_THAT(QFileInfo(written).fileName(), Shows(today().text("yyyy MM dd")));
    EXPECT_THAT(tool_output("pdfinfo", {written}), Shows("Pages:"));
    EXPECT_EQ(form.statusbar.text(TSTATUM::aiuto_campo), "scritto il file " + written);
    user.screenshot("stampa_su_file");
}

TEST_F(Outputs, EveryPaperPrintGetsItsContextualPdf) {
    settings_of("STATUM", {{"stampa_pdf", "si"}, {"copie", 3}});
    auto& form = user.open<TSTATUM>();
    for (int run = 1; run <= 2; ++run) {
        print_on_paper();
        EXPECT_EQ(tray.jobs.size(), run);
        EXPECT_EQ(tray.jobs.back().printer.copies, 3);
        EXPECT_TRUE(form.tool_pdf.down());
        EXPECT_TRUE(QFile::remove(home("stampe/DEMO_STATUM.pdf")));
    }
}

TEST_F(Outputs, OnlyTheFirstFormTakesTheDirectPdfSwitch) {
    sessione.stampa_diretta_pdf = true;
    user.open<TSTATUM>();
    user.click("v_conferma").press("Esc");
    EXPECT_THAT(pdf_text(home("stampe/DEMO_STATUM.pdf")), Shows("KG"));
    EXPECT_THAT(opened_documents(), IsEmpty());
    EXPECT_FALSE(user.open<TSTATUM>().tool_pdf.down());
}

TEST_F(Outputs, AnOutputThatTheMachineRefusesIsToldWithWhatToDoAndReportsNoFault) {
    io::write_text(home("occupato"), "a file where the folder should be");
    set_company("cartella_stampe", home("occupato"));
    auto& form = user.open<TSTATUM>();

    // The machine's printers: a test machine has none, or not the one named.
    const ScopedValue printers(report::spooler, [](const report::Document& document, const report::PrinterSetup&) {
        report::print_document(document, {.name = "Sparita"});
    });
    user.click("v_stampa");
    expect_print_dialog().expect_form<ui::MessageForm>([&](ui::MessageForm& box) {
        EXPECT_EQ(box.message().severity, ui::Severity::warning);
        EXPECT_THAT(box.message().text, Shows("la stampante Sparita non è disponibile: accendila"));
        user.screenshot("print_without_printer");
        box.Close();
    });
    user.click("v_conferma");
    user.wait_until([&] { return form.v_conferma.enabled(); });
    EXPECT_TRUE(form.stampa_fallita);

    user.click("v_visualizza").click("tool_pdf");
    user.expect_message("impossibile creare la cartella " + home("occupato") + ": controlla").click("v_conferma");
    user.wait_until([&] { return form.v_conferma.enabled(); });
    EXPECT_TRUE(form.stampa_fallita);
    EXPECT_FALSE(QFileInfo::exists(file_bugreport()));
}

TEST_F(Outputs, AFailedPrintIsNeitherRecordedNorOpened) {
    write_template("report/STATUM_STANDARD.RTM",
                   R"({"bands": [{"kind": "detail", "components": [{"kind": "data_text", "field": "sparito"}]}]})");
    auto& form = user.open<TSTATUM>();
    user.click("tool_pdf").expect_message("si è verificato il seguente problema:");
    user.expect_message("bugreport.txt", ui::Answer::no).click("v_conferma");
    EXPECT_TRUE(form.stampa_fallita);

    // The report that the user asks for is named where the file of the print would have been.
    user.expect_message("si è verificato").expect_message("bugreport.txt", ui::Answer::yes);
    user.click("v_conferma").wait_until([&] { return form.v_conferma.enabled(); });
    EXPECT_EQ(form.statusbar.text(TSTATUM::aiuto_campo), "scritto il file " + file_bugreport());
    EXPECT_THAT(io::read_text(file_bugreport()), Shows("sparito"));
    EXPECT_EQ(count("arc_ordinamento.documento_pdf"), 0);
    EXPECT_THAT(opened_documents(), IsEmpty());
}

TEST_F(Outputs, InterrompiStopsALongPrint) {
    auto& form = user.open<TSTATUM>();
    form.interruzione_elaborazione = true;
    int records = 0;
    form.preparazione = [&] {
        for (; records < 1000; ++records) {
            if (records == 10)
                user.click("v_interrompi");
            form.controllo_interrompi();
        }
    };
    user.click("v_conferma");
    EXPECT_EQ(records, 10);
    EXPECT_FALSE(form.is_open());
}

} // namespace
} // namespace zt::test
