#include "documents/ZZCONTROLLO_CF_PI.h"

#include "core/messaggi.h"

#include <QRegularExpression>

namespace zt {
namespace {

/// The values of the characters in odd places, for the digits 0 to 9 and the letters A to Z alike.
constexpr int valori_dispari[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                    20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

bool codice_personale_ben_formato(const QString& codice) {
    static const QRegularExpression forma("^[A-Z]{6}[0-9]{2}[ABCDEHLMPRST]([0-9]{2})[A-Z][0-9]{3}");
    const QRegularExpressionMatch trovato = forma.match(codice);
    if (!trovato.hasMatch())
        return false;
    const QString giorno = trovato.captured(1);
    return (giorno >= "01" && giorno <= "31") || (giorno >= "41" && giorno <= "71");
}

} // namespace

QString carattere_controllo_codice_fiscale(const QString& codice) {
    const QString maiuscolo = codice.left(15).toUpper();
    int somma = 0;
    for (int i = 0; i < maiuscolo.size(); ++i) {
        const QChar c = maiuscolo[i];
        int indice = -1;
        if (c >= '0' && c <= '9')
            indice = c.unicode() - '0';
        else if (c >= 'A' && c <= 'Z')
            indice = c.unicode() - 'A';
        if (indice < 0)
            continue;
        // Positions count from 1, so the first character stands in an odd place.
        somma += i % 2 == 0 ? valori_dispari[indice] : indice;
    }
    return QString(QChar('A' + somma % 26));
}

bool controllo_partita_iva(const QString& codice, bool mostra_messaggi) {
    bool numero = false;
    codice.toDouble(&numero);
    static const QRegularExpression undici_cifre("^[0-9]{11}");
    if (!numero || !undici_cifre.match(codice).hasMatch())
        return false;

    int somma = 0;
    for (int i = 0; i < 10; ++i) {
        const int cifra = codice[i].unicode() - '0';
        somma += i % 2 == 0 ? cifra : cifra * 2 / 10 + cifra * 2 % 10;
    }
    const int attesa = (10 - somma % 10) % 10;
    if (codice[10].unicode() - '0' == attesa)
        return true;
    if (mostra_messaggi)
        messaggio(msg::avviso, "la cifra di controllo della partita iva deve essere: " + QString::number(attesa));
    return false;
}

bool controllo_codice_fiscale(const QString& codice, bool mostra_messaggi, const QString& codice_iso) {
    const QString valore = codice.trimmed();
    if (codice_iso != "IT")
        return true;
    if (valore.size() != 16)
        return controllo_partita_iva(valore, mostra_messaggi);

    const QString maiuscolo = valore.toUpper();
    if (!codice_personale_ben_formato(maiuscolo))
        return false;
    const QString atteso = carattere_controllo_codice_fiscale(maiuscolo);
    if (maiuscolo.right(1) == atteso)
        return true;
    if (mostra_messaggi)
        messaggio(msg::errore, "il carattere di controllo del codice fiscale deve essere: " + atteso);
    return false;
}

} // namespace zt
