#include "lookup/definizione.h"

#include "platform/base/error.h"
#include "platform/sql/text.h"

#include <QRegularExpression>

#include <algorithm>

namespace zt {
namespace {

/// On one line, and in lower case but for the texts in single quotes.
QString normalizza(QString testo) {
    static const QRegularExpression letterale(R"("[^"]*"(*SKIP)(*FAIL)|'(?:[^'\\]|\\.)*')");
    testo.replace('\r', ' ').replace('\n', ' ');
    QString normale;
    qsizetype letti = 0;
    for (const QRegularExpressionMatch& trovato : letterale.globalMatch(testo)) {
        normale += testo.sliced(letti, trovato.capturedStart() - letti).toLower() + trovato.captured();
        letti = trovato.capturedEnd();
    }
    return normale + testo.sliced(letti).toLower();
}

/// Takes from the start of `testo` all that precedes the earliest of some keywords.
QString preleva_fino_a(QString& testo, const QStringList& parole) {
    qsizetype fine = testo.size();
    for (const QString& parola : parole)
        if (const qsizetype posizione = sql::find_keyword(testo, parola); posizione >= 0)
            fine = std::min(fine, posizione);
    QString parte = testo.left(fine).trimmed();
    testo.remove(0, fine);
    return parte;
}

void aggiungi_colonna(colonne_lookup& colonne, const QString& voce) {
    static const QRegularExpression con_didascalia(R"re(^(.+?)(?:\s+as\b)?(?:\s*"([^"]*)"|\s+(\w+))$)re");
    const auto parti = con_didascalia.match(voce);
    colonne.lista_campi_fisici << (parti.hasMatch() ? parti.captured(1) : voce);
    colonne.lista_campi_logici << (parti.hasMatch() ? (parti.captured(2) + parti.captured(3)).trimmed()
                                                    : voce.section('.', -1));
}

void leggi_colonne(colonne_lookup& colonne, const QString& campi_sql) {
    qsizetype inizio = 0;
    for (const QString& voce : sql::mask(campi_sql, true).split(',')) {
        aggiungi_colonna(colonne, campi_sql.mid(inizio, voce.size()).trimmed());
        inizio += voce.size() + 1;
    }
}

QString leggi_campo_ricerca(const QString& where_sql) {
    static const QRegularExpression confronto(R"([=<>]|\blike\b)");
    static const QRegularExpression in_minuscolo(R"(^(?:lower)?\s*\((.*)\)$)");
    const QString condizione = where_sql.mid(QString("where").size());
    const QString campo = condizione.left(sql::mask(condizione, true).indexOf(confronto)).trimmed();
    const auto interno = in_minuscolo.match(campo);
    return interno.hasMatch() ? interno.captured(1).trimmed() : campo;
}

QString senza_spazi(QString espressione) {
    return espressione.remove(' ').toLower();
}

} // namespace

QString colonne_lookup::didascalia(const QString& espressione) const {
    const auto trovata = std::ranges::find(lista_campi_fisici, senza_spazi(espressione), senza_spazi);
    return lista_campi_logici.value(trovata - lista_campi_fisici.begin());
}

QString colonne_lookup::espressione(const QString& didascalia) const {
    const auto minuscolo = [](const QString& testo) { return testo.toLower(); };
    const auto trovata = std::ranges::find(lista_campi_logici, didascalia.toLower(), minuscolo);
    return lista_campi_fisici.value(trovata - lista_campi_logici.begin());
}

QString colonne_lookup::campi_sql(const QString& separatore) const {
    QStringList voci;
    for (qsizetype indice = 0; indice < lista_campi_fisici.size(); ++indice)
        voci << lista_campi_fisici[indice] + " \"" + QString(lista_campi_logici[indice]).remove('"').remove('\\') + '"';
    return voci.join(separatore);
}

QString definizione_lookup::testo_select() const {
    return "select\r\n" + campi_sql(",\r\n") + "\r\n" + from_sql + (join_sql.isEmpty() ? "" : "\r\n" + join_sql);
}

definizione_lookup analizza_testo_sql(const QString& testo_sql, const QString& larghezza_colonne) {
    static const QRegularExpression dopo_join(R"(\bjoin\s+([\w.]+))");
    QString resto = normalizza(testo_sql);
    preleva_fino_a(resto, {"select"});
    const QString campi_sql = preleva_fino_a(resto, {"from"}).mid(QString("select").size()).trimmed();

    definizione_lookup definizione;
    definizione.from_sql = preleva_fino_a(resto, {"left", "inner", "where", "order"});
    definizione.join_sql = preleva_fino_a(resto, {"where", "order"});
    definizione.campo_ricerca = leggi_campo_ricerca(preleva_fino_a(resto, {"order"}));
    definizione.order_sql = resto.trimmed();
    definizione.nome_tabella = sql::main_table("select 1 " + definizione.from_sql);
    if (campi_sql.isEmpty() || definizione.nome_tabella.isEmpty())
        throw Error("il testo non ha la forma \"select colonne from tabella\"");

    definizione.lista_tabelle << definizione.nome_tabella;
    for (const QRegularExpressionMatch& unita : dopo_join.globalMatch(sql::mask(definizione.join_sql, true)))
        definizione.lista_tabelle << unita.captured(1);
    definizione.lista_tabelle.removeDuplicates();
    leggi_colonne(definizione, campi_sql);
    definizione.lista_larghezza_colonne =
        leggi_larghezze(larghezza_colonne, static_cast<int>(definizione.lista_campi_fisici.size()));
    return definizione;
}

QStringList campi_ritorno(const QString& codice_ritorno) {
    QStringList campi;
    for (const QString& campo : codice_ritorno.split(';'))
        if (!campo.trimmed().isEmpty())
            campi << campo.trimmed();
    return campi;
}

QList<int> leggi_larghezze(const QString& larghezza_colonne, int colonne) {
    const QStringList testi = larghezza_colonne.left(larghezza_colonne.lastIndexOf(';') + 1).split(';');
    QList<int> larghezze;
    for (int indice = 0; indice < colonne; ++indice) {
        const int larghezza = testi.value(indice).toShort();
        larghezze << (larghezza > 0 ? larghezza : larghezza_predefinita);
    }
    return larghezze;
}

QString scrivi_larghezze(const QList<int>& larghezze) {
    QString testo;
    for (const int larghezza : larghezze)
        testo += QString::number(larghezza) + ';';
    return testo;
}

} // namespace zt
