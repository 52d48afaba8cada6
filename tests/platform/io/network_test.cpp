#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/ftp.h"
#include "platform/io/paths.h"
#include "tests/kit/database/server.h"
#include "tests/kit/mail/smtp_server.h"
#include "tests/platform/io/folder.h"

#include <QProcess>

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

/// An FTP server of the test's own on a free loopback port, for as long as the object lives: Python runs `script` on
/// `folder`, and the script tells its port on its first line of output.
class FtpServer {
public:
    FtpServer(const char* script, const QString& folder) {
        process.start("/usr/bin/python3", {"-c", script, folder});
        while (!process.canReadLine())
            if (!process.waitForReadyRead())
                throw Error("the FTP server did not start: " + QString::fromUtf8(process.readAllStandardError()));
        port = process.readLine().trimmed();
    }
    ~FtpServer() {
        process.kill();
        process.waitForFinished();
    }
    FtpServer(const FtpServer&) = delete;
    FtpServer& operator=(const FtpServer&) = delete;

    QString port;

private:
    QProcess process;
};

/// A plain FTP server that lets "ditta" store files in its folder, in both modes.
constexpr const char* ftp_server = R"py(
import sys
from pyftpdlib import handlers, servers
handlers.FTPHandler.authorizer.add_user("ditta", "p@ss:1", sys.argv[1], perm="elw")
server = servers.FTPServer(("127.0.0.1", 0), handlers.FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)py";

TEST_F(Ftp, UploadsInBothModesAndReportsRefusals) {
    make_folder(at("server/fatture 2026"));
    const FtpServer server(ftp_server, at("server"));
    FtpAccount account{"localhost:" + server.port, "ditta", "p@ss:1", "/fatture 2026"};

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

/// An FTP server that speaks only over explicit TLS, with the certificate that `tls_options` made in its folder, and
/// lets "ditta" store files there in passive mode. It tells its port, then each file that it receives.
constexpr const char* tls_ftp_server = R"py(
import os, socket, ssl, sys
folder = sys.argv[1]
tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
tls.load_cert_chain(folder + "/certificate.pem", folder + "/key.pem")
listener = socket.create_server(("127.0.0.1", 0))
print(listener.getsockname()[1], flush=True)

def serve(link):
    reader = link.makefile("rb")
    say = lambda text: link.sendall((text + "\r\n").encode())
    secure, user, passive = False, "", None
    say("220 pronto")
    while line := reader.readline().decode().strip():
        verb, _, argument = line.partition(" ")
        verb = verb.upper()
        if verb == "AUTH":
            say("234 via")
            link = tls.wrap_socket(link, server_side=True)
            reader, secure = link.makefile("rb"), True
        elif not secure:
            say("530 TLS obbligatorio")
        elif verb == "USER":
            user = argument
            say("331 password")
        elif verb == "PASS":
            say("230 dentro" if (user, argument) == ("ditta", "p@ss:1") else "530 no")
        elif verb in ("PBSZ", "PROT", "TYPE"):
            say("200 ok")
        elif verb == "PWD":
            say('257 "/"')
        elif verb == "EPSV":
            passive = socket.create_server(("127.0.0.1", 0))
            say("229 passivo (|||%d|)" % passive.getsockname()[1])
        elif verb == "STOR" and passive:
            say("150 invia")
            data = tls.wrap_socket(passive.accept()[0], server_side=True)
            received = b""
            while chunk := data.recv(65536):
                received += chunk
            data.close()
            passive.close()
            with open(os.path.join(folder, os.path.basename(argument)), "wb") as file:
                file.write(received)
            print(argument, flush=True)
            say("226 ricevuto")
        elif verb == "QUIT":
            say("221 ciao")
            break
        else:
            say("502 no")
    link.close()

while True:
    try:
        serve(listener.accept()[0])
    except (OSError, ssl.SSLError):
        pass
)py";

TEST_F(Ftp, OverTlsTheServerIsCheckedAndNothingGoesInClear) {
    make_folder(at("server"));
    make_folder(at("others"));
    const QString authority = test::make_authority(at("others"));
    test::tls_options(at("server"));
    const FtpServer server(tls_ftp_server, at("server"));
    FtpAccount account{"127.0.0.1:" + server.port, "ditta", "p@ss:1", ""};
    write_file(at("n.pdf"), "%PDF");
    const QByteArray trusted = qgetenv("SSL_CERT_FILE");
    const auto restore = qScopeGuard([&] { qputenv("SSL_CERT_FILE", trusted); });

    qputenv("SSL_CERT_FILE", at("server/authority.pem").toUtf8());
    EXPECT_THAT([&] { upload_ftp(account, at("n.pdf")); }, ThrowsMessage<Error>(HasSubstr("530 TLS obbligatorio")))
        << "a login in clear";
    account.tls = true;
    upload_ftp(account, at("n.pdf"));
    EXPECT_EQ(read_file(at("server/n.pdf")), "%PDF");

    qputenv("SSL_CERT_FILE", authority.toUtf8());
    EXPECT_THAT([&] { upload_ftp(account, at("n.pdf")); },
                ThrowsMessage<Error>(HasSubstr("il certificato del server non è attendibile")));
}

} // namespace
} // namespace zt::io
