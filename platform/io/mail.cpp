#include "platform/io/mail.h"

#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/io/transfer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace zt::io {
namespace {

constexpr qsizetype base64_line_length = 76;
/// So many bytes keep an encoded word, and the header's name before it, within one line.
constexpr qsizetype encoded_word_bytes = 36;
constexpr qsizetype longest_plain_header = 900;

struct Address {
    QString name;
    QByteArray mailbox;
};

Address parse_address(const QString& text) {
    static const QRegularExpression named(R"(\A(.*)<([^<>]*)>\z)", QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression mailbox(R"(\A([\w.!#$%&'*+/=?^`{|}~-]+)@([^\s@<>,;:"]+)\z)");
    const auto with_name = named.match(text.trimmed());
    const auto parts = mailbox.match(with_name.hasMatch() ? with_name.captured(2).trimmed() : text.trimmed());
    const QByteArray domain = QUrl::toAce(parts.captured(2));
    if (domain.isEmpty())
        throw Error(QString("indirizzo e-mail non valido: \"%1\"").arg(text.simplified()));
    return {with_name.captured(1).remove('"').simplified(), parts.captured(1).toLatin1() + '@' + domain};
}

bool is_plain(const QString& text) {
    return text.size() < longest_plain_header && !text.contains("=?") &&
           std::ranges::all_of(text, [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

/// RFC 2047 encoded words, split between characters.
QByteArray encoded_words(const QString& text) {
    QByteArrayList words;
    for (QByteArray rest = text.toUtf8(); !rest.isEmpty();) {
        qsizetype length = std::min(encoded_word_bytes, rest.size());
        while (length < rest.size() && (rest[length] & 0xC0) == 0x80)
            --length;
        words << "=?UTF-8?B?" + rest.first(length).toBase64() + "?=";
        rest.remove(0, length);
    }
    return words.join("\r\n ");
}

QByteArray quoted(QString text) {
    return '"' + text.replace('\\', "\\\\").replace('"', "\\\"").toLatin1() + '"';
}

QByteArray address_header(const char* name, const QStringList& addresses) {
    QByteArrayList items;
    for (const QString& text : addresses) {
        const auto [person, mailbox] = parse_address(text);
        const QByteArray phrase = is_plain(person) ? quoted(person) : encoded_words(person);
        items << (person.isEmpty() ? mailbox : phrase + " <" + mailbox + '>');
    }
    return items.isEmpty() ? QByteArray() : name + (": " + items.join(",\r\n ")) + "\r\n";
}

QByteArray unique_token() {
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray leaf_part(const QByteArray& headers, const QByteArray& content) {
    QByteArray part = headers + "Content-Transfer-Encoding: base64\r\n\r\n";
    const QByteArray encoded = content.toBase64();
    for (qsizetype start = 0; start < encoded.size(); start += base64_line_length)
        part += encoded.mid(start, base64_line_length) + "\r\n";
    return part;
}

QByteArray text_part(const char* subtype, QString text) {
    static const QRegularExpression line_break("\r\n|\n|\r");
    return leaf_part(QByteArray("Content-Type: text/") + subtype + "; charset=utf-8\r\n",
                     text.replace(line_break, "\r\n").toUtf8());
}

QByteArray file_part(const QString& path, bool is_inline) {
    const QString name = QFileInfo(resolve_path(path)).fileName();
    QByteArray type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
    if (type.startsWith("message/")) // such parts may not be base64
        type = "application/octet-stream";
    QByteArray headers = "Content-Type: " + type + "\r\nContent-Disposition: " + (is_inline ? "inline" : "attachment");
    headers +=
        is_plain(name) ? ";\r\n filename=" + quoted(name) : ";\r\n filename*=UTF-8''" + QUrl::toPercentEncoding(name);
    headers += "\r\n";
    if (is_inline)
        headers += "Content-ID: <" + QUrl::toPercentEncoding(name) + ">\r\n";
    return leaf_part(headers, read_file(path));
}

/// The parts as one multipart entity; a single part stays as it is.
QByteArray multipart(const char* subtype, const QByteArrayList& parts) {
    if (parts.size() == 1)
        return parts.front();
    const QByteArray boundary = "=_" + unique_token();
    QByteArray entity =
        QByteArray("Content-Type: multipart/") + subtype + ";\r\n boundary=\"" + boundary + "\"\r\n\r\n";
    for (const QByteArray& part : parts)
        entity += "--" + boundary + "\r\n" + part + "\r\n";
    return entity + "--" + boundary + "--\r\n";
}

QByteArray body(const MailMessage& message) {
    QByteArrayList alternatives;
    if (!message.text.isEmpty() || message.html.isEmpty())
        alternatives << text_part("plain", message.text);
    if (!message.html.isEmpty())
        alternatives << text_part("html", message.html);

    QByteArrayList related{multipart("alternative", alternatives)};
    for (const QString& picture : message.inline_pictures)
        related << file_part(picture, true);

    QByteArrayList mixed{multipart("related", related)};
    for (const QString& attachment : message.attachments)
        mixed << file_part(attachment, false);
    return multipart("mixed", mixed);
}

} // namespace

QStringList split_addresses(const QString& list) {
    static const QRegularExpression item(R"((?:"[^"\r\n]*"|[^;,\r\n])+)");
    QStringList addresses;
    for (const QRegularExpressionMatch& match : item.globalMatch(list))
        if (const QString address = match.captured().trimmed(); !address.isEmpty())
            addresses << address;
    return addresses;
}

QByteArray compose_mail(const MailMessage& message) {
    const QByteArray sender = parse_address(message.from).mailbox;
    const QString subject = split_lines(message.subject).join(' ');
    return "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n" +
           address_header("From", {message.from}) + address_header("To", message.to) +
           address_header("Cc", message.cc) +
           "Subject: " + (is_plain(subject) ? subject.toLatin1() : encoded_words(subject)) + "\r\n" + "Message-ID: <" +
           unique_token() + sender.mid(sender.indexOf('@')) + ">\r\n" + "MIME-Version: 1.0\r\n" + body(message);
}

void write_eml(const QString& path, const MailMessage& message) {
    write_file(path, address_header("Bcc", message.bcc) + compose_mail(message));
}

void send_mail(const SmtpAccount& account, const MailMessage& message) {
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(nullptr, curl_slist_free_all);
    for (const QString& address : message.to + message.cc + message.bcc) {
        const QByteArray mailbox = '<' + parse_address(address).mailbox + '>';
        recipients.reset(curl_slist_append(recipients.release(), mailbox.constData()));
    }
    if (!recipients)
        throw Error("il messaggio non ha destinatari");
    const QByteArray content = compose_mail(message);

    const QString scheme = account.security == MailSecurity::tls ? "smtps://" : "smtp://";
    Transfer transfer(scheme + checked_host(account.host), account.user, account.password);
    transfer.set(CURLOPT_PORT, static_cast<long>(account.port));
    if (account.security == MailSecurity::starttls)
        transfer.set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    transfer.set(CURLOPT_SSLVERSION,
                 static_cast<long>(account.allow_tls_1_0 ? CURL_SSLVERSION_TLSv1_0 : CURL_SSLVERSION_TLSv1_2));
    if (account.allow_tls_1_0) // OpenSSL 3 offers the old protocols only at this level
        transfer.set(CURLOPT_SSL_CIPHER_LIST, "DEFAULT:@SECLEVEL=0");
    transfer.set(CURLOPT_MAIL_FROM, QByteArray('<' + parse_address(message.from).mailbox + '>').constData());
    transfer.set(CURLOPT_MAIL_RCPT, recipients.get());
    transfer.upload(content);
}

} // namespace zt::io
