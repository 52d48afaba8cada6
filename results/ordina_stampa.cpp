#include "platform/sql/text.h"
#include "results/finestra_query.h"

namespace zt {

QString ordina_stampa(const QString& testo_sql, const std::vector<std::pair<QString, bool>>& campi_discendenti) {
    if (campi_discendenti.empty())
        return testo_sql;
    QStringList campi;
    for (const auto& [campo, discendente] : campi_discendenti)
        campi << sql::quote_name(campo) + (discendente ? " desc" : "");
    const qsizetype ordine = sql::find_keyword(testo_sql, "order by");
    const qsizetype limite = sql::find_keyword(testo_sql, "limit");
    const qsizetype fine = limite > ordine ? limite : testo_sql.size();
    const QString prima = ordine >= 0 ? testo_sql.left(ordine) : testo_sql.left(fine).trimmed() + ' ';
    return prima + "order by " + campi.join(", ") + (fine < testo_sql.size() ? ' ' + testo_sql.mid(fine) : QString());
}

} // namespace zt
