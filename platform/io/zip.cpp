#include "platform/io/zip.h"

#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

#include <QDir>
#include <QFile>

#include <array>
#include <sys/stat.h>
#include <zip.h>

namespace zt::io {
namespace {

constexpr int unix_mode_shift = 16;

[[noreturn]] void fail_to_read(const QString& reason) {
    throw Error("archivio zip non leggibile: " + reason);
}

/// Takes the text out of a libzip error and releases it.
QString error_text(zip_error_t& error) {
    QString text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

QByteArray read_entry(zip_t* archive, zip_uint64_t index) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!file)
        fail_to_read(zip_strerror(archive));
    // Reading to the end, rather than the declared size, is what checks the CRC.
    QByteArray content;
    std::array<char, 65536> block{};
    while (const zip_int64_t count = zip_fread(file.get(), block.data(), block.size())) {
        if (count < 0)
            fail_to_read(zip_file_strerror(file.get()));
        content.append(block.data(), count);
    }
    return content;
}

mode_t unix_mode(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    zip_file_get_external_attributes(archive, index, 0, &system, &attributes);
    return system == ZIP_OPSYS_UNIX ? attributes >> unix_mode_shift : 0;
}

bool stays_inside(const QString& name) {
    return !name.isEmpty() && !name.startsWith('/') && name.mid(1, 1) != ":" && !name.split('/').contains("..");
}

} // namespace

ZipArchive::ZipArchive(zip* handle, QByteArray bytes) : bytes_(std::move(bytes)), handle_(handle, zip_discard) {}

ZipArchive ZipArchive::from_file(const QString& path) {
    return from_memory(read_file(path));
}

ZipArchive ZipArchive::from_memory(QByteArray bytes) {
    if (bytes.isEmpty())
        fail_to_read("il file è vuoto");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!archive) {
        zip_source_free(source);
        fail_to_read(error_text(error));
    }
    return {archive, std::move(bytes)};
}

QStringList ZipArchive::names() const {
    QStringList names;
    for (zip_int64_t index = 0; index < zip_get_num_entries(handle_.get(), 0); ++index)
        names << QString::fromUtf8(zip_get_name(handle_.get(), index, 0)).replace('\\', '/');
    return names;
}

bool ZipArchive::contains(const QString& name) const {
    return zip_name_locate(handle_.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QByteArray ZipArchive::read(const QString& name) const {
    const zip_int64_t index = zip_name_locate(handle_.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
    if (index < 0)
        fail_to_read("manca il file " + name);
    return read_entry(handle_.get(), index);
}

void ZipArchive::extract_to(const QString& folder, const std::function<void(const QString&)>& on_entry) const {
    const QStringList entries = names();
    for (qsizetype index = 0; index < entries.size(); ++index)
        if (!stays_inside(entries[index]) || S_ISLNK(unix_mode(handle_.get(), index)))
            throw Error("l'archivio zip contiene un percorso non ammesso: " + entries[index]);

    for (qsizetype index = 0; index < entries.size(); ++index) {
        const QString target = join_path(folder, entries[index]);
        if (entries[index].endsWith('/')) {
            make_folder(target);
            continue;
        }
        if (on_entry)
            on_entry(entries[index]);
        make_folder(QFileInfo(target).path());
        write_file(target, read_entry(handle_.get(), index));
        const auto executable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        if ((unix_mode(handle_.get(), index) & S_IXUSR) != 0 &&
            !QFile::setPermissions(target, QFile::permissions(target) | executable))
            throw Error("impossibile rendere eseguibile il file " + target);
    }
}

void write_zip(const QString& path, const std::vector<ZipEntry>& entries) {
    const QString target = resolve_path(path);
    const auto fail = [&](const QString& reason) {
        throw Error(QString("impossibile scrivere il file %1: %2").arg(target, reason));
    };

    // libzip writes under a temporary name and renames when the archive is closed.
    int code = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(QFile::encodeName(target).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code), zip_discard);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        fail(error_text(error));
    }
    for (const ZipEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(archive.get(), entry.content.constData(), entry.content.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive.get(), entry.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            fail(zip_strerror(archive.get()));
        }
        const zip_uint32_t mode = S_IFREG | (entry.executable ? 0755 : 0644);
        zip_file_set_external_attributes(archive.get(), index, 0, ZIP_OPSYS_UNIX, mode << unix_mode_shift);
    }
    if (zip_close(archive.get()) != 0)
        fail(zip_strerror(archive.get()));
    std::ignore = archive.release();
}

} // namespace zt::io
