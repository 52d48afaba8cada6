#pragma once

#include <QProcess>
#include <QStringList>

namespace zt::test {

/// A real X display with a window manager, on which a person runs the installed programs.
/// Whatever does not happen in time raises, after saving the whole screen in $ZT_SCREENSHOTS, or else in the
/// current folder, and naming the file in the error.
///
///     desktop.start(exe + "/ZT").wait_for("LOGIN").type("DEMO").press("Return");
class Desktop {
public:
    Desktop();
    ~Desktop();

    /// Starts a program, in the environment of this process.
    Desktop& start(const QString& program, const QStringList& arguments = {});
    /// Until the active window's title contains `title`.
    Desktop& wait_for(const QString& title);
    /// Until the active window's title is `title`, whole: a print's preview is named after the program's description,
    /// which the program's own title holds too.
    Desktop& wait_for_whole(const QString& title);
    /// Keys by their X names, separated by blanks: "F4", "ctrl+Return", "Down Down Return".
    Desktop& press(const QString& keys);
    Desktop& type(const QString& text);
    /// Types the text and presses Return.
    Desktop& enter(const QString& text) { return type(text).press("Return"); }
    /// Waits for a window, presses keys in it, and waits until it has gone.
    Desktop& answer(const QString& title, const QString& keys = "Return");
    /// Until `done` holds, polled four times a second; `what` names it in the error.
    void wait_until(const QString& what, const std::function<bool()>& done);
    /// Waits for the program to end, and gives its exit status.
    int finish();

    /// Saves the active window as $ZT_SCREENSHOTS/`name`.png, when that variable is set.
    Desktop& screenshot(const QString& name);

private:
    QString run(const QString& tool, const QStringList& arguments) const;
    [[noreturn]] void fail(const QString& what);

    QProcessEnvironment environment_;
    QProcess display_, window_manager_, program_;
};

} // namespace zt::test
