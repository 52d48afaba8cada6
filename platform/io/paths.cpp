#include "platform/io/paths.h"

#include "platform/base/error.h"
#include "platform/base/refusal.h"
#include "platform/io/files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zt::io {
namespace {

/// `name` as the folder spells it, or as given when the folder has no such entry.
QString existing_spelling(const QString& folder, const QString& name) {
    const QDir directory(folder.isEmpty() ? "." : folder);
    if (directory.exists(name))
        return name;
    const QStringList entries = directory.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

} // namespace

QString home() {
    const QString configured = qEnvironmentVariable("ZT_HOME");
    if (!configured.isEmpty())
        return QDir::cleanPath(QDir(configured).absolutePath());
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/zetra";
}

QString resolve_path(const QString& path) {
    static const QRegularExpression installation("^c:/zt(?=/|$)", QRegularExpression::CaseInsensitiveOption);
    QString clean = QDir::cleanPath(QString(path).replace('\\', '/'));
    if (const auto match = installation.match(clean); match.hasMatch())
        clean = home() + clean.mid(match.capturedLength());
    if (clean.isEmpty() || QFileInfo::exists(clean))
        return clean;

    QString resolved = clean.startsWith('/') ? "/" : "";
    for (const QString& name : clean.split('/', Qt::SkipEmptyParts))
        resolved += existing_spelling(resolved, name) + '/';
    resolved.chop(1);
    return resolved;
}

QString join_path(const QString& folder, const QString& name) {
    return resolve_path(folder.isEmpty() ? name : folder + '/' + name);
}

QString safe_file_name(const QString& text) {
    if (text == "." || text == "..")
        return "_";
    QString name = text;
    for (QChar& character : name)
        if (character == '/' || character == '\\' || character.category() == QChar::Other_Control)
            character = '_';
    return name;
}

bool file_exists(const QString& path) {
    return QFileInfo(resolve_path(path)).isFile();
}

bool folder_exists(const QString& path) {
    return QFileInfo(resolve_path(path)).isDir();
}

bool is_running(const QString& path) {
    // The kernel refuses to open a running program for writing.
    const int file = ::open(QFile::encodeName(resolve_path(path)).constData(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (file < 0)
        return errno == ETXTBSY;
    ::close(file);
    return false;
}

QStringList list_files(const QString& folder, const QString& pattern) {
    const QDir directory(resolve_path(folder));
    QStringList paths;
    for (const QString& name :
         directory.entryList({pattern == "*.*" ? "*" : pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        paths << directory.filePath(name);
    return paths;
}

void make_folder(const QString& path) {
    const QString folder = resolve_path(path);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw Refusal(QString("impossibile creare la cartella %1: controlla il percorso nelle impostazioni, e che "
                              "nessun file abbia il nome di una delle sue cartelle")
                          .arg(folder));
}

void copy_file(const QString& source, const QString& target) {
    write_file(target, read_file(source));
    QFile::setPermissions(resolve_path(target), QFile::permissions(resolve_path(source)) | QFile::WriteOwner);
}

void move_file(const QString& source, const QString& target) {
    const QString from = resolve_path(source);
    const QString to = resolve_path(target);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return;
    if (errno != EXDEV)
        throw Error(QString("impossibile spostare il file %1 in %2: %3").arg(from, to, qt_error_string(errno)));
    copy_file(from, to);
    if (!remove_file(from))
        throw Error(QString("impossibile cancellare il file %1").arg(from));
}

bool remove_file(const QString& path) {
    const QString file = resolve_path(path);
    return !QFileInfo::exists(file) || QFile::remove(file);
}

} // namespace zt::io
