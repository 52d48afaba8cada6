// Placeholders of what the helpers of the dispatch are building; each moves its own out. Emptied before release.

#include "issuing/GGSTAVEN.h"
#include "issuing/allegati.h"

namespace zt {

// --- attachments
void TSTAVEN::raccogli_allegati() {}
void TSTAVEN::apri_allegati() {}
QStringList allegati_documento(const tipo_stampa_vendita&, const documento_con_allegati&) {
    return {};
}

} // namespace zt
