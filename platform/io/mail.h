#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// E-mail: MIME messages and SMTP. Failures raise zt::Error with a text fit for the user, never holding the password.
namespace zt::io {

/// Addresses are "user@host" or "Name <user@host>". A line break in the subject or in a name becomes a blank; a
/// malformed address is refused.
struct MailMessage {
    QString from;
    QStringList to;
    QStringList cc;
    QStringList bcc; ///< receive the message but are not named in it
    QString subject;
    QString text;
    QString html;                ///< when set, the preferred alternative to `text`
    QStringList attachments;     ///< paths
    QStringList inline_pictures; ///< paths; `html` shows one as "cid:" followed by its file name
};

enum class MailSecurity {
    none,     ///< plain text
    starttls, ///< STARTTLS, which the server must offer
    tls,      ///< TLS from the first byte (usually port 465)
};

struct SmtpAccount {
    QString host;
    int port = 25;
    QString user; ///< empty for a server that needs no login
    QString password;
    MailSecurity security = MailSecurity::starttls;
    bool allow_tls_1_0 = false; ///< else TLS 1.2 is the least
};

/// Splits a typed list at ";", "," and line breaks (outside double quotes), dropping empty items.
QStringList split_addresses(const QString& list);

/// The message as it travels, which is also the content of an .eml file.
QByteArray compose_mail(const MailMessage& message);

/// Writes compose_mail() to a file, atomically. The file names the blind copies too, for whoever sends it.
void write_eml(const QString& path, const MailMessage& message);

/// Sends to all recipients or to none. The server's certificate is verified against the system's authorities, or
/// against the file that $SSL_CERT_FILE names.
void send_mail(const SmtpAccount& account, const MailMessage& message);

} // namespace zt::io
