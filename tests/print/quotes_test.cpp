#include "tests/print/fixture.h"

#include "forms/GGSTAPREVCLI.h"
#include "framework/GGMAIL.h"
#include "platform/base/scoped.h"
#include "platform/io/process.h"
#include "tests/kit/mail/smtp_server.h"

namespace zt::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class Quotes : public PrintTest {
protected:
    Quotes() : PrintTest({.stage = Stage::samples}) {}

    TSTAPREVCLI& open_quote(int progressivo) {
        auto form = ui::create<TSTAPREVCLI>();
        form->progressivo = progressivo;
        return user.open(std::move(form));
    }

    static void name_parts(const QStringList& parts) {
        for (int n = 0; n < 5; ++n)
            set_company(QString("stampa_pdf_parte_0%1").arg(n + 1), parts.value(n, "nessuno"));
    }

    static void give_quote_2_to(const QString& code, const QString& name, const QString& second_name) {
        add_name(ARC.arcdit, code, {{"descrizione1", name}, {"descrizione2", second_name}});
        add_customer(ARC.arcdit, code);
        execute("update pvt set cli_codice = :code where progressivo = 2", code);
    }

    static void use_account(const io::SmtpAccount& account) {
        execute("update arc.utn set user_host = :host, porta_smtp = :port, user_id = :id, user_password = :password "
                "where codice = 'DEMO'",
                account.host, account.port, account.user, account.password);
        set_user("user_e_mail", "vendite@valbruna.example");
    }
};

TEST_F(Quotes, APdfGoesIntoTheCustomersFolderAndIsRecorded) {
    give_quote_2_to("C0042", "Delta-Nord S.p.A.", "Impianti");
    execute("update pvt set numero_documento = 128, serie_documento = 'B' where progressivo = 2");
    name_parts({"intestatario", "numero documento", "serie documento"});
    set_company("descrizione_campi_pdf", "no");
    // The demo's quote of 14 January, or of today on the days before.
    const QString numero = "num. 128 B del " + value("select data_documento from pvt where progressivo = 2").text();
    auto& form = open_quote(2);
    EXPECT_EQ(user.focus(), "v_conferma");
    EXPECT_THAT(user.text("Label7"), Shows("per cliente:  " + numero));
    user.click("tool_pdf").screenshot("staprevcli").press("Enter");

    const QString pdf =
        sessione.cartella_documenti_ditta + "/clienti/C0042/C0042_DeltaNord_SpAImpianti_000000128_B.pdf";
    EXPECT_THAT(pdf_text(pdf).simplified(),
                AllOf(Shows("Delta-Nord S.p.A."), Shows(numero),
                      Shows("Sedia Livenza faggio naturale PZ 24,0000 78,50 10 1.695,60"), Shows("TAV160"),
                      Shows("Totale EURO 4.879,51"), Shows("IT09054329991"), Shows("cap. sociale i.v.:")));
    EXPECT_THAT(rows("select prg_codice, pathname from arc_ordinamento.documento_pdf"),
                ElementsAre("STAPREVCLI|" + pdf));
    EXPECT_THAT(opened_documents(), ElementsAre(pdf));
    EXPECT_EQ(form.statusbar.text(TSTAPREVCLI::aiuto_campo), "scritto il file " + pdf);
    user.screenshot("staprevcli_pdf");

    // With no viewer for it, as on a bare machine, the user is told where the file is, whole, and what to do.
    io::make_folder(home("bin"));
    io::write_text(home("bin/xdg-open"), "#!/bin/sh\nexit 3\n");
    QFile(home("bin/xdg-open")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    const auto restore_path = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(home("bin")) + ":" + path);
    const ScopedValue no_viewer(io::document_opener, io::open_with_desktop);
    user.expect_form<ui::MessageForm>([&](ui::MessageForm& box) {
        EXPECT_EQ(box.message().severity, ui::Severity::information);
        EXPECT_EQ(box.message().text, "il documento è\r" + pdf +
                                          "\r\rnessun programma di questo computer lo apre: aprilo dalla sua "
                                          "cartella, o installa un programma che apra i file di questo tipo");
        const auto* text = box.find<ui::Label>("text");
        EXPECT_GE(text->widget().width(), text->widget().fontMetrics().horizontalAdvance(pdf));
        user.screenshot("staprevcli_no_viewer");
        box.Close();
    });
    user.press("Enter");
    EXPECT_EQ(form.statusbar.text(TSTAPREVCLI::aiuto_campo), "scritto il file " + pdf);
}

TEST_F(Quotes, FromTheMenuItAsksWhichQuoteAndEscGoesBackToTheList) {
    user.expect_form("TVISINH", [&] { user.press("Enter"); }).expect_form<TSTAPREVCLI>([&](TSTAPREVCLI& form) {
        const int first = form.progressivo;
        EXPECT_NE(first, 0);
        // Esc leaves the preview, then the quote for the list; another one is printed, and Esc on the list closes.
        user.expect_form<TPrintPreview2>([&](auto&) { user.press("Esc"); }).press("Enter");
        user.expect_form("TVISINH", [&] { user.press("Down Enter"); }).press("Esc");
        EXPECT_NE(form.progressivo, first);
        EXPECT_THAT(user.text("Label7"),
                    Shows("per cliente:  num. " +
                          value("select numero_documento from pvt where progressivo = :p", form.progressivo).text()));
        EXPECT_TRUE(form.is_open());
        user.expect_form("TVISINH", [&] { user.press("Esc"); }).press("Esc");
        EXPECT_FALSE(form.is_open());
    });
    esegui_programma("STAPREVCLI");
    user.expect_form("TVISINH", [&] { user.press("Esc"); });
    esegui_programma("STAPREVCLI");
}

TEST_F(Quotes, ALongQuoteRepeatsItsCaptionsAndHasEachRowAndTheTotalOnce) {
    execute(
        "insert into pvr (progressivo, riga, art_codice, descrizione1, tum_codice, tma_codice, tiv_codice, quantita, "
        "importo_sconto, note) select 3, 100 + seq, 'SED01', concat('Sedia così n. ', seq, '.'), 'PZ', 'SEDE', '22', 1, "
        "if(seq = 2, 12.5, 0), if(seq % 7 = 2, repeat('Sconto di 5 € a pezzo. ', 9), '') from seq_1_to_45");
    execute("update pvt set importo_spese_trasporto = 80 where progressivo = 3");
    open_quote(3);
    user.click("tool_pdf").press("Enter");
    const QString text = pdf_text(opened_documents().at(0));
    for (int n = 1; n <= 45; ++n)
        EXPECT_EQ(text.count(QString("Sedia così n. %1.").arg(n)), 1) << n;
    EXPECT_EQ(text.count("DESCRIZIONE"), 3);
    EXPECT_EQ(text.count("Totale EURO"), 1);
    EXPECT_THAT(text, AllOf(Shows("5 €"), Shows("spese di trasporto"), Not(Shows("bollo"))));
}

TEST_F(Quotes, ThePdfIsNamedByTheCompanysParts) {
    give_quote_2_to("C01", "ALFA BETA", "");
    execute("update pvt set numero_documento = if(progressivo = 2, 57, 0), data_documento = '2024-03-05'");
    const QStringList usual = {"tipo documento", "intestatario", "data documento", "numero documento"};
    const std::tuple<int, QStringList, const char*, const char*> cases[] = {
        {2, usual, "no", "preventivo_C01_ALFA_BETA_2024_03_05_000000057"},
        {2, usual, "si", "documento_preventivo_intestatario_C01_ALFA_BETA_data_2024_03_05_numero_000000057"},
        {3, {"numero documento", "progressivo", "documento origine"}, "si", "000000003_progressivo_0000000003_"},
        {99, usual, "no", ""},
    };
    for (const auto& [quote, parts, labels, name] : cases) {
        name_parts(parts);
        set_company("descrizione_campi_pdf", labels);
        EXPECT_EQ(open_quote(quote).nome_file_email_pdf, name);
        user.press("Esc");
    }
}

TEST_F(Quotes, NoCodeLeadsAPdfOutOfItsFolder) {
    const QString company = sessione.cartella_documenti_ditta;
    const std::tuple<const char*, const char*, QString> cases[] = {
        {"cliente", "..", company + "/nominativi/_/.._x.pdf"},
        {"cliente", "../a\\b", company + "/nominativi/.._a_b/.._x.pdf"},
        {"utente", "", company + "/DEMO/.._x.pdf"},
        {"", "", company + "/pdf/.._x.pdf"},
        {"ftp", "", company + "/pdf/.._x.pdf"},
    };
    auto& form = open_quote(3);
    user.click("tool_pdf").expect_message("nessun server ftp specificato");
    form.cfg_tipo_pdf = "N";
    form.nome_file_email_pdf = "../x";
    for (const auto& [setting, code, path] : cases) {
        set_company("cartella_pdf", setting);
        form.cfg_codice_pdf = code;
        user.click("v_conferma");
        EXPECT_EQ(opened_documents().last(), path);
    }

    set_up_link().execute("update tdo set server_ftp = 'ftp.example' where codice = 'PREV'");
    form.nome_file_email_pdf_forzato = home("forzato.pdf");
    user.click("v_conferma").click("v_conferma");
    EXPECT_THAT(opened_documents().mid(5), ElementsAre(home("forzato.pdf"), company + "/temp_ftp/.._x.pdf"));
}

TEST_F(Quotes, ComponentsFollowTheirRowAndPaperCopiesAreCaptioned) {
    set_company("prima_copia_staprev", "copia cliente");
    set_company("seconda_copia_staprev", "copia agente");
    set_company("quarta_copia_staprev", "copia archivio");
    settings_of("STAPREVCLI", {{"copie", 5}});
    open_quote(1);
    user.expect_form<TPrintPreview2>([&](auto&) { user.screenshot("preventivo").press("Esc"); }).press("Enter");

    const QStringList pages = print_on_paper();
    EXPECT_THAT(pages, ElementsAre(Shows("copia cliente"), Shows("copia agente"), Not(Shows("|copia ")),
                                   Shows("copia archivio"), Shows("copia archivio")));
    EXPECT_TRUE(pages.value(0).contains(QRegularExpression("TAV160.*PIANO160.*bordo smussato.*GAMBA72.*TAV200")));
}

TEST_F(Quotes, TheHeadingFollowsTheCompanysPaperAndTheDocumentType) {
    QImage logo(30, 10, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    logo.save(home("logo.png"));
    execute("update arc.dit set marchio_sinistra = 10, marchio_superiore = 20, marchio_altezza = 50, "
            "marchio_larghezza = 200, marchio_documento = 'si'");
    execute("update tdo set via_logo = 'Via della Mostra 1' where codice = 'PREV'");
    set_company("marchio_percorso", home("logo.png"));
    auto& form = open_quote(3);
    EXPECT_THAT(print_on_paper(), ElementsAre(AllOf(Shows("S.r.l. tavoli, sedie"), Shows("Via della Mostra 1"))));
    EXPECT_EQ(form.ppReport_documenti["pp_documenti_marchio"].box(), QRectF(2.54, 5.08, 50.8, 12.7));

    form.descrizione_documenti = "prestampato";
    EXPECT_THAT(print_on_paper(),
                ElementsAre(AllOf(Shows("Mobili Ferraris"), Not(Shows("Valbruna")), Not(Shows("Via della")))));
    for (const report::Item& item : tray.jobs.back().document.pages[0].items)
        EXPECT_TRUE(std::holds_alternative<report::Text>(item));
}

TEST_F(Quotes, AMailedQuoteReachesTheServerWithItsPdf) {
    const SmtpServer server;
    use_account(server.account());
    execute("update nom set e_mail_vendite = 'acquisti@casaestile.example' where codice = 'C001'");
    insert("nml",
           {{"nom_codice", "C001"}, {"descrizione", "Ada"}, {"mansione", "capo"}, {"email", "ada@casaestile.example"}});
    open_quote(2);

    user.click("tool_email").press("Ctrl+F1").click("v_conferma").click("tool_email");
    user.click("tool_email_interattivo").expect_form<TMAIL>([&](TMAIL& mail) {
        EXPECT_THAT(mail.v_indirizzo.items(),
                    ElementsAre(Shows("AMMINISTRAZIONE"), Shows("VENDITE"), "ADA  CAPO [ada@casaestile.example]"));
        EXPECT_EQ(mail.v_indirizzo.index(), 1);
        user.fill("v_indirizzo", "altro@casaestile.example").click("v_conferma");
    });
    user.click("v_conferma").expect_form<TMAIL>([&](auto&) { user.press("Esc"); }).click("v_conferma");
    user.click("tool_email_interattivo").click("tool_email_report");
    user.expect_form("TVISRIF", [&] { user.press("Enter"); }).expect_form<TMAIL>([&](auto&) {
        user.click("v_conferma");
    });
    user.click("v_conferma");

    QStringList recipients;
    for (const ReceivedMail& mail : server.received()) {
        recipients << mail.recipients;
        ASSERT_EQ(mail.attachments.size(), 1);
        io::write_file(home("ricevuto.pdf"), mail.attachments.first());
        EXPECT_THAT(pdf_text(home("ricevuto.pdf")), Shows("4.879,51"));
    }
    EXPECT_THAT(recipients,
                ElementsAre("acquisti@casaestile.example", "altro@casaestile.example", "ada@casaestile.example"));
    EXPECT_THAT(io::list_files(installazione.cartella_email), IsEmpty());
    EXPECT_THAT(opened_documents(), IsEmpty());
}

TEST_F(Quotes, MailCarriesTheProgramsCopiesAndAttachmentsButNeverAnEmptyPrint) {
    const SmtpServer server;
    use_account(server.account());
    io::write_text(home("condizioni.txt"), "condizioni");
    auto& form = user.open<TSTATUM>();
    form.tool_email.set_enabled(true);
    form.nom_email = "a@cliente.example";
    form.e_mail_nmldoc = "b@cliente.example";
    form.lista_allegati = {"condizioni | " + home("condizioni.txt")};
    user.click("tool_email").click("v_conferma").click("v_conferma");
    execute("update arc.prg set testo_query = 'select codice from tum where 0' where codice = 'STATUM'");
    form.arc_prg.open();
    user.expect_message("non ci sono dati").click("v_conferma");

    const auto received = server.received();
    ASSERT_EQ(received.size(), 2U);
    EXPECT_EQ(received[1].headers["cc"], "b@cliente.example");
    EXPECT_EQ(received[1].attachments["condizioni.txt"], "condizioni");
}

} // namespace
} // namespace zt::test
