#pragma once

#include "install/upgrade/diritti/diritti.h"

/// The suite's account as the definer of every stored object already in a database, on a shared server.
namespace zt {

class Schema;

/// Creates again, under the suite's account, every routine, trigger and view of the database that another account
/// defines (an older release's, custom ones and the `L_` triggers too), with its own SQL mode and, for triggers,
/// in the order they fire. Gives how many.
int ridefinisci_oggetti(Schema& schema);

} // namespace zt
