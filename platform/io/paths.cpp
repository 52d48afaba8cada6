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

QString cut_to_bytes(const QString& text, qsizetype bytes) {
    qsizetype end = 0;
    for (qsizetype used = 0; end < text.size();) {
        const char16_t unit = text[end].unicode();
        const bool pair = QChar::isHighSurrogate(unit) && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        const qsizetype size = pair ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        if (used + size > bytes)
            break;
        used += size;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QString safe_file_name(const QString& text, const QString& ending) {
    constexpr qsizetype longest_extension = 10;
    QString name = text + ending;
    if (name == "." || name == "..")
        return "_";
    for (QChar& character : name)
        if (character == '/' || character == '\\' || character.category() == QChar::Other_Control)
            character = '_';
    if (name.toUtf8().size() <= longest_name_bytes)
        return name;

    qsizetype kept = ending.size();
    if (ending.isEmpty())
        if (const qsizetype dot = name.lastIndexOf('.'); dot > 0 && name.size() - dot - 1 <= longest_extension)
            kept = name.size() - dot;
    const QString tail = name.right(kept);
    return cut_to_bytes(name.chopped(kept), longest_name_bytes - tail.toUtf8().size()) + tail;
}

void check_path_length(const QString& path) {
    if (path.toUtf8().size() > longest_path_bytes)
        throw Refusal(QString("il percorso %1 è troppo lungo: ha %2 byte, il sistema ne accetta al massimo %3; "
                              "sceglierne uno più breve nelle impostazioni")
                          .arg(path)
                          .arg(path.toUtf8().size())
                          .arg(longest_path_bytes));
    for (const QString& name : path.split('/', Qt::SkipEmptyParts))
        if (name.toUtf8().size() > longest_name_bytes)
            throw Refusal(QString("il nome %1 nel percorso %2 è troppo lungo: ha %3 byte, il sistema ne accetta al "
                                  "massimo %4")
                              .arg(name, path)
                              .arg(name.toUtf8().size())
                              .arg(longest_name_bytes));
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
    check_path_length(folder);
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
    check_path_length(to);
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
