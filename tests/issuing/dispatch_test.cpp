#include "tests/issuing/fixture.h"

#include "framework/GGMAIL.h"

#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/kit/mail/smtp_server.h"

#include <map>

namespace zt::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Pair;
using ::testing::SizeIs;

MATCHER_P(Shows, text, "") {
    return arg.contains(text);
}

/// Invoices that go out one at a time, to a mail server on the loopback, or as PDFs.
class Dispatch : public IssuingTest {
protected:
    Dispatch() {
        execute("update arc.utn set user_host = :host, porta_smtp = :port, user_id = :id, user_password = :password "
                "where codice = 'DEMO'",
                server->account().host, server->account().port, server->account().user, server->account().password);
        set_user("user_e_mail", "vendite@valbruna.example");
        execute("update nom set e_mail_fatture = 'fatture@alfa.example', e_mail_vendite = 'vendite@alfa.example' "
                "where codice = :codice",
                alfa);
        execute("update nom set e_mail_vendite = 'vendite@beta.example' where codice = :codice", beta);
        execute("update cli set autorizzazione_email = 'si'");
        execute("update tdo set oggetto_mail = 'fattura %numero%' where codice = 'FAIV'");
    }

    /// The invoice form with the selection of every invoice of 2025 open, and that button down.
    IssuingForm& open_with(const char* button) {
        auto& form = open_issuing("fattura immediata");
        if (button)
            user.click(button);
        choose(form);
        return form;
    }

    /// The recipients and subjects of the messages received, in order.
    std::vector<QString> received() const {
        std::vector<QString> messages;
        for (const ReceivedMail& mail : server->received())
            messages.push_back(mail.recipients.join(",") + " " + mail.headers["subject"]);
        return messages;
    }

    static QString state_of(int invoice) {
        return value("select concat(situazione, ' ', numero_documento) from fvt where progressivo = :p", invoice)
            .text();
    }

    /// The PDFs written and recorded by the run, oldest first.
    static QStringList pdfs() {
        return rows("select pathname from arc_ordinamento.documento_pdf order by data_ora_creazione, pathname");
    }

    /// The PDFs in the folder that the run's last message names.
    QStringList pdfs_in_named_folder() const {
        const QString folder = user.messages().back().section("nella cartella:\r", 1).section('\r', 0, 0);
        return folder.isEmpty() ? QStringList() : io::list_files(folder, "*.pdf");
    }

    std::unique_ptr<SmtpServer> server = std::make_unique<SmtpServer>();
};

TEST_F(Dispatch, EachInvoiceGoesToTheInvoiceAddressElseTheSalesOneAndIsIssued) {
    const int first = write_document("FAIV", alfa, Date(2025, 3, 3));
    const int second = write_document("FAIV", beta, Date(2025, 3, 4));
    auto& form = open_with("tool_email");
    user.expect_message("documenti inviati per posta elettronica");
    form.esegue_stampa();

    EXPECT_THAT(received(), ElementsAre("fatture@alfa.example fattura 1", "vendite@beta.example fattura 2"));
    for (const ReceivedMail& mail : server->received())
        EXPECT_THAT(mail.attachments, SizeIs(1));
    EXPECT_EQ(state_of(first), "evaso 1");
    EXPECT_EQ(state_of(second), "evaso 2");
    EXPECT_THAT(user.messages().back(),
                AllOf(Shows("fattura immediata n. 1 del 03/03/2025, cliente C002 Alfa S.r.l.: fatture@alfa.example"),
                      Shows("n. 2 del 04/03/2025, cliente C001 Beta S.p.A.: vendite@beta.example")));
    EXPECT_THAT(io::list_files(installazione.cartella_email), IsEmpty());
    EXPECT_FALSE(form.is_open());
}

TEST_F(Dispatch, ACustomerWithoutConsentGetsNoMailButItsPdf) {
    execute("update cli set autorizzazione_email = 'no' where codice = :codice", beta);
    write_document("FAIV", alfa, Date(2025, 3, 3));
    const int refused = write_document("FAIV", beta, Date(2025, 3, 4));
    {
        auto& form = open_with("tool_email");
        user.expect_message("non ha autorizzato l'invio");
        form.esegue_stampa();
    }
    EXPECT_THAT(received(), ElementsAre("fatture@alfa.example fattura 1"));
    EXPECT_THAT(user.messages().back(), Shows("n. 0 del 04/03/2025, cliente C001"));
    // Not sent, so neither numbered nor issued: a later run sends it.
    EXPECT_EQ(state_of(refused), "inserito 0");

    // A type that ignores the consent sends it all the same.
    set_up_link().execute("update tdo set ignora_autorizzazione_email = 'si' where codice = 'FAIV'");
    {
        auto& form = open_with("tool_email");
        user.expect_message("documenti inviati");
        form.esegue_stampa();
    }
    EXPECT_EQ(state_of(refused), "evaso 2");
    set_up_link().execute("update tdo set ignora_autorizzazione_email = 'no' where codice = 'FAIV'");

    const int on_paper = write_document("FAIV", beta, Date(2025, 3, 5));
    auto& form = open_with("tool_pdf");
    user.expect_message("i file PDF dei documenti sono nella cartella");
    form.esegue_stampa();
    EXPECT_EQ(state_of(on_paper), "evaso 3");
    ASSERT_THAT(pdfs(), Not(IsEmpty()));
    EXPECT_THAT(pdf_text(pdfs().back()), Shows("Beta S.p.A."));
    EXPECT_THAT(received(), SizeIs(2));
}

TEST_F(Dispatch, TheContextualPdfFollowsThePaperWhateverTheConsent) {
    execute("update cli set autorizzazione_email = 'no'");
    execute("insert into arc.prp (prg_codice, dit_codice, stampa_pdf) values ('STAFAIV', '', 'si')");
    const int invoice = write_document("FAIV", beta, Date(2025, 3, 4));
    const int other = write_document("FAIV", alfa, Date(2025, 3, 5));
    auto& form = open_with(nullptr);
    user.click("v_stampa");
    // Asked once for the run, not for each document.
    user.expect_form<report::PrintDialog>([this](auto&) { user.click("ok"); });
    user.expect_message("i file PDF dei documenti sono nella cartella");
    form.esegue_stampa();

    ASSERT_THAT(tray.jobs, SizeIs(2));
    QString printed;
    for (const auto& job : tray.jobs)
        printed += page_texts(job.document).join("");
    EXPECT_THAT(printed, AllOf(Shows("Beta S.p.A."), Shows("Alfa S.r.l.")));
    // The company has set no name parts: each document still has a file of its own.
    const QStringList written = pdfs_in_named_folder();
    ASSERT_THAT(written, SizeIs(2));
    EXPECT_THAT(pdf_text(written.front()) + pdf_text(written.back()),
                AllOf(Shows("Beta S.p.A."), Shows("Alfa S.r.l.")));
    EXPECT_EQ(state_of(invoice), "evaso 1");
    EXPECT_EQ(state_of(other), "evaso 2");
    EXPECT_THAT(received(), IsEmpty());
}

TEST_F(Dispatch, ADispatchNumbersInDateOrderAndEachPdfCarriesItsNumber) {
    // Grouped by recipient Alfa's two invoices go out first; their numbers still follow the dates.
    const int alfa_first = write_document("FAIV", alfa, Date(2025, 3, 3));
    const int beta_only = write_document("FAIV", beta, Date(2025, 3, 4), {{"ART", 2}});
    const int alfa_last = write_document("FAIV", alfa, Date(2025, 3, 5), {{"ART", 3}});
    set_counter(tipo_stampa("fattura immediata").tipo_numerazione, 41);
    auto& form = open_with("tool_email");
    user.expect_message("documenti inviati");
    form.esegue_stampa();

    EXPECT_EQ(state_of(alfa_first), "evaso 42");
    EXPECT_EQ(state_of(beta_only), "evaso 43");
    EXPECT_EQ(state_of(alfa_last), "evaso 44");
    EXPECT_THAT(received(), ElementsAre("fatture@alfa.example fattura 42", "fatture@alfa.example fattura 44",
                                        "vendite@beta.example fattura 43"));
    // The PDF of each message prints the number drawn for it.
    const auto messages = server->received();
    for (const auto& [index, number] : {std::pair{0, "44"}, std::pair{2, "43"}}) {
        io::write_file(home("ricevuto.pdf"), messages[index].attachments.first());
        EXPECT_THAT(pdf_text(home("ricevuto.pdf")), Shows(number));
    }
}

TEST_F(Dispatch, AnUnnumberedInvoiceAsPdfCarriesTheNumberItWasGiven) {
    const int invoice = write_document("FAIV", beta, Date(2025, 3, 4));
    set_counter(tipo_stampa("fattura immediata").tipo_numerazione, 41);
    auto& form = open_with("tool_pdf");
    user.expect_message("i file PDF dei documenti");
    form.esegue_stampa();
    EXPECT_EQ(state_of(invoice), "evaso 42");
    ASSERT_THAT(pdfs(), SizeIs(1));
    EXPECT_THAT(pdf_text(pdfs().front()), Shows("42"));
}

TEST_F(Dispatch, CertifiedMailGoesThroughTheTypesServerToTheCertifiedAddress) {
    const auto& account = server->account();
    set_up_link().execute(
        "update tdo set invio_pec = 'si', user_host_pec = :host, porta_smtp_pec = :port, user_id_pec = :id, "
        "user_password_pec = :password, user_e_mail_pec = 'fatture@pec.valbruna.example' where codice = 'FAIV'",
        account.host, account.port, account.user, account.password);
    // The ordinary account would fail: only the certified one can have sent it.
    set_user("user_host", "nessun.server.invalid");
    execute("update nom set e_mail_pec = 'alfa@pec.example' where codice = :codice", alfa);
    write_document("FAIV", alfa, Date(2025, 3, 3));
    write_document("FAIV", beta, Date(2025, 3, 4));
    auto& form = open_with("tool_email");
    user.expect_message("documenti NON inviati");
    form.esegue_stampa();

    const auto messages = server->received();
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_EQ(messages[0].recipients, QStringList{"alfa@pec.example"});
    EXPECT_EQ(messages[0].sender, "fatture@pec.valbruna.example");
    // Beta has no certified address: its invoice goes by ordinary mail, here to no server.
    EXPECT_THAT(user.messages().back(), Shows("cliente C001 Beta S.p.A. a vendite@beta.example: "));
}

TEST_F(Dispatch, TheCopiesComeFromTheBillingCustomerTheHeaderTheCustomerAndItsOwnContacts) {
    add_name(ARC.arcdit, "C003", {{"descrizione1", "Gamma"}, {"e_mail_amministrazione", "amm@gamma.example"}});
    add_customer(ARC.arcdit, "C003");
    execute("update nom set email_conoscenza_vendite = 'copia@alfa.example' where codice = :codice", alfa);
    set_up_link().execute("update tdo set e_mail_conoscenza = 'riferimento-persona' where codice = 'FAIV'");
    const auto contact = [](const QString& nom, const QString& ind, const QString& name, const QString& mail) {
        insert("nml", {{"nom_codice", nom}, {"ind_codice", ind}, {"descrizione", name}, {"email", mail}});
        return value("select id from nml where email = :email", mail).integer();
    };
    // Rossi of Alfa is the invoice's contact; the Rossi of the name whose code is the destination's is not.
    contact(alfa, "", "Rossi", "rossi@alfa.example");
    contact("D01", "", "Rossi", "rossi@altro.example");
    for (const int id : {contact(alfa, "", "Ufficio", "ufficio@alfa.example"),
                         contact(alfa, "D02", "Magazzino", "magazzino@alfa.example")})
        insert("nmldoc", {{"id_nml", id}, {"tipo_documento", "fattura immediata"}});

    const int general = write_document("FAIV", alfa, Date(2025, 3, 3));
    const int destination = write_document("FAIV", alfa, Date(2025, 3, 4));
    execute("update fvt set cli_codice_fatturazione = 'C003', e_mail_conoscenza = 'capo@alfa.example', "
            "contatto_commerciale = 'Rossi', indirizzo = 'D01' where progressivo = :p",
            general);
    execute("update fvt set indirizzo = 'D02' where progressivo = :p", destination);
    auto& form = open_with("tool_email");
    user.expect_message("documenti inviati");
    form.esegue_stampa();

    const auto messages = server->received();
    ASSERT_THAT(messages, SizeIs(2));
    // No contact registered for the destination D01: those of the customer itself; D02 has its own.
    EXPECT_EQ(messages[0].headers["cc"], "amm@gamma.example, capo@alfa.example, copia@alfa.example, "
                                         "rossi@alfa.example, ufficio@alfa.example");
    EXPECT_EQ(messages[1].headers["cc"], "copia@alfa.example, magazzino@alfa.example");
}

TEST_F(Dispatch, AServerThatStopsLeavesTheRestIssuedAndNamedToBeSentAgain) {
    server.reset();
    server = std::make_unique<SmtpServer>(SmtpServerOptions{.limit = 2});
    set_user("porta_smtp", server->account().port);
    std::vector<int> invoices;
    for (int day = 3; day <= 6; ++day)
        invoices.push_back(write_document("FAIV", day % 2 ? alfa : beta, Date(2025, 3, day)));
    auto& form = open_with("tool_email");
    user.expect_message("documenti NON inviati");
    form.esegue_stampa();

    EXPECT_THAT(received(), ElementsAre("fatture@alfa.example fattura 1", "fatture@alfa.example fattura 3"));
    const QString summary = user.messages().back();
    const QString sent = summary.section("documenti NON inviati", 0, 0);
    const QString unsent = summary.section("documenti NON inviati", 1);
    EXPECT_THAT(sent, AllOf(Shows("n. 1 del 03/03/2025"), Shows("n. 3 del 05/03/2025"), Not(Shows("C001"))));
    EXPECT_THAT(unsent, AllOf(Shows("ristampa"),
                              Shows("n. 2 del 04/03/2025, cliente C001 Beta S.p.A. a vendite@beta.example: "),
                              Shows("n. 4 del 06/03/2025"), Shows("421 4.3.2 Service shutting down")));
    // One summary, not a message for each failure; and every invoice is issued.
    EXPECT_THAT(user.messages(), SizeIs(1));
    for (const int invoice : invoices)
        EXPECT_THAT(state_of(invoice), Shows("evaso"));
}

TEST_F(Dispatch, TheMessageToEditShowsEveryCopyAndTheSummaryNamesTheAddressesTyped) {
    insert("nml", {{"nom_codice", alfa}, {"descrizione", "Ufficio"}, {"email", "ufficio@alfa.example"}});
    insert("nmldoc", {{"id_nml", value("select id from nml where nom_codice = :c", alfa).integer()},
                      {"tipo_documento", "fattura immediata"}});
    write_document("FAIV", alfa, Date(2025, 3, 3));
    auto& form = open_with("tool_email_interattivo");
    user.expect_form<TMAIL>([&](TMAIL& mail) {
        EXPECT_EQ(mail.v_conoscenza.text(), "ufficio@alfa.example");
        user.fill("v_indirizzo", "altro@alfa.example").fill("v_conoscenza", "ufficio@alfa.example;capo@alfa.example");
        user.click("v_conferma");
    });
    user.expect_message("documenti inviati");
    form.esegue_stampa();

    const auto messages = server->received();
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_EQ(messages[0].headers["to"], "altro@alfa.example");
    EXPECT_EQ(messages[0].headers["cc"], "ufficio@alfa.example, capo@alfa.example");
    EXPECT_THAT(
        user.messages().back(),
        Shows("cliente C002 Alfa S.r.l.: altro@alfa.example (in copia: ufficio@alfa.example;capo@alfa.example)"));
}

TEST_F(Dispatch, EachMessageCarriesItsOwnCustomersFilesAndNoOther) {
    execute("update tdo set allegati_non_interattivi = 'si' where codice = 'FAIV'");
    io::write_text(home("listino.pdf"), "listino di Alfa");
    insert("cld", {{"cli_codice", alfa},
                   {"riferimento", "listino"},
                   {"pathname", home("listino.pdf")},
                   {"fatture_immediate", "si"}});
    write_document("FAIV", alfa, Date(2025, 3, 3));
    write_document("FAIV", beta, Date(2025, 3, 4));
    auto& form = open_with("tool_email");
    user.click("v_stampa_allegati");
    user.expect_form("TVISALLEGATI", [&] { user.click("v_conferma"); }).expect_message("documenti inviati");
    form.esegue_stampa();

    const auto messages = server->received();
    ASSERT_THAT(messages, SizeIs(2));
    EXPECT_EQ(messages[0].attachments.value("listino.pdf"), "listino di Alfa");
    EXPECT_THAT(messages[1].attachments, SizeIs(1));
    // Sent with the mail, not opened.
    EXPECT_THAT(opened_documents(), IsEmpty());
}

TEST_F(Dispatch, WithNoAddressAtAllNothingGoesOut) {
    execute("update nom set e_mail_fatture = '', e_mail_vendite = '', e_mail_amministrazione = ''");
    const int invoice = write_document("FAIV", alfa, Date(2025, 3, 3));
    auto& form = open_with("tool_email");
    user.expect_message("non ci sono nominativi con l'email abilitata\rper la spedizione dei documenti: "
                        "fattura immediata");
    form.esegue_stampa();
    EXPECT_EQ(state_of(invoice), "inserito 0");
    EXPECT_THAT(received(), IsEmpty());
}

/// The demo company's invoices of the day, sent by mail from the menu's program.
class DemoDispatch : public CompanyTest {
protected:
    DemoDispatch() : CompanyTest({.stage = Stage::samples, .stopped_clock = true}) { install_templates(); }

    User user;
};

TEST_F(DemoDispatch, TodaysInvoicesGoToTheCustomersThatConsentedWithTheirContactsInCopy) {
    const SmtpServer server;
    const auto& account = server.account();
    execute("update arc.utn set user_host = :host, porta_smtp = :port, user_id = :id, user_password = :password "
            "where codice = 'DEMO'",
            account.host, account.port, account.user, account.password);
    set_user("user_e_mail", "vendite@valbruna.example");
    // The invoices' certified server, here the same loopback one.
    set_up_link().execute("update tdo set user_host_pec = :host, porta_smtp_pec = :port, user_id_pec = :id, "
                          "user_password_pec = :password where codice = 'FAIV'",
                          account.host, account.port, account.user, account.password);
    esegui_programma("STAFAIV", {}, false);
    user.expect_message("documenti inviati per posta elettronica").click("tool_email").click("v_conferma");

    std::map<QString, QString> copie;
    for (const auto& mail : server.received())
        copie[mail.headers["to"]] = mail.headers["cc"];
    EXPECT_THAT(copie, ElementsAre(Pair("fatture@mobiliferraris.example", "giulia.ferraris@mobiliferraris.example"),
                                   Pair("trelarici@pec.trelarici.example", "")));
    EXPECT_THAT(
        rows("select cli_codice, situazione from fvt where data_documento = :oggi order by cli_codice", today()),
        ElementsAre("C002|evaso", "C003|evaso"));
}

} // namespace
} // namespace zt::test
