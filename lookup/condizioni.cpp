#include "lookup/condizioni.h"

#include "core/data_digitata.h"
#include "platform/base/number.h"
#include "platform/sql/row.h"
#include "platform/sql/text.h"

#include <QRegularExpression>

namespace zt {
namespace {

const QString marcatore_parametro = "/*PARAMETRO*/";

/// A typed "%" stays a wildcard; a typed backslash stands for itself.
QString like(const QString& espressione, QString modello) {
    return espressione + " like " + sql::quote(modello.replace('\\', "\\\\"));
}

/// The first position of a marker, not counting quoted texts, which may hold a user's data.
qsizetype cerca_marcatore(const QString& testo_sql, const QString& marcatore, Qt::CaseSensitivity caso) {
    const QString segnaposto(marcatore.size(), '\1');
    return sql::mask(QString(testo_sql).replace(marcatore, segnaposto, caso)).indexOf(segnaposto);
}

} // namespace

tipo_campo assegna_tipo_campo(const sql::Column& colonna) {
    if (colonna.is_text())
        return tipo_campo::alfa;
    return colonna.kind == sql::FieldKind::date ? tipo_campo::data : tipo_campo::numero;
}

QString componi_where(const QStringList& condizioni) {
    QString testo;
    for (const QString& condizione : condizioni)
        if (!condizione.isEmpty())
            testo += (testo.isEmpty() ? " where (" : " and (") + condizione + ')';
    return testo;
}

QString componi_order_by(const QString& order_sql, const QString& direzione) {
    if (order_sql.isEmpty())
        return {};
    QString testo = order_sql;
    if (const qsizetype virgola = sql::mask(testo, true).indexOf(','); virgola >= 0)
        testo.insert(virgola, ' ' + direzione);
    return ' ' + testo + ' ' + direzione;
}

QString filtro_chiamante::condizione() const {
    if (campo.trimmed().isEmpty() || valore.is_blank())
        return {};
    const QString operatore = operazione.trimmed();
    const bool a_parole = !operatore.isEmpty() && operatore.front().isLetter();
    return campo.trimmed() + (a_parole ? ' ' + operatore + ' ' : operatore) + sql::quote(valore[0]);
}

QString componi_filtro_extra(const QString& campi, const filtri_chiamante& filtri) {
    static const QRegularExpression and_iniziale(R"(^and\s+)", QRegularExpression::CaseInsensitiveOption);
    const QString fisso = campi.trimmed().remove(and_iniziale);
    QStringList condizioni{sql::find_keyword(fisso, "or") < 0 ? fisso : '(' + fisso + ')'};
    for (const filtro_chiamante& filtro : filtri)
        condizioni << filtro.condizione();
    condizioni.removeAll(QString());
    return condizioni.join(" and ");
}

QString sostituisci_filtri(QString testo_sql, const filtri_chiamante& filtri) {
    int numero = 0;
    for (const filtro_chiamante& filtro : filtri) {
        const QString marcatore = QString("/*filtro_0%1*/").arg(++numero);
        const QString condizione = filtro.condizione();
        if (const qsizetype posizione = cerca_marcatore(testo_sql, marcatore, Qt::CaseInsensitive); posizione >= 0)
            testo_sql.replace(posizione, marcatore.size(), condizione.isEmpty() ? "" : "and " + condizione);
    }
    return testo_sql;
}

bool ha_parametro(const QString& testo_sql) {
    return cerca_marcatore(testo_sql, marcatore_parametro, Qt::CaseSensitive) >= 0;
}

QString sostituisci_parametro(QString testo_sql, QString parametro, const QString& tipo_like) {
    if (!parametro.contains('%') && testo_sql.contains("like", Qt::CaseInsensitive) &&
        tipo_like == (parametro.isEmpty() ? tipo_filtro::nessuno : tipo_filtro::iniziale))
        parametro += '%';
    for (qsizetype posizione = 0;
         (posizione = cerca_marcatore(testo_sql, marcatore_parametro, Qt::CaseSensitive)) >= 0;)
        testo_sql.replace(posizione, marcatore_parametro.size(), sql::quote(parametro));
    return testo_sql;
}

QString componi_condizione_filtro(const ricerca_colonna& ricerca) {
    static const QRegularExpression spazi_finali(" +$");
    QString testo = QString(ricerca.testo).remove(spazi_finali);
    if (testo.isEmpty() || ricerca.tipo_like == tipo_filtro::nessuno)
        return {};
    if (ricerca.tipo == tipo_campo::numero)
        return ricerca.espressione + " = " + plain_number_text(parse_number(testo.remove('/')).value_or(0));
    if (ricerca.tipo == tipo_campo::data)
        return ricerca.espressione + " = " + sql::quote(leggi_data_digitata(testo).value_or(Date()).iso());

    const QString campo = ricerca.maiuscolo_minuscolo ? ricerca.espressione : "lower(" + ricerca.espressione + ')';
    if (!ricerca.maiuscolo_minuscolo)
        testo = testo.toLower();
    if (ricerca.tipo_like == tipo_filtro::iniziale)
        return like(campo, testo + '%');
    if (ricerca.tipo_like == tipo_filtro::finale)
        return like(campo, '%' + testo);
    if (ricerca.tipo_like != tipo_filtro::completo)
        return {};
    const QString prima = like(campo, '%' + testo.section('%', 0, 0) + '%');
    return testo.contains('%') ? prima + " and " + like(campo, '%' + testo.section('%', 1) + '%') : prima;
}

QString condizione_contiene(const QString& espressione, const QString& testo, tipo_campo tipo) {
    constexpr qsizetype data_completa = 10;
    QString cercato = testo.toLower();
    if (const auto data = Date::parse(testo); tipo == tipo_campo::data && data && testo.size() == data_completa)
        cercato = data->iso();
    else if (tipo == tipo_campo::numero)
        cercato.replace(',', '.');
    return like("lower(" + espressione + ')', '%' + cercato + '%');
}

} // namespace zt
