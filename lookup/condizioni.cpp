#include "lookup/condizioni.h"

#include "core/data_digitata.h"
#include "platform/base/number.h"
#include "platform/sql/row.h"
#include "platform/sql/text.h"

#include <QRegularExpression>

#include <map>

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

/// The archives whose codes the shipped lookups' conditions name, by table code.
const std::map<QString, QString> archivi{
    {"art", "articolo"},  {"cfg", "sottoconto"}, {"cli", "cliente"},   {"cms", "commessa"},  {"dit", "ditta"},
    {"ese", "esercizio"}, {"frn", "fornitore"},  {"ind", "filiale"},   {"lot", "lotto"},     {"nom", "nominativo"},
    {"tag", "agente"},    {"tbl", "archivio"},   {"tda", "documento"}, {"tdo", "documento"}, {"tgg", "gruppo"},
    {"tma", "deposito"},  {"tmo", "causale"},    {"top", "documento"}, {"tva", "valuta"},    {"utn", "utente"},
};

/// The parts of a condition joined by "and" or "or" outside quotes and parentheses, with the joining words.
std::vector<std::pair<QString, QString>> parti_condizione(QString condizione) {
    static const QRegularExpression giunzione(R"(\s+(and|or)\s+)", QRegularExpression::CaseInsensitiveOption);
    const auto tra_parentesi = [](const QString& testo) {
        const QString mascherato = sql::mask(testo, true);
        return mascherato.startsWith('(') && mascherato.endsWith(')') &&
               mascherato.mid(1).chopped(1).trimmed().isEmpty();
    };
    condizione = condizione.trimmed();
    while (condizione.size() > 1 && tra_parentesi(condizione))
        condizione = condizione.mid(1).chopped(1).trimmed();
    std::vector<std::pair<QString, QString>> parti;
    QString unione;
    qsizetype letti = 0;
    for (const QRegularExpressionMatch& trovata : giunzione.globalMatch(sql::mask(condizione, true))) {
        parti.emplace_back(unione, condizione.sliced(letti, trovata.capturedStart() - letti).trimmed());
        unione = trovata.captured(1).toLower() == "or" ? "oppure" : "e";
        letti = trovata.capturedEnd();
    }
    parti.emplace_back(unione, condizione.sliced(letti).trimmed());
    return parti;
}

} // namespace

QString parole_colonna(const QString& espressione, const colonne_lookup& colonne) {
    if (QString didascalia = colonne.didascalia(espressione); !didascalia.isEmpty())
        return didascalia;
    const QString nome = espressione.section('.', -1).trimmed().toLower();
    // A caller names a column of the main table without the table.
    for (qsizetype indice = 0; !espressione.contains('.') && indice < colonne.lista_campi_fisici.size(); ++indice)
        if (colonne.lista_campi_fisici[indice].section('.', -1).trimmed().toLower() == nome)
            return colonne.lista_campi_logici[indice];
    if (nome.endsWith("_codice"))
        if (const auto archivio = archivi.find(nome.chopped(QString("_codice").size())); archivio != archivi.end())
            return archivio->second;
    return QString(nome).replace('_', ' ');
}

QString confronto_a_parole(QString operatore, const QString& valore) {
    operatore = operatore.toLower().simplified();
    static const std::map<QString, QString> simboli{{"=", "="},  {"<>", "≠"}, {"!=", "≠"}, {"<", "<"},
                                                    {"<=", "≤"}, {">", ">"},  {">=", "≥"}};
    if (const auto simbolo = simboli.find(operatore); simbolo != simboli.end())
        return simbolo->second + ' ' + valore;
    const QString negazione = operatore.startsWith("not") ? "non " : "";
    const bool inizio = valore.startsWith('%');
    const bool fine = valore.endsWith('%') && valore.size() > 1;
    const QString testo = valore.mid(inizio ? 1 : 0, valore.size() - (inizio ? 1 : 0) - (fine ? 1 : 0));
    if (inizio && fine)
        return negazione + "contiene " + testo;
    if (fine)
        return negazione + "inizia con " + testo;
    if (inizio)
        return negazione + "finisce con " + testo;
    return negazione + "come " + valore;
}

QString descrivi_condizione(const QString& condizione, const colonne_lookup& colonne) {
    static const QRegularExpression confronto(
        R"(^\(?\s*([\w.]+)\s*(<>|!=|<=|>=|=|<|>|\bnot\s+like\b|\blike\b)\s*('((?:[^'\\]|\\.|'')*)'|-?[\d.]+)\s*\)?$)",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression protetto(R"(\\(.))");
    if (condizione.trimmed().isEmpty())
        return {};
    QString parole;
    for (const auto& [unione, parte] : parti_condizione(condizione)) {
        const QRegularExpressionMatch trovato = confronto.match(parte);
        // A number compared with itself is always true: an old way to write no condition.
        if (trovato.hasMatch() && trovato.captured(1) == trovato.captured(3) && trovato.captured(1).front().isDigit())
            continue;
        QString descritta = "condizione fissa";
        if (trovato.hasMatch()) {
            QString valore = trovato.captured(4);
            if (trovato.captured(3).startsWith('\''))
                valore.replace(protetto, "\\1").replace("''", "'");
            else
                valore = trovato.captured(3).replace('.', ',');
            descritta =
                parole_colonna(trovato.captured(1), colonne) + ' ' + confronto_a_parole(trovato.captured(2), valore);
        }
        parole += (parole.isEmpty() ? "" : ' ' + unione + ' ') + descritta;
    }
    return parole;
}

QString descrivi_filtro_extra(const QString& campi, const filtri_chiamante& filtri, const colonne_lookup& colonne) {
    static const QRegularExpression and_iniziale(R"(^and\s+)", QRegularExpression::CaseInsensitiveOption);
    QStringList parti{descrivi_condizione(campi.trimmed().remove(and_iniziale), colonne)};
    for (const filtro_chiamante& filtro : filtri)
        if (!filtro.condizione().isEmpty())
            parti << parole_colonna(filtro.campo, colonne) + ' ' +
                         confronto_a_parole(filtro.operazione.trimmed(), filtro.valore[0].text());
    parti.removeAll(QString());
    return parti.join(" e ");
}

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
