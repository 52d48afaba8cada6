#pragma once

#include "platform/sql/connection.h"
#include "platform/sql/script.h"
#include "platform/sql/text.h"

namespace zt {

/// A connection under the suite's SQL mode.
class TMyConnection_zt : public sql::Connection {
public:
    explicit TMyConnection_zt(sql::ConnectionSettings impostazioni = {}) : Connection(std::move(impostazioni)) {
        set_session("sql_mode", "STRICT_TRANS_TABLES,NO_AUTO_CREATE_USER,NO_ENGINE_SUBSTITUTION");
    }

    /// The cloud code, empty when there is none. The system and work databases of a cloud customer carry it as a
    /// suffix, and every "arc." and "arc_ordinamento." in a statement is sent with it.
    const QString& suffisso() const { return schema_suffix(); }
    void imposta_suffisso(const QString& codice) { set_schema_suffix({"arc", "arc_ordinamento"}, codice); }
};

using TMyQuery_zt = sql::Query;
using TMyScript_zt = sql::Script;

} // namespace zt
