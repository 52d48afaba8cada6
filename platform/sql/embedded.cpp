#include "platform/sql/embedded.h"

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/sql/client_library.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>

namespace zt::sql::embedded {
namespace {

// Plain data, because connections that are destroyed as the process ends still ask for it.
enum class Phase { unused, running, ended };
Phase phase = Phase::unused;
ClientLibrary calls;
void (*end_server)();

QString running_folder;
std::set<MYSQL*> sessions;

/// The thread that makes every call of the server. The server learns the stack of the thread that calls it at each
/// statement, which on a process's main thread means reading its whole memory map: more than most statements cost.
/// Callers take turns.
class ServerThread {
public:
    ServerThread() : thread_([this] { serve(); }) {}
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;
    /// After the work in hand.
    ~ServerThread() {
        {
            const std::scoped_lock lock(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        // The process may end from inside the server, as on a fatal error of its own.
        if (std::this_thread::get_id() == thread_.get_id())
            thread_.detach();
        else
            thread_.join();
    }

    bool is_current() const { return std::this_thread::get_id() == thread_.get_id(); }

    void run(const std::function<void()>& work) {
        if (std::this_thread::get_id() == thread_.get_id()) {
            work();
            return;
        }
        Job job{.work = work};
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return job_ == nullptr; });
        job_ = &job;
        changed_.notify_all();
        changed_.wait(lock, [&] { return job.done; });
        if (job.failure)
            std::rethrow_exception(job.failure);
    }

private:
    struct Job {
        const std::function<void()>& work;
        std::exception_ptr failure;
        bool done = false;
    };

    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return job_ || ending_; });
            if (!job_)
                return;
            lock.unlock();
            try {
                job_->work();
            } catch (...) {
                job_->failure = std::current_exception();
            }
            lock.lock();
            std::exchange(job_, nullptr)->done = true;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    Job* job_ = nullptr;
    bool ending_ = false;
    std::thread thread_;
};
ServerThread* server_thread;

constexpr const char* description = "del database incorporato";

void* load_library() {
    void* library = open_client_library("libmariadbd.so.19", description, calls);
    find_call(library, description, "mysql_server_end", end_server);
    return library;
}

/// A stand-alone server holds a lock on this file of its folder.
bool is_being_served(const QString& folder) {
    const int file = open(qUtf8Printable(folder + "/aria_log_control"), O_RDONLY | O_CLOEXEC);
    struct flock lock {
        .l_type = F_WRLCK
    };
    const bool locked = file >= 0 && fcntl(file, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    close(file);
    return locked;
}

/// The lock lasts until the process ends, however it ends.
void claim(const QString& folder) {
    const int handle = open(qUtf8Printable(folder), O_RDONLY | O_CLOEXEC);
    if (flock(handle, LOCK_EX | LOCK_NB) == 0 && !is_being_served(folder))
        return;
    close(handle);
    throw Error("il database " + folder + " è già in uso da un altro programma: chiuderlo e riprovare");
}

/// Other servers of the machine clear the temporary tables of their temporary folder as they start: ours has one of its
/// own. Made if missing; what a server that ended abruptly left there is removed, which is safe because whoever
/// holds the data folder alone uses it.
QString prepare_temporary_folder(const QString& folder) {
    QString temporary = temporary_folder(folder);
    const QFileInfo found(temporary);
    if (found.isSymLink() || (found.exists() && !found.isDir()))
        throw Error("al posto della cartella dei file temporanei del database, " + temporary +
                    ", c'è un file: spostarlo altrove e riprovare");
    if (!QDir().mkpath(temporary))
        throw Error("non è possibile creare la cartella dei file temporanei del database, " + temporary +
                    ": controllare i permessi della cartella " + found.absolutePath());
    for (const QFileInfo& left : QDir(temporary).entryInfoList({"#sql*"}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(left.filePath());
    return temporary;
}

/// The end of a text that may be long, from the start of a line.
QString tail(const QString& text, qsizetype length) {
    if (text.size() <= length)
        return text.trimmed();
    const qsizetype line = text.indexOf('\n', text.size() - length);
    return text.mid(line < 0 ? text.size() - length : line + 1).trimmed();
}

/// Where the server of a data folder writes its errors.
QString log_file(const QString& folder) {
    return folder + "/embedded.err";
}

/// The end of a log, for a message.
QString last_lines(const QString& log) {
    QFile file(log);
    if (!file.open(QFile::ReadOnly))
        return "il suo registro " + log + " non si può leggere";
    return "le ultime righe del suo registro, " + log + ":\n" + tail(QString::fromUtf8(file.readAll()), 2000);
}

/// The server's warnings and errors among what the tool printed, which ends in a page of general advice; all of it
/// when the server said nothing of the kind.
QString server_complaints(const QString& output) {
    QStringList complaints;
    for (const QString& line : output.split('\n'))
        if (line.contains("[ERROR]") || line.contains("[Warning]") || line.startsWith("ERROR"))
            complaints << line.trimmed();
    return tail(complaints.isEmpty() ? output : complaints.join('\n'), 2000);
}

} // namespace

#ifdef __SANITIZE_ADDRESS__
// The leak checker of the sanitizer build misreads the server's thread-local data and stops with an error of its own,
// unless it leaves the thread-local data of loaded libraries alone.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// The server forgets the result that it had begun for an insert returning its row when the insert is refused; and what
// it allocates through OpenSSL it keeps for the life of its thread (the stack ends in the library, which keeps no frame
// pointers).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:Protocol::begin_dataset\nleak:libcrypto.so\n";
}
#endif

const ClientLibrary* library() {
    return phase == Phase::running ? &calls : nullptr;
}

void remember_session(MYSQL* session) {
    sessions.insert(session);
}

void close_session(MYSQL* session) {
    if (phase == Phase::running && sessions.erase(session) > 0)
        serve([session] { calls.close(session); });
}

void serve(const std::function<void()>& work) {
    if (!server_thread)
        throw Error("il database incorporato non è avviato");
    server_thread->run(work);
}

QStringList server_options() {
    QStringList options{"--lower-case-table-names=1", "--character-set-server=utf8", "--collation-server=utf8_bin",
                        "--max-allowed-packet=64M",   "--innodb-log-file-size=16M",  "--table-definition-cache=2000"};
    if (qEnvironmentVariableIsSet("ZT_DISPOSABLE_DATA"))
        options << "--debug-no-sync"
                << "--innodb-file-per-table=0"
                << "--innodb-flush-log-at-trx-commit=2"
                << "--innodb-flush-method=nosync"
                << "--innodb-doublewrite=0"
                << "--innodb-use-native-aio=0"
                << "--innodb-stats-persistent=0"
                << "--innodb-buffer-pool-load-at-startup=0";
    return options;
}

QString temporary_folder(const QString& folder) {
    const QFileInfo data(QDir(folder).absolutePath());
    return data.absolutePath() + '/' + data.fileName() + ".tmp";
}

void create_folder(const QString& folder) {
    const QString path = QDir(folder).absolutePath();
    if (!QDir(path).isEmpty() && QDir(path).exists())
        throw Error("la cartella del database " + path + " non è vuota");
    if (!QDir().mkpath(path + "/#tmp"))
        throw Error("non è possibile creare la cartella del database " + path);
    const auto tidy = qScopeGuard([&] { QDir(path + "/#tmp").removeRecursively(); });
    // The tool splits its arguments at blanks, so the folders are named from the place it runs in; the temporary files
    // of its server go in one of the new folder, dropped at the end. Its accounts name addresses, not hosts, so it must
    // not refuse a machine whose own name does not resolve (--force).
    QProcess tool;
    tool.setWorkingDirectory(path);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start("mariadb-install-db",
               QStringList{"--no-defaults", "--datadir=/proc/self/cwd", "--tmpdir=/proc/self/cwd/#tmp",
                           "--skip-test-db", "--skip-name-resolve", "--force",
                           "--auth-root-authentication-method=normal"} +
                   server_options());
    if (!tool.waitForStarted(-1))
        throw Error("non è possibile creare il database in " + path +
                    ": il programma mariadb-install-db non si avvia (" + tool.errorString() +
                    "); installare il pacchetto mariadb-server-core");
    tool.waitForFinished(-1);
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw Error("non è possibile creare il database in " + path + "; mariadb-install-db ha risposto:\n" +
                    server_complaints(QString::fromUtf8(tool.readAll())));
}

qint64 free_space(const QString& folder) {
    struct statvfs disk {};
    if (statvfs(qUtf8Printable(folder), &disk) != 0)
        return -1;
    return static_cast<qint64>(disk.f_bavail) * static_cast<qint64>(disk.f_frsize);
}

QString space_shortage(const QString& folder, qint64 margin) {
    const qint64 free = free_space(folder);
    if (free < 0 || free >= margin)
        return {};
    const auto megabytes = [](qint64 bytes) { return format_number(static_cast<double>(bytes >> 20), u",0"); };
    return "sul disco del database (cartella " + QDir(folder).absolutePath() + ") restano " + megabytes(free) +
           " MB liberi, meno dei " + megabytes(margin) +
           " MB che servono per scrivere senza rischi: liberare spazio sul disco e riprovare; i dati già salvati "
           "sono al sicuro";
}

void start(const QString& folder) {
    const QString path = QDir(folder).canonicalPath();
    if (phase == Phase::running && path == running_folder)
        return;
    if (phase != Phase::unused)
        throw Error("il database incorporato può essere avviato una sola volta: riavviare il programma");
    if (path.isEmpty() || !QDir(path).exists("mysql"))
        throw Error("la cartella " + folder + " non contiene un database");
    decltype(&mysql_server_init) start_server = nullptr;
    find_call(load_library(), description, "mysql_server_init", start_server);
    claim(path);

    // The server keeps pointers into its arguments, until it ends.
    static std::vector<QByteArray> options;
    static std::vector<char*> arguments;
    const QString log = log_file(path);
    const QString temporary = prepare_temporary_folder(path);
    for (const QString& option :
         QStringList{"zetra", "--no-defaults", "--datadir=" + path, "--tmpdir=" + temporary, "--log-error=" + log} +
             server_options())
        options.push_back(option.toUtf8());
    arguments.reserve(options.size());
    for (QByteArray& option : options)
        arguments.push_back(option.data());
    phase = Phase::ended;
    server_thread = new ServerThread;
    int failure = 0;
    serve([&] { failure = start_server(static_cast<int>(arguments.size()), arguments.data(), nullptr); });
    if (failure != 0) {
        delete std::exchange(server_thread, nullptr);
        throw Error("non è possibile avviare il database incorporato; " + last_lines(log));
    }
    phase = Phase::running;
    running_folder = path;
    std::atexit(stop);
}

void stop() {
    if (phase != Phase::running)
        return;
    // The server ends the process itself on an error that it cannot go past; the caller never learns of it.
    if (server_thread->is_current()) {
        std::fputs(qUtf8Printable("il database incorporato ha chiuso il programma per un errore; " +
                                  last_lines(log_file(running_folder)) + '\n'),
                   stderr);
    }
    while (!sessions.empty())
        close_session(*sessions.begin());
    phase = Phase::ended;
    serve(end_server);
    delete std::exchange(server_thread, nullptr);
}

} // namespace zt::sql::embedded
