#include "core/arc.h"
#include "documents/postings/ZZLIBRERIE.h"

#include <QRegularExpression>

namespace zt {
namespace {

/// The text with its closing number increased, or else with the next digit or letter for its last character.
/// Empty when there is none after it.
QString sequenza_successiva(const QString& sequenza) {
    static const QRegularExpression numero_finale("[0-9]{1,18}$");
    if (const auto numero = numero_finale.match(sequenza); numero.hasMatch())
        return sequenza.left(numero.capturedStart()) + QString::number(numero.captured().toLongLong() + 1);

    for (int codice = sequenza.back().unicode() + 1; codice <= 'z'; ++codice)
        if (const QChar carattere(codice); carattere.isLetterOrNumber())
            return sequenza.chopped(1) + carattere;
    return {};
}

} // namespace

QString prossima_sequenza_fase(int progressivo) {
    const QString massimo =
        ARC.arcdit
            .value("select coalesce(max(sequenza), '0') massimo from opc where opc.progressivo = :progressivo",
                   progressivo)
            .text();
    if (massimo.isEmpty())
        return "1";

    const auto esiste = [progressivo](const QString& sequenza) {
        return ARC.arcdit.exists("select id from opc where progressivo = :progressivo and sequenza = :sequenza",
                                 progressivo, sequenza);
    };
    QString proposta = sequenza_successiva(massimo);
    for (char16_t ultimo = massimo.back().unicode(); proposta.isEmpty() || esiste(proposta);)
        proposta = massimo.chopped(1) + QChar(++ultimo);
    return proposta;
}

} // namespace zt
