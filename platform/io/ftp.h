#pragma once

#include <QString>

namespace zt::io {

struct FtpAccount {
    QString host; ///< "name" or "name:port"
    QString user;
    QString password;
    QString folder; ///< the remote folder; empty is the login folder
    bool passive = true;
    /// Explicit TLS: the client asks for it before it logs in, and encrypts the files too; the server's certificate is
    /// checked. A server that cannot is refused.
    bool tls = false;
};

/// Stores a local file on the server under its own name, over a connection of its own. Raises zt::Error on failure.
void upload_ftp(const FtpAccount& account, const QString& path);

} // namespace zt::io
