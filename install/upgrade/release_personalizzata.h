#pragma once

namespace zt {

class Schema;

/// The place for the structure steps of a single installation: it runs after the standard ones, on every database.
/// As shipped it has none.
void release_personalizzata(Schema& schema);

} // namespace zt
