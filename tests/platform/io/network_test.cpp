#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/ftp.h"
#include "platform/io/paths.h"
#include "tests/kit/mail/smtp_server.h"
#include "tests/platform/io/folder.h"

namespace zt::io {
namespace {

using test::SmtpServer;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Mail = test::InFolder;
using Ftp = test::InFolder;

MailMessage note() {
    return {.from = "ditta@example.it", .to = {"cliente@example.it"}, .subject = "prova", .text = "ciao"};
}

TEST_F(Mail, AccentsAndAttachmentsArriveWhateverTheSecurity) {
    const QByteArray pdf = QByteArray("%PDF\0\xFF\r\n.\r\n", 11).repeated(500);
    write_file(at("fattura n° 1.pdf"), pdf);
    const MailMessage message{.from = "Società Rossi <ditta@example.it>",
                              .to = split_addresses("\"Bianchi, Ada\" <ada@example.it>; b@example.it,"),
                              .bcc = {"nascosto@example.it"},
                              .subject = QString("perché € è così ").repeated(8).trimmed(),
                              .text = "città\r.\nfine",
                              .attachments = {at("fattura n° 1.pdf")}};

    for (const auto security : {MailSecurity::starttls, MailSecurity::tls, MailSecurity::none}) {
        const SmtpServer server({.security = security});
        send_mail(server.account(), message);

        const test::ReceivedMail mail = server.received().at(0);
        EXPECT_EQ(mail.encrypted, security != MailSecurity::none);
        EXPECT_EQ(mail.recipients, (QStringList{"ada@example.it", "b@example.it", "nascosto@example.it"}));
        EXPECT_EQ(mail.headers["from"], message.from);
        EXPECT_EQ(mail.headers["to"], "\"Bianchi, Ada\" <ada@example.it>, b@example.it");
        EXPECT_FALSE(mail.headers.contains("bcc"));
        EXPECT_EQ(mail.headers["subject"], message.subject);
        EXPECT_EQ(mail.text, "città\n.\nfine");
        EXPECT_EQ(mail.attachments["fattura n° 1.pdf"], pdf);
    }
}

TEST_F(Mail, RefusalsAreReportedAndDeliverNothing) {
    const SmtpServer server;
    SmtpAccount wrong = server.account();
    wrong.password = "sbagliata";
    EXPECT_THAT([&] { send_mail(wrong, note()); }, ThrowsMessage<Error>(HasSubstr("password rifiutati")));

    MailMessage unknown = note();
    unknown.cc = {"nessuno@example.it"};
    EXPECT_THROW(send_mail(server.account(), unknown), Error);
    EXPECT_TRUE(server.received().empty());
}

TEST_F(Mail, NothingIsSentToAnUntrustedOrUnencryptedServer) {
    const SmtpServer untrusted({.trusted = false});
    EXPECT_THAT([&] { send_mail(untrusted.account(), note()); }, ThrowsMessage<Error>(HasSubstr("certificato")));

    const SmtpServer plain({.security = MailSecurity::none});
    SmtpAccount demanding = plain.account();
    demanding.security = MailSecurity::starttls;
    EXPECT_THROW(send_mail(demanding, note()), Error);
    EXPECT_TRUE(untrusted.received().empty() && plain.received().empty());
}

TEST_F(Mail, ALineBreakAddsNoHeader) {
    write_file(at("logo.png"), "png");
    MailMessage message = note();
    message.subject = "a\r\nX-Finta: 1";
    message.to = {"Ada\nX-Finta: 2 <ada@example.it>"};
    message.html = "<img src=\"cid:logo.png\">";
    message.inline_pictures = {at("logo.png")};
    write_eml(at("a.eml"), message);

    const test::ReceivedMail mail = test::read_eml(at("a.eml"));
    EXPECT_FALSE(mail.headers.contains("x-finta"));
    EXPECT_EQ(mail.headers["subject"], "a X-Finta: 1");
    EXPECT_EQ(mail.html, message.html);
    EXPECT_EQ(mail.attachments["logo.png"], "png");

    message.to = {"ada@example.it\r\nX-Finta: 3"};
    EXPECT_THROW(compose_mail(message), Error);
}

TEST_F(Ftp, UploadsInBothModesAndReportsRefusals) {
    make_folder(at("server/fatture 2026"));
    QProcess server;
    server.start("/usr/bin/python3", {"-c", R"(
import sys
from pyftpdlib import handlers, servers
handlers.FTPHandler.authorizer.add_user("ditta", "p@ss:1", sys.argv[1], perm="elw")
server = servers.FTPServer(("127.0.0.1", 0), handlers.FTPHandler)
print(server.address[1], flush=True)
server.serve_forever())",
                                      at("server")});
    const auto stop = qScopeGuard([&] {
        server.kill();
        server.waitForFinished();
    });
    while (!server.canReadLine())
        ASSERT_TRUE(server.waitForReadyRead());
    FtpAccount account{"localhost:" + server.readLine().trimmed(), "ditta", "p@ss:1", "/fatture 2026"};

    for (const bool passive : {true, false}) {
        const QString name = QString("n#%1.pdf").arg(passive);
        write_file(at(name), "a\r\nb\n");
        account.passive = passive;
        upload_ftp(account, at(name));
        EXPECT_EQ(read_file(at("server/fatture 2026/" + name)), "a\r\nb\n");
    }
    account.folder = "manca";
    EXPECT_THROW(upload_ftp(account, at("n#1.pdf")), Error);
}

} // namespace
} // namespace zt::io
