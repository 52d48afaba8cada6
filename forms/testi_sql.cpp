#include "forms/testi_sql.h"

#include "platform/sql/text.h"

#include <QRegularExpression>

namespace zt {
namespace {

const QString ultimo_testo = " < 'zzzzzzzz'";

QString limite_inferiore(const sql::Column& campo, bool primo_campo) {
    if (campo.is_date())
        return campo.name + " > '0001-01-01'";
    return campo.name + (primo_campo ? " > " : " >= ") + (campo.is_numeric() ? "0" : "''");
}

QString limite_superiore(const sql::Column& campo, bool unico_campo) {
    if (!campo.is_date() && !campo.is_numeric())
        return campo.name + ultimo_testo;
    return campo.name + (unico_campo ? " <= " : " < ") + (campo.is_date() ? "'2999-12-31'" : "9999999999");
}

/// The key as a whole against its parameters. Spelt out, because the server uses no index for "(a, b) > (:a, :b)".
QString oltre_la_chiave(const QStringList& campi, const QString& verso) {
    QString condizione = QString("%1 %2 :%1").arg(campi.last(), verso);
    for (qsizetype i = campi.size() - 2; i >= 0; --i)
        condizione = QString("(%1 %2 :%1 or %1 = :%1 and %3)").arg(campi[i], verso, condizione);
    return condizione;
}

testi_navigazione componi_navigazione(const QString& tabella, const QStringList& campi, const QString& dal_primo,
                                      const QString& fino_all_ultimo, const QString& condizioni) {
    const auto mossa = [&](const QString& limite, const QString& verso) {
        return "select " + campi.join(',') + " from " + tabella + " where " + limite + condizioni + " order by " +
               campi.join(verso + ',') + verso + " limit 1";
    };
    return {.primo = mossa(dal_primo, ""),
            .precedente = mossa(oltre_la_chiave(campi, "<"), " desc"),
            .successivo = mossa(oltre_la_chiave(campi, ">"), ""),
            .ultimo = mossa(fino_all_ultimo, " desc")};
}

QStringList voci_selezionate(const QString& testo) {
    static const QRegularExpression apertura(R"(\bselect\b(\s+distinct\b)?)",
                                             QRegularExpression::CaseInsensitiveOption);
    const qsizetype inizio = apertura.match(sql::mask(testo, true)).capturedEnd();
    const qsizetype fine = sql::find_keyword(testo, "from");
    if (inizio < 0 || fine < inizio)
        return {};
    const QString elenco = testo.sliced(inizio, fine - inizio);
    QStringList voci;
    qsizetype posizione = 0;
    for (const QString& voce : sql::mask(elenco, true).split(',')) {
        voci << elenco.sliced(posizione, voce.size()).trimmed();
        posizione += voce.size() + 1;
    }
    return voci;
}

} // namespace

QStringList voci_confronto() {
    QStringList voci;
    for (const confronto& c : confronti)
        voci << c.voce;
    return voci;
}

int indice_confronto(const QString& simbolo) {
    const auto trovato = std::ranges::find_if(confronti, [&](const confronto& c) { return simbolo == c.simbolo; });
    return trovato == confronti.end() ? indice_confronto("=") : static_cast<int>(trovato - confronti.begin());
}

QString letterale_per(sql::FieldKind tipo, const Variant& valore) {
    switch (tipo) {
    case sql::FieldKind::integer: return sql::quote(valore.integer64());
    case sql::FieldKind::number: return sql::quote(valore.number());
    case sql::FieldKind::date: return sql::quote(valore.date().iso());
    case sql::FieldKind::date_time: return sql::quote(valore.date().iso() + " 00:00:00");
    default: return sql::quote(valore.text());
    }
}

testi_navigazione navigazione_archivio(const QString& tabella, const std::vector<sql::Column>& chiave,
                                       const QString& condizioni) {
    QStringList campi, inferiori, superiori;
    for (const sql::Column& campo : chiave) {
        inferiori << limite_inferiore(campo, campi.isEmpty());
        superiori << limite_superiore(campo, chiave.size() == 1);
        campi << campo.name;
    }
    return componi_navigazione(tabella, campi, inferiori.join(" and "), superiori.join(" and "), condizioni);
}

testi_navigazione navigazione_codici_base(const QString& tabella, const QString& campo, bool numerico,
                                          const QString& condizioni) {
    return componi_navigazione(tabella, {campo}, campo + " > ''", campo + (numerico ? " < 99999999999" : ultimo_testo),
                               ' ' + condizioni);
}

QString clausola_ordinamento(QStringList voci) {
    voci.removeAll(QString());
    return voci.isEmpty() ? QString() : " order by " + voci.join(',');
}

QString ordina_per_posizione(const QString& testo, int colonna) {
    const qsizetype ordine = testo.indexOf("order by", 0, Qt::CaseInsensitive);
    return (ordine < 0 ? testo + ' ' : testo.first(ordine)) + "order by " + QString::number(colonna + 1);
}

QStringList nomi_tra_virgolette(const QString& campi) {
    const QStringList pezzi = campi.split('"');
    QStringList nomi;
    for (qsizetype i = 1; i + 1 < pezzi.size(); i += 2)
        nomi << pezzi[i];
    return nomi;
}

QString aggiungi_campi(const QString& testo, const QString& campi) {
    const qsizetype punto = testo.lastIndexOf("from ");
    return punto < 0 ? testo : testo.first(punto) + ", " + campi.trimmed() + ' ' + testo.sliced(punto);
}

QString aggiungi_join(const QString& testo, const QString& join, bool in_coda) {
    const qsizetype punto = testo.lastIndexOf("where ");
    if (join.trimmed().isEmpty() || (punto < 0 && !in_coda))
        return testo;
    if (punto < 0)
        return testo + ' ' + join.trimmed();
    return testo.first(punto) + ' ' + join.trimmed() + ' ' + testo.sliced(punto);
}

QString espressione_colonna(const QString& testo, const QString& colonna) {
    const auto opzioni = QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption;
    const QString nome = R"(["'`]?)" + QRegularExpression::escape(colonna) + R"(["'`]?$)";
    const QRegularExpression semplice(R"(^(?:\w+\.)*)" + nome, opzioni);
    const QRegularExpression con_alias(R"(^(.*?[\w"'`)])\s+(?:as\s+)?)" + nome, opzioni);
    for (const QString& voce : voci_selezionate(testo)) {
        if (semplice.match(voce).hasMatch())
            return voce;
        if (const auto trovata = con_alias.match(voce); trovata.hasMatch())
            return '(' + trovata.captured(1) + ')';
    }
    return colonna;
}

QString condizione_con_dettaglio(const QString& testo_base, const QString& campo_base, const QString& tabella_dettaglio,
                                 const QString& testo_griglia) {
    const QString condizioni = testo_griglia.mid(sql::find_keyword(testo_griglia, "where") + qstrlen("where"));
    return QString(" and exists(select id from %1 where %2 = %3.%4)")
        .arg(tabella_dettaglio, condizioni.section('=', 0, 0).trimmed(), sql::main_table(testo_base), campo_base);
}

} // namespace zt
