#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>
#include <memory>

namespace zt::io {

/// One upload through libcurl, with the timeouts and certificate checks that mail and FTP share. Private to zt::io.
class Transfer {
public:
    Transfer(const QString& url, const QString& user, const QString& password);

    template <typename Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(handle_.get(), option, value);
    }

    /// Sends the bytes. Raises zt::Error with the reason in Italian, followed by libcurl's own words and the
    /// server's refusal, when it sent one.
    void upload(QByteArrayView content);

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_;
};

/// The host, trimmed, if it is a plain "name", "name:port" or "[address]"; else raises zt::Error.
QString checked_host(const QString& host);

} // namespace zt::io
