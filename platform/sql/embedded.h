#pragma once

#include <QStringList>

/// The database server that runs inside the program. A process can start it once, on one folder.
namespace zt::sql::embedded {

/// Makes a new data folder with the server's own system tables. A stand-alone server can open it too; its
/// `root` account has no password. A failure names what the server said.
void create_folder(const QString& folder);

/// Where the server of a data folder keeps its temporary files: beside it, with ".tmp" after its name. A server that
/// starts clears the temporary tables of its temporary folder, so no two servers may share one.
QString temporary_folder(const QString& folder);

/// Starts the server unless it is running on this folder already; connections do this by themselves.
/// Raises, and touches nothing, when the folder is no data folder or another process is using it.
void start(const QString& folder);

/// The space left for us on the disk of a folder, in bytes; -1 when it cannot be told.
qint64 free_space(const QString& folder);

/// Empty while the disk of the data folder has at least `margin` bytes free; else the message that tells the user,
/// which names the folder and what is free.
QString space_shortage(const QString& folder, qint64 margin);

/// Shuts the server down cleanly, as the end of the process does. It cannot be started again.
void stop();

/// The server options that a data folder is made and opened with. When the environment variable
/// ZT_DISPOSABLE_DATA is set, as in tests, they give up durability for speed.
QStringList server_options();

} // namespace zt::sql::embedded
