#include "bench/kit/bare.h"

#include "bench/kit/benchmark.h"
#include "platform/sql/client_library.h"
#include "platform/sql/text.h"

namespace zt::bench {

/// The embedded server's calls are made on its own thread, as a connection makes them.
struct Bare::Session {
    explicit Session(const sql::ConnectionSettings& settings)
        : embedded(!settings.embedded_folder.isEmpty()), calls(sql::client_library(settings)) {
        serve([&] {
            handle = calls.init(nullptr);
            const unsigned tcp = MYSQL_PROTOCOL_TCP;
            calls.options(handle, MYSQL_SET_CHARSET_NAME, "utf8");
            calls.options(handle, embedded ? MYSQL_OPT_USE_EMBEDDED_CONNECTION : MYSQL_OPT_PROTOCOL, &tcp);
            if (!calls.real_connect(handle, embedded ? nullptr : qUtf8Printable(settings.host),
                                    qUtf8Printable(settings.user), qUtf8Printable(settings.password),
                                    qUtf8Printable(settings.database), settings.port, nullptr, CLIENT_MULTI_STATEMENTS))
                fail();
        });
    }
    ~Session() {
        if (!embedded || sql::embedded::library())
            serve([this] { calls.close(handle); });
    }

    void serve(const std::function<void()>& work) const {
        if (embedded)
            sql::embedded::serve(work);
        else
            work();
    }

    [[noreturn]] void fail() const {
        throw sql::ServerError(static_cast<int>(calls.error_number(handle)), calls.error(handle));
    }

    void send(const std::string& statement) const {
        if (calls.real_query(handle, statement.data(), statement.size()) != 0)
            fail();
    }

    const bool embedded;
    const sql::ClientLibrary& calls;
    MYSQL* handle = nullptr;
};

Bare::Bare(const sql::ConnectionSettings& settings) : session_(std::make_unique<Session>(settings)) {}

Bare::Bare(sql::Connection& like) : Bare(like.settings()) {
    for (const auto& [name, value] : like.session())
        run(("set " + name + " = " + sql::quote(value)).toStdString());
}

Bare::~Bare() = default;

long Bare::run(const std::string& statement, void (*read)(int, const char*, unsigned long)) {
    long count = 0;
    session_->serve([&] {
        const auto& calls = session_->calls;
        MYSQL* handle = session_->handle;
        session_->send(statement);
        for (int more = 0; more == 0;) {
            if (MYSQL_RES* rows = calls.store_result(handle)) {
                const int columns = read ? static_cast<int>(calls.num_fields(rows)) : 0;
                for (MYSQL_ROW row; (row = calls.fetch_row(rows)); ++count) {
                    const unsigned long* lengths = calls.fetch_lengths(rows);
                    for (int column = 0; column < columns; ++column)
                        read(column, row[column], lengths[column]);
                }
                calls.free_result(rows);
            }
            if ((more = calls.next_result(handle)) > 0)
                session_->fail();
        }
    });
    return count;
}

double Bare::result_bytes(const std::string& statement) {
    double bytes = 0;
    session_->serve([&] {
        const double before = heap_bytes();
        session_->send(statement);
        MYSQL_RES* rows = session_->calls.store_result(session_->handle);
        bytes = heap_bytes() - before;
        session_->calls.free_result(rows);
    });
    return bytes;
}

std::vector<std::string> record_statements(sql::Connection& connection, const std::function<void()>& work) {
    std::vector<std::string> statements;
    const auto recording =
        connection.sending.subscribe([&](const QString& statement) { statements.push_back(statement.toStdString()); });
    work();
    return statements;
}

} // namespace zt::bench
