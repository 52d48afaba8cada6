#pragma once

#include "core/database.h"
#include "core/numeri.h"
#include "framework/controlli.h"

namespace zt {

/// Assigns those fields of the row in edit.
inline void assegna_campi(sql::Dataset& record, const sql::Values& valori) {
    for (const auto& [campo, valore] : valori)
        record[campo] = valore;
}

/// Rounds a typed quantity to the decimals of its unit; one that has no more is left untouched.
inline void arrotonda_quantita(trznumericedit_zt& campo, int decimali) {
    if (const double quantita = arrotonda(decimali, campo.number()); quantita != arrotonda(4, campo.number()))
        campo.set_value(quantita);
}

} // namespace zt
