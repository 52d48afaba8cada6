#pragma once

#include "platform/ui/form.h"

#include <functional>

namespace zt::ui {

/// Gives the existing QApplication Italian texts, the default style and the forms' input handling.
/// The first form does it by itself; further calls do nothing.
void prepare_application();

/// The body of main(): makes the QApplication, prepares it and runs `start` under the guard. The form that it
/// returns is shown, and the program ends with status 0 when that closes; without one it ends at once with 1.
///
///     int main(int argc, char** argv) {
///         return ui::run_application(argc, argv, "ZT_SKIN", [] { return ui::create<TForm2>(); });
///     }
int run_application(int& argc, char** argv, const QString& name, const std::function<FormPtr<>()>& start);

/// Lets the windows repaint during a long job. Keys and clicks wait.
void repaint_windows();
/// Lets everything pending run, keys and clicks too, so that a long job can be interrupted.
void process_events();

/// Shows the busy pointer while it lives, except over a modal form opened meanwhile.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace zt::ui
