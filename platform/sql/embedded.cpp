#include "platform/sql/embedded.h"

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/sql/client_library.h"

#include <QDir>
#include <QProcess>

#include <condition_variable>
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

} // namespace

#ifdef __SANITIZE_ADDRESS__
// The leak checker of the sanitizer build misreads the server's thread-local data and stops with an error of its own,
// unless it leaves the thread-local data of loaded libraries alone.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// The server forgets the result that it had begun for an insert returning its row when the insert is refused.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:Protocol::begin_dataset\n";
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

void create_folder(const QString& folder) {
    const QString path = QDir(folder).absolutePath();
    if (!QDir(path).isEmpty() && QDir(path).exists())
        throw Error("la cartella del database " + path + " non è vuota");
    // The tool splits its arguments at blanks, so the folder is given as the place it runs in. Its accounts name
    // addresses, not hosts, so it must not refuse a machine whose own name does not resolve (--force).
    QProcess tool;
    tool.setWorkingDirectory(path);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    if (QDir().mkpath(path))
        tool.start("mariadb-install-db",
                   QStringList{"--no-defaults", "--datadir=/proc/self/cwd", "--skip-test-db", "--skip-name-resolve",
                               "--force", "--auth-root-authentication-method=normal"} +
                       server_options());
    if (!tool.waitForFinished(-1) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        throw Error("non è possibile creare il database in " + path + '\n' + QString::fromUtf8(tool.readAll()));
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
    const QString log = path + "/embedded.err";
    for (const QString& option :
         QStringList{"zetra", "--no-defaults", "--datadir=" + path, "--log-error=" + log} + server_options())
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
        throw Error("non è possibile avviare il database incorporato: i dettagli sono in " + log);
    }
    phase = Phase::running;
    running_folder = path;
    std::atexit(stop);
}

void stop() {
    if (phase != Phase::running)
        return;
    while (!sessions.empty())
        close_session(*sessions.begin());
    phase = Phase::ended;
    serve(end_server);
    delete std::exchange(server_thread, nullptr);
}

} // namespace zt::sql::embedded
