#include "tests/kit/desktop/desktop.h"

#include "platform/base/error.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace zt::test {
namespace {

/// An upgrade runs between two windows, on a machine busy with other tests.
constexpr std::chrono::minutes patience(8);

} // namespace

Desktop::Desktop() : environment_(QProcessEnvironment::systemEnvironment()) {
    display_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    display_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1440x900x24", "-nolisten", "tcp", "-noreset"});
    while (!display_.canReadLine())
        if (!display_.waitForReadyRead(60'000))
            throw Error("Xvfb did not start: " + display_.readAllStandardError());
    environment_.insert("DISPLAY", ':' + display_.readLine().trimmed());
    environment_.insert("QT_QPA_PLATFORM", "xcb");
    // Without a session bus the bus library would start one through the X server, for every program.
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    window_manager_.setProcessEnvironment(environment_);
    window_manager_.start("openbox", {"--sm-disable"});
    wait_until("the window manager", [&] { return !run("xdotool", {"get_num_desktops"}).isEmpty(); });
}

Desktop::~Desktop() {
    for (QProcess* process : {&program_, &window_manager_, &display_}) {
        process->terminate();
        process->waitForFinished(3'000);
    }
}

Desktop& Desktop::start(const QString& program, const QStringList& arguments) {
    program_.setProcessEnvironment(environment_);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(program, arguments);
    if (!program_.waitForStarted())
        throw Error(program + " did not start: " + program_.errorString());
    return *this;
}

QString Desktop::run(const QString& tool, const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(tool, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void Desktop::wait_until(const QString& what, const std::function<bool()>& done) {
    for (const QDeadlineTimer deadline(patience); !done(); QThread::msleep(250))
        if (deadline.hasExpired())
            fail("waited in vain for " + what);
}

void Desktop::fail(const QString& what) {
    const QString folder = qEnvironmentVariable("ZT_SCREENSHOTS", QDir::currentPath());
    const QString file = folder + "/failure-" + QString::number(QCoreApplication::applicationPid()) + ".png";
    run("import", {"-window", "root", file});
    throw Error(what + " (the screen is in " + file + ")");
}

Desktop& Desktop::wait_for(const QString& title) {
    wait_until("the window " + title, [&] {
        const QString active = run("xdotool", {"getactivewindow", "getwindowname"});
        if (active.contains(title))
            return true;
        if (active == "Errore" || program_.waitForFinished(0) || program_.state() == QProcess::NotRunning)
            fail("instead of " + title + " came " + (active.isEmpty() ? "the program's end" : active));
        return false;
    });
    return *this;
}

Desktop& Desktop::wait_for_whole(const QString& title) {
    wait_until("the window " + title, [&] { return run("xdotool", {"getactivewindow", "getwindowname"}) == title; });
    return *this;
}

Desktop& Desktop::press(const QString& keys) {
    run("xdotool", QStringList{"key"} + keys.split(' '));
    return *this;
}

Desktop& Desktop::type(const QString& text) {
    run("xdotool", {"type", "--", text});
    return *this;
}

Desktop& Desktop::answer(const QString& title, const QString& keys) {
    wait_for(title);
    const QString window = run("xdotool", {"getactivewindow"});
    press(keys);
    wait_until(title + " to close", [&] {
        return run("xdotool", {"getactivewindow"}) != window || run("xdotool", {"getwindowname", window}).isEmpty();
    });
    return *this;
}

int Desktop::finish() {
    if (program_.state() != QProcess::NotRunning && !program_.waitForFinished(120'000))
        fail("the program did not end");
    return program_.exitStatus() == QProcess::NormalExit ? program_.exitCode() : -1;
}

Desktop& Desktop::screenshot(const QString& name) {
    if (const QString folder = qEnvironmentVariable("ZT_SCREENSHOTS"); !folder.isEmpty()) {
        QThread::msleep(1'000);
        run("import", {"-frame", "-window", run("xdotool", {"getactivewindow"}), folder + '/' + name + ".png"});
    }
    return *this;
}

} // namespace zt::test
