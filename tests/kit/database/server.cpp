#include "tests/kit/database/server.h"

#include "platform/base/scoped.h"
#include "platform/sql/embedded.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace zt::test {
namespace {

/// When a cached folder was last used: when its lock file was last written, by the file system's clock.
QDateTime last_use(const QString& folder) {
    const QFileInfo lock(folder + ".lock");
    return lock.exists() ? lock.lastModified() : QFileInfo(folder).lastModified();
}

/// Removes the folders unused for a day before the one just used, and the oldest beyond 80. Times are the file
/// system's and compared with each other, never with the clock, which a test run may have set to another day: a run
/// on a day of its own neither prunes other runs' folders nor makes its own look newer than they are.
void prune(const QDir& cache, const QString& used) {
    const QDateTime now = last_use(used);
    std::vector<std::pair<QDateTime, QString>> folders;
    for (const QFileInfo& entry : cache.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (entry.filePath() != used)
            folders.emplace_back(last_use(entry.filePath()), entry.filePath());
    std::ranges::sort(folders, std::greater{});
    int room = 80;
    for (const auto& [time, folder] : folders) {
        if (--room < 0 || time.addDays(1) < now) {
            QDir(folder).removeRecursively();
            QFile::remove(folder + ".lock");
        }
    }
}

/// Starts a program that dies with this process.
int spawn(const QStringList& command) {
    std::vector<QByteArray> words;
    std::vector<char*> arguments;
    for (const QString& word : command)
        arguments.push_back(words.emplace_back(word.toUtf8()).data());
    arguments.push_back(nullptr);
    const int process = vfork(); // NOLINT(bugprone-*): a fork would copy a large process only to replace it
    if (process == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    return process;
}

/// The server replaces its thousands of table and trigger definitions and never rewrites one, so copies can share them.
bool link_definition(const std::filesystem::path& file, const std::filesystem::path& copy) {
    const auto extension = file.extension();
    return (extension == ".frm" || extension == ".TRG" || extension == ".TRN") && link(file.c_str(), copy.c_str()) == 0;
}

} // namespace

QString cached_folder(const QString& name, const std::function<void(const QString& folder)>& build) {
    const QDir cache(qEnvironmentVariable("XDG_CACHE_HOME", QDir::homePath() + "/.cache") + "/zetra");
    cache.mkpath(".");
    QString folder = cache.filePath(name);
    const int lock = open(qUtf8Printable(folder + ".lock"), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
    const auto unlock = qScopeGuard([&] { close(lock); });
    flock(lock, LOCK_EX);
    // A write dates the lock file by the file system's clock, which libfaketime leaves alone; `utime` would take the
    // process's clock.
    if (pwrite(lock, "u", 1, 0) != 1)
        throw Error("cannot write " + folder + ".lock");
    if (!QDir(folder).exists()) {
        prune(cache, folder);
        QTemporaryDir draft(folder + ".XXXXXX");
        build(draft.path());
        if (!QDir().rename(draft.path(), folder))
            throw Error("cannot create " + folder);
    }
    return folder;
}

QString empty_data_folder() {
    const auto options = sql::embedded::server_options().join(' ').toUtf8();
    return cached_folder("empty-" + QCryptographicHash::hash(options, QCryptographicHash::Md5).toHex().left(8),
                         sql::embedded::create_folder);
}

void copy_folder(const QString& from, const QString& to) {
    namespace fs = std::filesystem;
    const fs::path source = from.toStdString();
    const fs::path target = to.toStdString();
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const fs::path copy = target / entry.path().lexically_relative(source);
        if (entry.is_directory())
            fs::create_directory(copy);
        else if (!link_definition(entry.path(), copy))
            fs::copy_file(entry.path(), copy, fs::copy_options::overwrite_existing);
    }
}

int free_port() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const auto release = qScopeGuard([&] { close(probe); });
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (bind(probe, generic, size) != 0 || getsockname(probe, generic, &size) != 0)
        throw Error("no free port");
    return ntohs(address.sin_port);
}

Server::Server(const QString& original, QStringList options)
    : folder_(scratch_.filePath("data")), options_(std::move(options)) {
    copy_folder(original, folder_);
    start();
}

Server::Server(InPlace, QString folder) : folder_(std::move(folder)) {
    start();
}

Server::~Server() {
    kill();
}

sql::ConnectionSettings Server::settings(const QString& database) const {
    return {.host = "127.0.0.1", .port = port_, .user = "root", .database = database};
}

void Server::start() {
    const bool keeps_port = port_ != 0;
    // Another process may take the port between our finding it free and the server's binding it.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!keeps_port)
            port_ = free_port();
        if (launch())
            return;
    }
    QFile log(scratch_.filePath("log.err"));
    throw Error("the server did not start:\n" + (log.open(QFile::ReadOnly) ? log.readAll().right(2000) : ""));
}

bool Server::launch() {
    const QString pid_file = scratch_.filePath("pid");
    QFile::remove(pid_file);
    process_ = spawn(QStringList{"/usr/sbin/mariadbd", "--no-defaults", "--datadir=" + folder_, "--user=root",
                                 "--bind-address=127.0.0.1", "--port=" + QString::number(port_),
                                 "--socket=" + scratch_.filePath("socket"), "--pid-file=" + pid_file,
                                 "--tmpdir=" + scratch_.path(), "--log-error=" + scratch_.filePath("log.err"),
                                 "--key-buffer-size=1M", "--aria-pagecache-buffer-size=16M"} +
                     sql::embedded::server_options() + options_);
    // The server writes the file once it is listening.
    while (!QFile::exists(pid_file)) {
        if (waitpid(process_, nullptr, WNOHANG) != 0) {
            process_ = 0;
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

void Server::stop() {
    end(SIGTERM);
}

void Server::kill() {
    end(SIGKILL);
}

void Server::end(int signal) {
    if (process_ <= 0)
        return;
    ::kill(process_, signal);
    waitpid(std::exchange(process_, 0), nullptr, 0);
}

namespace {

/// The certificates are dated by the real clock and last ten years, so that they hold on any day a test takes: the
/// client library, loaded bound to its own dependencies, checks them by the real clock even where a fake one was
/// preloaded for the rest of the process, which checks by that one.
void run_openssl(const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LD_PRELOAD");
    QProcess openssl;
    openssl.setProcessEnvironment(environment);
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start("openssl", arguments);
    if (!openssl.waitForFinished() || openssl.exitCode() != 0)
        throw Error("openssl could not make a certificate: " + QString::fromUtf8(openssl.readAll()));
}

} // namespace

QString make_authority(const QString& folder) {
    QString authority = folder + "/authority.pem";
    run_openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-days", "3650",
                 "-subj", "/CN=Zetra test authority", "-keyout", folder + "/authority.key", "-out", authority});
    return authority;
}

QStringList tls_options(const QString& folder) {
    const QString key = folder + "/key.pem", certificate = folder + "/certificate.pem";
    const QString authority = make_authority(folder);
    run_openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-subj", "/CN=localhost",
                 "-keyout", key, "-out", folder + "/request.pem"});
    QFile names(folder + "/names.cnf");
    if (!names.open(QFile::WriteOnly) || names.write("subjectAltName = IP:127.0.0.1, DNS:localhost\n") < 0)
        throw Error("cannot write " + names.fileName());
    names.close();
    run_openssl({"x509", "-req", "-in", folder + "/request.pem", "-CA", authority, "-CAkey", folder + "/authority.key",
                 "-CAcreateserial", "-days", "3650", "-extfile", names.fileName(), "-out", certificate});
    return {"--ssl-key=" + key, "--ssl-cert=" + certificate};
}

sql::ConnectionSettings embedded_settings(const QString& original, const QString& database) {
    // Its temporary folder is made beside the data.
    static const QTemporaryDir scratch;
    const QString folder = scratch.filePath("data");
    if (!QDir(folder).exists())
        copy_folder(original, folder);
    return {.user = "root", .database = database, .embedded_folder = folder};
}

} // namespace zt::test
