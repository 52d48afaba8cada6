#include "platform/io/transfer.h"

#include "platform/base/error.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace zt::io {
namespace {

constexpr long connect_seconds = 20;
constexpr long stalled_seconds = 120;

std::size_t take_bytes(char* buffer, std::size_t size, std::size_t count, void* data) {
    auto& remaining = *static_cast<QByteArrayView*>(data);
    const qsizetype length = std::min(static_cast<qsizetype>(size * count), remaining.size());
    std::copy_n(remaining.data(), length, buffer);
    remaining = remaining.sliced(length);
    return length;
}

QString reason(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return "server non trovato";
    case CURLE_COULDNT_CONNECT: return "il server non accetta la connessione";
    case CURLE_OPERATION_TIMEDOUT: return "il server non risponde";
    case CURLE_LOGIN_DENIED: return "utente o password rifiutati dal server";
    case CURLE_PEER_FAILED_VERIFICATION: return "il certificato del server non è attendibile";
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR: return "connessione cifrata non riuscita";
    case CURLE_REMOTE_ACCESS_DENIED: return "accesso negato dal server";
    default: return "il server ha rifiutato l'invio";
    }
}

/// Keeps the last refusal that the server sent (a reply of class 4 or 5), which gives its reason.
int last_refusal(CURL* /*handle*/, curl_infotype type, char* text, size_t size, void* refusal) {
    if (type == CURLINFO_HEADER_IN && size > 3 && (text[0] == '4' || text[0] == '5'))
        *static_cast<QByteArray*>(refusal) = QByteArray(text, static_cast<qsizetype>(size)).trimmed();
    return 0;
}

} // namespace

Transfer::Transfer(const QString& url, const QString& user, const QString& password)
    : handle_(curl_easy_init(), curl_easy_cleanup) {
    if (!handle_)
        throw Error("impossibile preparare la connessione");
    set(CURLOPT_URL, url.toUtf8().constData());
    set(CURLOPT_PROXY, "");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, connect_seconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, stalled_seconds);
    if (!user.isEmpty()) {
        set(CURLOPT_USERNAME, user.toUtf8().constData());
        set(CURLOPT_PASSWORD, password.toUtf8().constData());
    }
    if (const QByteArray authorities = qgetenv("SSL_CERT_FILE"); !authorities.isEmpty())
        set(CURLOPT_CAINFO, authorities.constData());
}

void Transfer::upload(QByteArrayView content) {
    std::array<char, CURL_ERROR_SIZE> detail{};
    set(CURLOPT_ERRORBUFFER, detail.data());
    set(CURLOPT_UPLOAD, 1L);
    set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(content.size()));
    set(CURLOPT_READFUNCTION, take_bytes);
    set(CURLOPT_READDATA, &content);
    QByteArray refusal;
    set(CURLOPT_DEBUGFUNCTION, last_refusal);
    set(CURLOPT_DEBUGDATA, &refusal);
    set(CURLOPT_VERBOSE, 1L);
    const CURLcode code = curl_easy_perform(handle_.get());
    set(CURLOPT_ERRORBUFFER, nullptr);
    set(CURLOPT_VERBOSE, 0L);
    if (code == CURLE_OK)
        return;
    QString message = QString("%1 (%2)").arg(reason(code), detail[0] != 0 ? detail.data() : curl_easy_strerror(code));
    // The server's own words, when it answered: "421 4.3.2 Service shutting down".
    if (!refusal.isEmpty())
        message += ": il server ha risposto \"" + QString::fromUtf8(refusal) + "\"";
    throw Error(message);
}

QString checked_host(const QString& host) {
    static const QRegularExpression plain(R"(^([\w.-]+|\[[0-9A-Fa-f:.]+\])(:\d+)?$)");
    if (!plain.match(host.trimmed()).hasMatch())
        throw Error(QString("nome del server non valido: \"%1\"").arg(host));
    return host.trimmed();
}

} // namespace zt::io
