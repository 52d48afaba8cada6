#include "documents/ZZASSEGNA_IVA_VENDITE.h"

#include "core/arc.h"

namespace zt {

QString scegli_iva_vendite(const dati_iva_vendite& dati) {
    if (dati.arttiv && dati.arttiv->prioritario)
        return dati.arttiv->tiv_codice;
    if (!dati.tiv_codice_testata.isEmpty())
        return dati.tiv_codice_testata;
    if (dati.tipo_documento == "ddt fornitori")
        return dati.tiv_codice_vendite;
    if (dati.vendite_dettaglio == "si" && !dati.tiv_codice_vendite_dettaglio.isEmpty())
        return dati.tiv_codice_vendite_dettaglio;
    return dati.arttiv ? dati.arttiv->tiv_codice : dati.tiv_codice_vendite;
}

QString assegna_iva_vendite(const TMyQuery_zt& art, const TMyQuery_zt& cli, const TMyQuery_zt& testata) {
    dati_iva_vendite dati{.tiv_codice_vendite = art["tiv_codice_vendite"].text(),
                          .tiv_codice_vendite_dettaglio = art["tiv_codice_vendite_dettaglio"].text(),
                          .vendite_dettaglio = cli["vendite_dettaglio"].text(),
                          .tiv_codice_testata = testata["tiv_codice"].text(),
                          .tipo_documento = testata["tipo_documento"].text()};
    const auto riga = ARC.arcdit.select("select tiv_codice, prioritario from arttiv "
                                        "where art_codice = :art_codice and tivart_codice = :tivart_codice",
                                        art["codice"].text(), cli["tivart_codice"].text());
    if (!riga.empty())
        dati.arttiv = {.tiv_codice = riga["tiv_codice"].text(), .prioritario = riga["prioritario"].text() == "si"};
    return scegli_iva_vendite(dati);
}

} // namespace zt
