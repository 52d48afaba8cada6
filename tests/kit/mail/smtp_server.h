#pragma once

#include "platform/io/mail.h"

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <vector>

namespace zt::test {

/// A message as Python's e-mail parser understands it.
struct ReceivedMail {
    QString sender;                        ///< of the envelope
    QStringList recipients;                ///< of the envelope, blind copies included
    QMap<QString, QString> headers;        ///< decoded, by lower-case name
    QString text;                          ///< the plain body, with "\n" line ends
    QString html;                          ///< the HTML body
    QMap<QString, QByteArray> attachments; ///< by file name, inline pictures included
    bool encrypted = false;
};

/// Parses an .eml file; the envelope stays empty.
ReceivedMail read_eml(const QString& path);

struct SmtpServerOptions {
    io::MailSecurity security = io::MailSecurity::starttls;
    bool trusted = true; ///< whether this process trusts the server's certificate, through $SSL_CERT_FILE
    QString user = "posta";
    QString password = "segreta";
    /// After this many messages it refuses every other one, as a server that has stopped; 0 for no limit.
    int limit = 0;
};

/// A real SMTP server on a free loopback port, for as long as the object lives. It demands the login, unless the user
/// is empty, and refuses recipients whose address begins with "nessuno@".
class SmtpServer {
public:
    explicit SmtpServer(const SmtpServerOptions& options = {});
    ~SmtpServer();

    /// The host ("localhost"), port, login and security that the server accepts.
    const io::SmtpAccount& account() const { return account_; }

    /// The messages accepted so far, oldest first.
    std::vector<ReceivedMail> received() const;

private:
    QTemporaryDir folder_;
    QProcess process_;
    io::SmtpAccount account_;
    QByteArray previous_authorities_;
};

} // namespace zt::test
