#include "bench/kit/recording.h"

#include "bench/kit/bare.h"

namespace zt::bench {

void Recording::watch(sql::Connection& connection) {
    session_ = connection.session();
    connection.sending.connect([this, &connection](const QString& statement) {
        statements_.emplace_back(connection.database(), statement.toStdString());
    });
}

void Recording::send_bare(sql::ConnectionSettings server) const {
    std::map<QString, Bare> sessions;
    for (const auto& [database, statement] : statements_) {
        if (!sessions.contains(database)) {
            server.database = database;
            sql::Connection like(server);
            like.set_session({session_.begin(), session_.end()});
            sessions.emplace(database, like);
        }
        try {
            sessions.at(database).run(statement);
        } catch (const Error&) {
            continue;
        }
    }
}

} // namespace zt::bench
