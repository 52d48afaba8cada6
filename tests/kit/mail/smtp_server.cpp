#include "tests/kit/mail/smtp_server.h"

#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/io/process.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zt::test {
namespace {

const QString python = "/usr/bin/python3";
const QString script = ZT_SMTP_SERVER_SCRIPT;
constexpr const char* authorities_variable = "SSL_CERT_FILE";
constexpr int start_milliseconds = 60'000;

ReceivedMail from_json(const QByteArray& text) {
    const QJsonObject json = QJsonDocument::fromJson(text).object();
    if (json.isEmpty())
        throw Error("not a message: " + QString::fromUtf8(text));
    ReceivedMail mail{.sender = json["sender"].toString(),
                      .recipients = json["recipients"].toVariant().toStringList(),
                      .text = json["text"].toString(),
                      .html = json["html"].toString(),
                      .encrypted = json["encrypted"].toBool()};
    const QJsonObject headers = json["headers"].toObject();
    for (const QString& name : headers.keys())
        mail.headers[name] = headers[name].toString();
    const QJsonObject attachments = json["attachments"].toObject();
    for (const QString& name : attachments.keys())
        mail.attachments[name] = QByteArray::fromBase64(attachments[name].toString().toLatin1());
    return mail;
}

QString security_name(io::MailSecurity security) {
    return security == io::MailSecurity::none ? "none" : security == io::MailSecurity::tls ? "tls" : "starttls";
}

} // namespace

ReceivedMail read_eml(const QString& path) {
    return from_json(io::run_program({python, {script, "parse", path}}).output.toUtf8());
}

SmtpServer::SmtpServer(const SmtpServerOptions& options) : previous_authorities_(qgetenv(authorities_variable)) {
    process_.start(python, {script, "serve", folder_.path(), security_name(options.security), options.user,
                            options.password, QString::number(options.limit)});
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(start_milliseconds))
            throw Error("the SMTP server did not start: " + QString::fromUtf8(process_.readAllStandardError()));
    account_ = {.host = "localhost",
                .port = process_.readLine().trimmed().toInt(),
                .user = options.user,
                .password = options.password,
                .security = options.security};
    if (options.trusted)
        qputenv(authorities_variable, folder_.filePath("certificate.pem").toUtf8());
}

SmtpServer::~SmtpServer() {
    qputenv(authorities_variable, previous_authorities_);
    process_.kill();
    process_.waitForFinished();
}

std::vector<ReceivedMail> SmtpServer::received() const {
    std::vector<ReceivedMail> messages;
    for (const QString& path : io::list_files(folder_.path(), "*.json"))
        messages.push_back(from_json(io::read_file(path)));
    return messages;
}

} // namespace zt::test
