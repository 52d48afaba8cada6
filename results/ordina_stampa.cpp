#include "results/finestra_query.h"

namespace zt {

namespace {

/// What may follow the order clause of a select, and stays after the new one.
constexpr std::array code_ordinamento = {"limit", "for update", "for share", "lock in share mode"};

/// Where a clause that starts at `inizio` ends: at the first of those words outside quotes, comments and parentheses,
/// else where the statement proper ends, before any trailing comment.
qsizetype fine_clausola(const QString& testo, qsizetype inizio) {
    const QString visibile = sql::mask(testo);
    qsizetype fine = visibile.size();
    while (fine > inizio && visibile[fine - 1].isSpace())
        --fine;
    const QString resto = testo.mid(inizio);
    for (const char* parola : code_ordinamento)
        if (const qsizetype trovata = sql::find_keyword(resto, parola); trovata >= 0)
            fine = std::min(fine, inizio + trovata);
    return fine;
}

} // namespace

QString ordina_stampa(const QString& testo_sql, const std::vector<std::pair<QString, bool>>& campi_discendenti) {
    if (campi_discendenti.empty())
        return testo_sql;
    QStringList campi;
    for (const auto& [campo, discendente] : campi_discendenti)
        campi << sql::quote_name(campo) + (discendente ? " desc" : "");

    const qsizetype ordine = sql::find_keyword(testo_sql, "order by");
    const qsizetype inizio = ordine >= 0 ? ordine : fine_clausola(testo_sql, 0);
    QString prima = testo_sql.left(inizio);
    QString dopo = testo_sql.mid(ordine >= 0 ? fine_clausola(testo_sql, ordine) : inizio);
    if (!prima.isEmpty() && !prima.back().isSpace())
        prima += ' ';
    if (!dopo.isEmpty() && !dopo.front().isSpace())
        dopo.prepend(' ');
    return prima + "order by " + campi.join(", ") + dopo;
}

} // namespace zt
