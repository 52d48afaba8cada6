#include "production/ZZTIPINV.h"

#include "core/arc.h"
#include "core/messaggi.h"

namespace zt {

QString TTIPINV::tipo_inventario(const QString& tipo, const QString& art_codice) {
    if (tipo == "produzione")
        return ARC.dit["costo_produzione"].text();

    QString colonna;
    if (tipo == "fiscale")
        colonna = "tipo_inventario";
    else if (tipo == "gestionale")
        colonna = "valorizzazione_gestionale";
    else {
        messaggio_dopo_transazione(msg::avviso, "valorizzazione [" + tipo + "] non gestita");
        return {};
    }

    QString risultato = ARC.dit[colonna].text();
    const auto articolo = arcdit.select(QString("select tin.%1 tipo_tin, art.%1 tipo_art from art"
                                                " join tin on tin.codice = art.tin_codice where art.codice = :codice")
                                            .arg(colonna),
                                        art_codice);
    if (articolo.empty())
        return risultato;
    for (const char* piu_specifico : {"tipo_tin", "tipo_art"})
        if (const QString valore = articolo[piu_specifico].text(); !valore.trimmed().isEmpty())
            risultato = valore;
    return risultato;
}

} // namespace zt
