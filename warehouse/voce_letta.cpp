#include "warehouse/voce_letta.h"

#include "platform/base/number.h"

namespace zt {

double voce_letta::quantita_numerica() const {
    return parse_number(quantita).value_or(0);
}

double voce_letta::prezzo_numerico() const {
    return parse_number(prezzo).value_or(0);
}

} // namespace zt
