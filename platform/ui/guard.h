#pragma once

#include <exception>
#include <functional>

namespace zt::ui {

using Handler = std::function<void()>;

/// Runs `action` and lets nothing escape: `Abort` ends it silently, any other exception goes to the reporter.
/// True when it ran to its end. Every event of a form or control already runs under it; code that Qt calls
/// directly must use it too (Form::guarded, when it belongs to a form).
bool guarded(const Handler& action) noexcept;

using ExceptionReporter = std::function<void(const std::exception&)>;

/// Installs what guarded() hands errors to, and returns the reporter it replaces.
/// The first one shows the error's text in a message box.
ExceptionReporter set_exception_reporter(ExceptionReporter replacement);

} // namespace zt::ui
