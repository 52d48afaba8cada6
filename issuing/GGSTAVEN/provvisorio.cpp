// Placeholders while the parts of the issuing are written; each part moves its definitions into its own file and
// deletes them here, leaving the group's marker line. The file goes once all are gone.
#include "issuing/GGSTAVEN.h"

namespace zt {

// --- form

// --- selection

// --- build

// --- amounts and addresses

// --- rows

// --- after the print

// --- report

} // namespace zt
