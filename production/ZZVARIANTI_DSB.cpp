#include "production/ZZVARIANTI_DSB.h"

namespace zt {

bool componenti_variante(sql::Connection& arcdit, const QString& tvr_codice, const QString& art_codice_padre,
                         const QString& art_codice_figlio, int sequenza, QStringList& codici, QStringList& descrizioni,
                         QStringList& quantita) {
    if (tvr_codice.isEmpty())
        return false;
    bool trovati = false;
    for (const auto& riga :
         arcdit.select("select dsbv.art_codice, art.descrizione1, dsbv.quantita from dsbv"
                       " join dsb on dsb.id = dsbv.id_dsb left join art on art.codice = dsbv.art_codice"
                       " where dsbv.tvr_codice = :tvr_codice and dsb.art_codice_padre = :padre"
                       " and dsb.sequenza = :sequenza and dsb.art_codice_figlio = :figlio"
                       " order by dsbv.sequenza, dsbv.id",
                       tvr_codice, art_codice_padre, sequenza, art_codice_figlio)) {
        codici << riga["art_codice"].text();
        descrizioni << riga["descrizione1"].text() + "  ****VARIANTE " + tvr_codice + "****";
        quantita << riga["quantita"].text();
        trovati = true;
    }
    return trovati;
}

} // namespace zt
