#include "core/excel.h"
#include "core/posta.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "tests/kit/company/company.h"
#include "tests/kit/mail/smtp_server.h"
#include "tests/kit/python/python.h"
#include "tests/kit/user/user.h"

namespace zt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Exports : public CompanyTest {
protected:
    const FixedClock clock{Date(2026, 3, 5)};
    const sql::Query data = select("select '=1+1' testo, 12.5 importo, date '2026-12-31' scadenza, '007' codice");
    User user;
};

TEST_F(Exports, AWorkbookKeepsNumbersDatesAndTextsApart) {
    const QString file = esporta_xls(data, "../giacenze", {.usa_cartella_esportazione = true});
    EXPECT_EQ(file, home("esporta/.._giacenze_20260305.xlsx"));
    EXPECT_THAT(workbook_rows(file),
                ElementsAre("'testo'|'importo'|'scadenza'|'codice'", "'=1+1'|12.5|2026-12-31|'007'"));
    EXPECT_THAT(opened_documents(), ElementsAre(file));

    const foglio_xls sheet(file);
    EXPECT_EQ(sheet.ultima_riga(), 1);
    EXPECT_EQ(sheet.testo(1, 1), "12,5");
    EXPECT_EQ(sheet.testo(2, 1), "31/12/2026");
    EXPECT_EQ(sheet.testo(9, 1), "");
}

TEST_F(Exports, TheDialogChoosesTheFileOrCancels) {
    user.expect_file_dialog("");
    EXPECT_EQ(esporta_xls(data, "giacenze"), "");
    user.expect_file_dialog(home("scelto.xlsx"));
    esporta_xls(data, "giacenze", {.griglia = {{"importo", "valore"}}, .apri = false});
    EXPECT_THAT(workbook_rows(home("scelto.xlsx")), ElementsAre("'valore'", "12.5"));
    EXPECT_THAT(opened_documents(), IsEmpty());
}

class Mail : public CompanyTest {
protected:
    Mail() { io::write_file(mail.allegati.front(), "%PDF"); }

    static void use_account(const SmtpServer& server, const QString& suffix = {}) {
        set_user("user_host" + suffix, server.account().host);
        set_user("porta_smtp" + suffix, server.account().port);
        set_user("user_id" + suffix, server.account().user);
        set_user("user_password" + suffix, server.account().password);
        set_user("user_e_mail" + suffix, "demo" + suffix + "@ditta.it");
    }

    messaggio_posta mail{.destinatari = "anna@cliente.it; bruno@cliente.it",
                         .conoscenza_ccn = "archivio@ditta.it",
                         .oggetto = "Quantità già evase",
                         .testo = "Il totale è di 5 €",
                         .allegati = {home("fattura.pdf")}};
    User user;
};

TEST_F(Mail, GoesThroughTheUsersAccountOverStartTls) {
    const SmtpServer server;
    use_account(server);
    io::write_file(home("logo.png"), "PNG");
    mail.immagini << home("logo.png");
    mail.oggetto += "\r\nBcc: spia@altrove.it";
    ASSERT_TRUE(invia_messaggio(mail));

    const ReceivedMail received = server.received().at(0);
    EXPECT_TRUE(received.encrypted);
    EXPECT_EQ(received.sender, "demo@ditta.it");
    EXPECT_THAT(received.recipients, ElementsAre("anna@cliente.it", "bruno@cliente.it", "archivio@ditta.it"));
    EXPECT_TRUE(received.headers["subject"].startsWith("Quantità già evase"));
    EXPECT_FALSE(received.headers.contains("bcc"));
    EXPECT_EQ(received.text.trimmed(), mail.testo);
    EXPECT_EQ(received.attachments["fattura.pdf"], "%PDF");
    EXPECT_TRUE(received.html.contains("cid:logo.png"));
}

TEST_F(Mail, CertifiedMailHasItsOwnAccountAndIsAlwaysEncrypted) {
    const SmtpServer server;
    use_account(server, "_pec");
    set_user("no_tls", "si");
    user.expect_message("manca l'indirizzo e-mail del mittente");
    EXPECT_FALSE(invia_messaggio(mail));
    mail.pec = true;
    ASSERT_TRUE(invia_messaggio(mail));
    EXPECT_EQ(server.received().at(0).sender, "demo_pec@ditta.it");
    EXPECT_TRUE(server.received().at(0).encrypted);
}

TEST_F(Mail, EveryFailureIsReportedAndNothingIsSent) {
    const auto expect_failure = [&](const SmtpServer& server, const messaggio_posta& attempt) {
        user.expect_message("non è stato inviato");
        EXPECT_FALSE(invia_messaggio(attempt));
        EXPECT_THAT(user.messages().join(' ').toStdString(), ::testing::HasSubstr("poi invia di nuovo"));
        EXPECT_THAT(server.received(), IsEmpty());
    };
    {
        const SmtpServer untrusted({.trusted = false});
        use_account(untrusted);
        expect_failure(untrusted, mail);
    }
    const SmtpServer server;
    use_account(server);
    expect_failure(server, {.destinatari = ""});
    expect_failure(server, {.destinatari = "anna@cliente.it\r\nX-Spia: 1"});
    expect_failure(server, {.destinatari = "anna@cliente.it", .allegati = {home("assente.pdf")}});
    mail.account = {server.account().host, server.account().port, server.account().user, "sbagliata"};
    expect_failure(server, mail);
}

TEST_F(Mail, TheDropFolderTakesThePlaceOfTheServer) {
    set_company("collegamento_tobit", "si");
    mail.account.user_mail = "vendite@ditta.it";
    ASSERT_TRUE(invia_messaggio(mail));
    ASSERT_TRUE(invia_messaggio(mail));
    const QStringList files = io::list_files(home("tobit"));
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(read_eml(files.front()).headers["subject"], mail.oggetto);
    EXPECT_EQ(read_eml(files.front()).attachments["fattura.pdf"], "%PDF");
}

} // namespace
} // namespace zt::test
