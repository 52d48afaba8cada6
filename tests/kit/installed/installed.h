#pragma once

#include <QString>

namespace zt::test {

/// How far an installation has come. Each stage is made from the one before.
enum class Stage {
    /// `arc`, `arc_ordinamento` and `arc_demo` at release 10.00: no triggers, and no rows but the settings row 'G', the
    /// user VROX, the table registry and a bare `dit` row DEMO.
    release_10_00,
    /// After the upgrade's steps.
    structure,
    /// With the foreign keys, routines and triggers.
    objects,
    /// With the standard rows, data/demo/impianto (settings, user, fiscal years, code tables) and the database account
    /// DEMO, which has no password. No articles, names, prices or documents.
    company,
    /// With data/demo/esempi too: what a new user sees.
    samples,
};

/// A data folder at that stage, for `Server` or `embedded_settings` to copy: `Server server(installed_folder());`.
/// It comes from the cache, where each stage is built once for each change of its sources, and the samples once for
/// each day of the kit's clock, which dates the demo's documents of the day. Never write to it.
QString installed_folder(Stage stage = Stage::company);

/// Copies the archive's SQL scripts into an installation folder, as unpacking does: exe/PRG.sql and the like, and the
/// script folders beside "exe".
void unpack_scripts(const QString& installation_folder);

} // namespace zt::test
