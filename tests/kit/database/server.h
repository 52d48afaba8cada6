#pragma once

#include "platform/sql/connection.h"

#include <QTemporaryDir>

namespace zt::test {

/// The folder `name` of the cache that test runs share ($XDG_CACHE_HOME/zetra). When it is missing, `build` fills
/// a folder that then takes that name; other processes wait meanwhile. Folders unused for a day before this one are
/// deleted: times are the file system's, so a process whose clock was set to another day prunes nothing of others.
QString cached_folder(const QString& name, const std::function<void(const QString& folder)>& build);

/// A data folder with no database of ours, from the cache.
QString empty_data_folder();

/// Copies the contents of one folder into another, creating it if need be.
void copy_folder(const QString& from, const QString& to);

/// A TCP port of 127.0.0.1 that nothing is using.
int free_port();

/// A private MariaDB server on a loopback port. It dies with this object, or with the process.
/// Its `root` account has no password unless the data folder gave it one.
class Server {
public:
    struct InPlace {};

    /// Serves a throw-away copy of a data folder, with further server options.
    explicit Server(const QString& original = empty_data_folder(), QStringList options = {});
    /// Serves the folder itself, to build a template. Call `stop` to leave it clean.
    Server(InPlace, QString folder);
    ~Server();

    /// For `root`.
    sql::ConnectionSettings settings(const QString& database = {}) const;
    int port() const { return port_; }
    const QString& folder() const { return folder_; }

    /// Shuts down cleanly.
    void stop();
    /// Dies at once, as in a crash.
    void kill();
    /// Starts again on the same folder and port.
    void start();

private:
    void end(int signal);
    bool launch();

    QTemporaryDir scratch_;
    QString folder_;
    QStringList options_;
    int port_ = 0;
    int process_ = 0;
};

/// The options of a server that offers TLS, with a certificate for 127.0.0.1 and localhost made in `folder` and signed
/// by an authority made there too, `folder/authority.pem`.
QStringList tls_options(const QString& folder);
/// A certificate authority of its own, made in `folder`: its certificate's file.
QString make_authority(const QString& folder);

/// Settings for the embedded server on a throw-away copy of a data folder. A process has one embedded server, so
/// later calls give the same folder: CTest runs each test case in a process of its own.
sql::ConnectionSettings embedded_settings(const QString& original = empty_data_folder(), const QString& database = {});

} // namespace zt::test
