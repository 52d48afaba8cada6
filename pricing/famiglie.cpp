#include "pricing/famiglie.h"

namespace zt {

namespace {

famiglia_documenti famiglia(const QString& prefisso, const QString& numeratore) {
    return {.testata = prefisso + 't',
            .righe = prefisso + 'r',
            .iva = prefisso + 'i',
            .rate = prefisso + 'p',
            .numeratore = numeratore};
}

} // namespace

famiglia_documenti famiglia_vendita(const QString& tipo_documento) {
    if (tipo_documento.startsWith("preventivo"))
        return famiglia("pv", "PREVENTIVI CLIENTI");
    if (tipo_documento == "ordine")
        return famiglia("ov", "ORDINI CLIENTI");
    if (tipo_documento == "bolla")
        return famiglia("bv", "BOLLE CLIENTI");
    if (tipo_documento == "corrispettivo")
        return famiglia("cv", "CORRISPETTIVI CLIENTI");
    if (tipo_documento.startsWith("ddt"))
        return famiglia("dv", "DDT CLIENTI");
    return famiglia("fv", "FATTURE DI VENDITA");
}

famiglia_documenti famiglia_acquisto(const QString& tipo_documento) {
    if (tipo_documento == "preventivo")
        return famiglia("ra", "PREVENTIVI FORNITORI");
    if (tipo_documento == "ordine")
        return famiglia("oa", "ORDINI FORNITORI");
    if (tipo_documento == "ddt" || tipo_documento == "ddt clienti")
        return famiglia("da", "DDT FORNITORI");
    return famiglia("fa", "FATTURE DI ACQUISTO");
}

} // namespace zt
