#pragma once

#include "platform/sql/connection.h"

#include <string>

namespace zt::bench {

/// The reference of most benchmarks: the server's C interface and nothing else. Refusals raise.
class Bare {
public:
    /// Connects as `like` does, with the same SQL mode and user variables.
    explicit Bare(sql::Connection& like);
    explicit Bare(const sql::ConnectionSettings& settings);
    Bare(const Bare&) = delete;
    ~Bare();

    /// Runs a statement, fetches any rows and passes each value, null for NULL, to `read`. Gives the row count.
    long run(const std::string& statement, void (*read)(int column, const char* bytes, unsigned long size) = nullptr);
    /// The heap that the statement's stored result takes.
    double result_bytes(const std::string& statement);

private:
    struct Session;
    std::unique_ptr<Session> session_;
};

/// The statements that a connection sends while `work` runs, to send them again bare.
std::vector<std::string> record_statements(sql::Connection& connection, const std::function<void()>& work);

} // namespace zt::bench
