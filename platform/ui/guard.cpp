#include "platform/ui/guard.h"

#include "platform/base/error.h"
#include "platform/ui/dialogs.h"

#include <QDebug>

#include <utility>

namespace zt::ui {
namespace {

ExceptionReporter& reporter() {
    static ExceptionReporter current = [](const std::exception& error) {
        show_message({.severity = Severity::error, .text = QString::fromUtf8(error.what())});
    };
    return current;
}

void report(const std::exception& error) noexcept {
    try {
        ExceptionReporter{reporter()}(error);
    } catch (const Abort&) {
        // The reporter has said what it had to say.
    } catch (...) {
        qWarning() << "the exception reporter failed on:" << error.what();
    }
}

} // namespace

bool guarded(const Handler& action) noexcept {
    try {
        action();
        return true;
    } catch (const Abort&) {
        // Silent by design.
    } catch (const std::exception& error) {
        report(error);
    } catch (...) {
        report(Error("errore sconosciuto"));
    }
    return false;
}

ExceptionReporter set_exception_reporter(ExceptionReporter replacement) {
    return std::exchange(reporter(), std::move(replacement));
}

} // namespace zt::ui
