#pragma once

#include "install/upgrade/ZZRELEASE.h"

// About how many steps an upgrade announces, for its progress bar.
namespace zt {

inline constexpr int passi_sistema = 2'800;
inline constexpr int passi_ditta = 5'000;

/// For a run over every company, or over `ditta` alone.
inline int passi_previsti(Connessioni& connessioni, const QString& ditta) {
    const Variant database = connessioni.arc.value(
        "select count(*) from dit inner join information_schema.schemata "
        "on schema_name in (lower(concat('arc_', codice)), lower(concat('arc_', codice, '_storico'))) "
        "where :ditta in ('', codice)",
        ditta);
    return (ditta.isEmpty() ? passi_sistema : 1) + database.integer() * passi_ditta;
}

} // namespace zt
