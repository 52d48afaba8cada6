#pragma once

#include <QString>

namespace zt {

/// The warehouse of the current user's agent (`utn.tag_codice`): empty when he has no agent, or it has none.
QString tma_codice_agente();

} // namespace zt
