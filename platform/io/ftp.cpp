#include "platform/io/ftp.h"

#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/io/transfer.h"

#include <QFileInfo>
#include <QUrl>

namespace zt::io {

void upload_ftp(const FtpAccount& account, const QString& path) {
    const QByteArray content = read_file(path);

    // After the host's own "/", a second one makes the folder absolute.
    QString remote = QString(account.folder).replace('\\', '/');
    if (!remote.isEmpty() && !remote.endsWith('/'))
        remote += '/';
    remote += QFileInfo(resolve_path(path)).fileName();

    Transfer transfer("ftp://" + checked_host(account.host) + '/' + QUrl::toPercentEncoding(remote, "/"), account.user,
                      account.password);
    transfer.set(CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
    transfer.set(CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    if (!account.passive)
        transfer.set(CURLOPT_FTPPORT, "-");
    if (account.tls)
        transfer.set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    transfer.upload(content);
}

} // namespace zt::io
