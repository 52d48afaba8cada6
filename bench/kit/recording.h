#pragma once

#include "platform/sql/connection.h"

#include <string>

namespace zt::bench {

/// What the connections of an upgrade sent, to be sent again bare.
class Recording {
public:
    /// The recording must outlive the connection's use.
    void watch(sql::Connection& connection);
    /// Sends each statement to its database on that server, with the same session settings. Refusals are passed
    /// over, as the upgrade passes over a step that is already in effect.
    void send_bare(sql::ConnectionSettings server) const;

private:
    std::vector<std::pair<QString, std::string>> statements_;
    std::map<QString, Variant> session_;
};

} // namespace zt::bench
