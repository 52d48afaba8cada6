#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// Other programs. No shell is involved: each argument reaches the program as it is.
namespace zt::io {

struct Command {
    QString program; ///< a path, or a name to find on $PATH; a missing "x.exe" is tried as "x"
    QStringList arguments;
    QString folder; ///< the working folder; empty keeps the current one
};

/// Splits a stored parameter text at blanks; double quotes group.
QStringList split_arguments(const QString& text);

/// Starts a program that outlives the caller. Raises zt::Error when it cannot be started.
void start_program(const Command& command);

struct ProgramResult {
    int exit_code = 0;
    QString output; ///< standard output and standard error together
};

/// Runs a program to its end. Raises zt::Error when it cannot be started or crashes.
ProgramResult run_program(const Command& command);

/// Opens a file, a folder or an address ("https://...", "mailto:...") with its associated program.
/// Raises zt::Error when the file does not exist or no program opens it (xdg-open is missing or finds none).
void open_document(const QString& target);

/// Hands a file or an address to the desktop's opener (xdg-open). Raises a Refusal when nothing on this machine
/// opens it.
void open_with_desktop(const QString& target);
/// What open_document() hands the absolute path or the address to: open_with_desktop, unless a test stands in to
/// see what was opened.
extern std::function<void(const QString&)> document_opener;

} // namespace zt::io
