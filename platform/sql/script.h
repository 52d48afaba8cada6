#pragma once

#include <QString>

namespace zt::sql {

class Connection;

/// Statements separated by a delimiter, without parameters: `Script{arc, text, '#'}.execute()`.
struct Script {
    Connection& connection;
    QString text;
    QChar delimiter = ';';

    /// Runs them in turn. The first that fails raises; nothing is undone.
    void execute() const;
};

} // namespace zt::sql
