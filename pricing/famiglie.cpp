#include "pricing/famiglie.h"

namespace zt {

namespace {

famiglia_documenti famiglia(const QString& prefisso) {
    return {.testata = prefisso + 't', .righe = prefisso + 'r', .iva = prefisso + 'i', .rate = prefisso + 'p'};
}

} // namespace

famiglia_documenti famiglia_vendita(const QString& tipo_documento) {
    if (tipo_documento.startsWith("preventivo"))
        return famiglia("pv");
    if (tipo_documento == "ordine")
        return famiglia("ov");
    if (tipo_documento == "bolla")
        return famiglia("bv");
    if (tipo_documento == "corrispettivo")
        return famiglia("cv");
    return famiglia(tipo_documento.startsWith("ddt") ? "dv" : "fv");
}

famiglia_documenti famiglia_acquisto(const QString& tipo_documento) {
    if (tipo_documento == "preventivo")
        return famiglia("ra");
    if (tipo_documento == "ordine")
        return famiglia("oa");
    return famiglia(tipo_documento == "ddt" || tipo_documento == "ddt clienti" ? "da" : "fa");
}

} // namespace zt
