#include "warehouse/documento_origine.h"

#include <map>

namespace zt {

QString programma_documento_origine(const QString& documento_origine) {
    static const std::map<QString, QString> programmi = {
        {"bolla ven", "GESBOLV"},
        {"ddt ven", "GESDDTV"},
        {"ddt fornitori ven", "GESDDTF"},
        {"corrispettivo ven", "GESCORV"},
        {"fattura immediata ven", "GESFAIV"},
        {"fattura accompagnatoria ven", "GESFAAV"},
        {"nota credito ven", "GESNOCV"},
        {"ordini produzione", "GESORDP"},
        {"ordini produzione giro m.p.", "GESORDP"},
        {"ordini lavorazione", "GESORDL"},
        {"ddt acq", "GESDDTA"},
        {"ddt clienti acq", "GESDDTC"},
        {"fattura acq", "GESFATA"},
        {"nota credito acq", "GESNOCA"},
        {"assistenza tecnica", "GESCAS"},
        {"ordine produzione alimentari", "GESORDRC"},
    };
    const auto programma = programmi.find(documento_origine);
    return programma == programmi.end() ? QString() : programma->second;
}

} // namespace zt
