#include "documents/comuni_documenti.h"

#include "core/arc.h"
#include "core/numeri.h"

namespace zt {

namespace {

/// Percentages are stored with two decimals: compare them so, or 100 - 66,67 would miss 33,33.
double percentuale_arrotondata(double valore) {
    return arrotonda(2, valore);
}

} // namespace

QString tsm_codice_residuo(TMyConnection_zt& arcdit, double residuo) {
    return arcdit
        .value("select codice from tsm where percentuale_totale = :percentuale_totale order by codice limit 1",
               percentuale_arrotondata(residuo))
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
