#include "warehouse/ZZTMA_TAG.h"

#include "core/arc.h"

namespace zt {

QString tma_codice_agente() {
    const QString agente = ARC.utn["tag_codice"].text();
    if (agente.isEmpty())
        return {};
    return ARC.arcdit.value("select tma_codice from tag where codice = :codice", agente).text();
}

} // namespace zt
