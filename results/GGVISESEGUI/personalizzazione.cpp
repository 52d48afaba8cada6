// What the installation adds to a query program's statement, and which columns the footer sums.

#include "results/GGVISESEGUI.h"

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

bool colonna_da_sommare(const sql::Column& colonna) {
    const QString nome = colonna.name.toLower();
    return colonna.is_numeric() && !nome.contains("progressivo") && !nome.contains("id_") &&
           !QStringList{"id", "riga", "numero_documento"}.contains(nome);
}

} // namespace zt
