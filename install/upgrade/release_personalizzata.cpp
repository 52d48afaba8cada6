#include "install/upgrade/release_personalizzata.h"

namespace zt {

void release_personalizzata(Schema& /*schema*/) {}

} // namespace zt
