#pragma once

#include <QStringList>

/// What a server gives to every account, which a user's account would hold beside its own rights: the rights of
/// PUBLIC (those that `mariadb-install-db` grants on the databases `test` and `test\_%` among them), the anonymous
/// accounts (''@host), which take the place of a user's account for every connection from their host and let a
/// client call itself anything, and the rights that the server's tables still keep for an anonymous account that is
/// gone. The first installation and every upgrade on a server of the installation's own refuse such a server, or,
/// with the administrator's yes, take them away before they begin.
namespace zt {

namespace sql {
class Connection;
}

/// The statements that take them away, in the order to run them; none when the server gives nothing to all.
QStringList istruzioni_diritti_pubblici(sql::Connection& server);

/// With none, nothing. Otherwise with `togli` runs them and gives them; else refuses, with an Italian message that
/// says what it found and names the statements, followed by `altrimenti` (what else the administrator may do).
QStringList controlla_diritti_pubblici(sql::Connection& server, bool togli, const QString& altrimenti);

} // namespace zt
