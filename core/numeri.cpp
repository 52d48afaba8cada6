#include "core/numeri.h"

#include "core/sessione.h"
#include "platform/base/number.h"

#include <algorithm>
#include <cmath>

namespace zt {

namespace {

bool decimali_ammessi(int decimali) {
    return decimali >= 0 && decimali <= 6;
}

QString cifre_formato(int decimali) {
    return decimali == 0 ? QString("0") : "0." + QString(decimali, '0');
}

QString formato(int decimali, const QString& zero) {
    if (!decimali_ammessi(decimali))
        return {};
    return QString(",%1;-,%1;%2").arg(cifre_formato(decimali), zero);
}

} // namespace

double arrotonda(int decimali, double valore) {
    return round_half_away(valore, decimali);
}

double arrotonda_importo(double valore) {
    return round_half_away(valore, sessione.decimali_importo);
}

double arrotonda_superiore(int decimali, double valore) {
    const double vicino = round_half_away(valore, decimali);
    // What binary arithmetic adds to an exact value must not push it up a whole step.
    const double rumore = std::abs(valore) * 1e-14;
    if (std::abs(vicino) >= std::abs(valore) - rumore)
        return vicino;
    return round_half_away(vicino + std::copysign(std::pow(10.0, -decimali), valore), decimali);
}

QString formato_numero(int decimali) {
    return formato(decimali, cifre_formato(decimali));
}

QString formato_numero_vuoto(int decimali) {
    return formato(decimali, "#");
}

QString puntino(double numero, int decimali) {
    return decimali_ammessi(decimali) ? number_text(numero, decimali).replace(',', '.') : QString();
}

QString numero_con_zeri(int lunghezza, int decimali, double valore) {
    return intero_con_zeri(std::llround(arrotonda(decimali, valore) * std::pow(10.0, decimali)), lunghezza);
}

QString intero_con_zeri(qint64 valore, int lunghezza) {
    return numero_con_carattere(valore, lunghezza, '0');
}

QString numero_con_carattere(qint64 numero, int lunghezza, QChar riempimento) {
    return QString("%1").arg(numero, lunghezza, 10, riempimento);
}

bool controllo_numerico(const QString& testo) {
    const auto ammesso = [](QChar carattere) { return QStringView(u"0123456789+-,.").contains(carattere); };
    return !testo.isEmpty() && std::ranges::all_of(testo, ammesso);
}

} // namespace zt
