#pragma once

#include "platform/sql/client_library.h"
#include "platform/sql/connection.h"

namespace zt::sql {

/// One open session with a server: all that touches the C interface.
class Connection::Link {
public:
    explicit Link(const ConnectionSettings& settings);
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link();

    /// Whether the server has hung up, as far as can be told without sending anything.
    bool is_dead() const;
    /// Sends the text and drains every result, keeping the first that has columns. Gives the rows matched.
    qint64 run(const QString& statement, Result* result);
    qint64 insert_id() const { return insert_id_; }

private:
    void open(const ConnectionSettings& settings);
    /// Runs the calls where the library wants them: the embedded server's on its own thread.
    void serve(const std::function<void()>& work) const;
    qint64 run_here(const QString& statement, Result* result);
    ServerError last_error() const;
    void read_result(Result* result);

    bool embedded_;
    bool tls_required_;
    // For the messages.
    QString server_;
    int port_;
    QString user_;
    QString database_;
    const ClientLibrary& library_;
    MYSQL* session_ = nullptr;
    qint64 insert_id_ = 0;
};

} // namespace zt::sql
