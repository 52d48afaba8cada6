// What the installation adds to a query program's statement, which columns the footer sums and how many decimals
// each shows.

#include "results/GGVISESEGUI.h"

#include "core/numeri.h"

#include <algorithm>

namespace zt {
namespace {

constexpr auto senza_maiuscole = Qt::CaseInsensitive;

QString su_una_riga(QString testo) {
    return testo.replace('\n', ' ').replace('\r', ' ');
}

/// The first word after "from " at that place, in lower case.
QString tabella_guida(const QString& parte, qsizetype from) {
    const QString dopo = parte.mid(from + 5).trimmed();
    return dopo.section(QRegularExpression("[\\s,()]"), 0, 0).toLower();
}

QString aggiungi_join(QString parte, const QString& join_sit) {
    parte = su_una_riga(parte);
    qsizetype punto = parte.indexOf("/*join*/", 0, senza_maiuscole);
    if (punto < 0)
        punto = parte.lastIndexOf("where ", -1, senza_maiuscole);
    if (punto < 0)
        punto = parte.lastIndexOf("order by ", -1, senza_maiuscole);
    if (punto < 0)
        return parte + ' ' + join_sit;
    return parte.left(punto) + ' ' + join_sit + ' ' + parte.mid(punto);
}

/// Each "[...]" group becomes the text that it gives for the main table, up to the first group that names it not.
QString scegli_alternative(QString parte, const QString& tabella) {
    while (!tabella.isEmpty()) {
        const qsizetype inizio = parte.indexOf('[');
        if (inizio < 0)
            break;
        const qsizetype fine = parte.indexOf(']', inizio);
        const QString gruppo = parte.mid(inizio, fine < 0 ? -1 : fine - inizio + 1);
        const qsizetype nome = gruppo.indexOf(tabella, 0, senza_maiuscole);
        if (nome < 0)
            break;
        const qsizetype uguale = gruppo.indexOf('=', nome);
        if (uguale < 0)
            break;
        qsizetype termine = gruppo.indexOf(';', uguale);
        if (termine < 0)
            termine = gruppo.indexOf(']', uguale);
        const QString testo = gruppo.mid(uguale + 1, termine < 0 ? -1 : termine - uguale - 1);
        parte.replace(gruppo, testo);
    }
    return parte;
}

QString personalizza_parte(QString parte, const QString& campi_sit, const QString& join_sit) {
    parte = su_una_riga(parte);
    const qsizetype guida = parte.indexOf("/*tabella guida*/", 0, senza_maiuscole);
    const qsizetype from = guida >= 0 ? parte.lastIndexOf("from ", guida, senza_maiuscole)
                                      : parte.lastIndexOf("from ", -1, senza_maiuscole);
    if (from < 0)
        return parte;
    const QString tabella = tabella_guida(parte, from);
    parte = parte.left(from) + ", " + campi_sit + ' ' + parte.mid(from);
    if (!join_sit.isEmpty())
        parte = aggiungi_join(parte, join_sit);
    return scegli_alternative(parte, tabella);
}

} // namespace

QString personalizza_testo_sql(const QString& testo_sql, const QString& campi_sit, const QString& join_sit) {
    if (campi_sit.trimmed().isEmpty())
        return testo_sql;
    QStringList parti = testo_sql.split("union all", Qt::KeepEmptyParts, senza_maiuscole);
    for (QString& parte : parti)
        parte = personalizza_parte(parte, campi_sit, join_sit);
    return parti.join(" union all ");
}

natura_numero natura_colonna(const QString& nome) {
    const QStringList parole = nome.toLower().split('_', Qt::SkipEmptyParts);
    const auto dice = [&](std::initializer_list<const char*> voci) {
        return std::ranges::any_of(voci, [&](const char* voce) { return parole.contains(voce); });
    };
    // A unit cost is a price; a cost of the whole is an amount.
    if (dice({"prezzo", "prezzi", "listino"}) || (dice({"costo"}) && dice({"unitario", "medio", "ultimo", "standard"})))
        return natura_numero::prezzo;
    // The value of a stock is an amount, the total of a quantity a quantity.
    if (dice({"importo", "importi", "valore", "imponibile", "imposta", "saldo", "fatturato", "dare", "avere"}))
        return natura_numero::importo;
    if (dice({"quantita", "qta", "giacenza", "esistenza", "disponibilita", "impegnato", "ordinato", "colli",
              "confezioni", "pezzi"}))
        return natura_numero::quantita;
    return dice({"totale", "costo"}) ? natura_numero::importo : natura_numero::altro;
}

bool colonna_da_sommare(const sql::Column& colonna) {
    return colonna.is_numeric() && natura_colonna(colonna.name) == natura_numero::importo;
}

int decimali_colonna(const sql::Column& colonna, const std::vector<double>& valori) {
    switch (natura_colonna(colonna.name)) {
    case natura_numero::prezzo: return std::max(sessione.decimali_max_prezzo, sessione.decimali_max_prezzo_acq);
    case natura_numero::quantita: return sessione.decimali_max_quantita;
    case natura_numero::importo: return sessione.decimali_importo;
    case natura_numero::altro: break;
    }
    constexpr int piu_decimali = 6;
    const int ammessi = colonna.decimals > 0 ? std::min(colonna.decimals, piu_decimali) : piu_decimali;
    int decimali = 0;
    for (const double valore : valori)
        while (decimali < ammessi && arrotonda(decimali, valore) != arrotonda(ammessi, valore))
            ++decimali;
    return decimali;
}

} // namespace zt
