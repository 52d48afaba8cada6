#include "documents/comuni_documenti.h"

#include "core/arc.h"

namespace zt {

QString tsm_codice_residuo(TMyConnection_zt& arcdit, double residuo) {
    // Compared at four decimals, or 100 - 66,67 would miss 33,33 and a cascade such as 85,7375 could not be found.
    return arcdit
        .value("select codice from tsm where round(percentuale_totale, 4) = round(:percentuale_totale, 4) "
               "order by codice limit 1",
               residuo)
        .text();
}

QString tsm_codice_percentuale(TMyConnection_zt& arcdit, double percentuale) {
    const QString sconto = tsm_codice_residuo(arcdit, 100 - percentuale);
    return sconto.isEmpty() ? tsm_codice_residuo(arcdit, percentuale) : sconto;
}

QString ditta_della_connessione(const QString& database) {
    const QString nome = database.toLower();
    const QString codice = nome.mid(4, 4).trimmed();
    if (nome == "arc" || codice == sessione.ditta_corrente.toLower())
        return {};
    return ARC.arc.value("select codice from dit where lower(codice) = lower(:codice)", codice).text();
}

int ultima_riga(TMyConnection_zt& arcdit, const QString& tabella_righe, int progressivo) {
    return arcdit
        .value("select max(riga) riga from " + sql::quote_name(tabella_righe) + " where progressivo = :progressivo",
               progressivo)
        .integer();
}

} // namespace zt
