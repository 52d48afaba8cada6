#include "core/testi.h"

#include "core/arc.h"

#include <QRegularExpression>

namespace zt {

namespace {

/// The first one that a field name holds is used.
constexpr std::pair<const char*, const char*> didascalie_codici[] = {
    {"art_codice", "codice articolo"},
    {"cli_codice", "codice cliente"},
    {"frn_codice", "codice fornitore"},
    {"nom_codice", "codice nominativo"},
    {"cfg_codice", "codice cliente/fornitore"},
    {"gen_codice", "codice conto"},
    {"cms_codice", "codice commessa"},
    {"cen_codice", "codice centro di costo"},
    {"lot_codice", "codice lotto"},
    {"dit_codice", "codice ditta"},
    {"ese_codice", "codice esercizio"},
    {"utn_codice", "codice utente"},
    {"tag_codice", "codice agente"},
    {"tcm_codice", "categoria merceologica"},
    {"tgm_codice", "gruppo merceologico"},
    {"tco_codice", "causale contabile"},
    {"tda_codice", "documento di acquisto"},
    {"tdo_codice", "documento di vendita"},
    {"tiv_codice", "codice iva"},
    {"tla_codice", "listino di acquisto"},
    {"tlv_codice", "listino di vendita"},
    {"tma_codice", "codice deposito"},
    {"tmo_codice", "causale di magazzino"},
    {"tna_codice", "codice nazione"},
    {"tpa_codice", "codice pagamento"},
    {"tsm_codice", "codice sconto"},
    {"tub_codice", "codice ubicazione"},
    {"tum_codice", "unità di misura"},
    {"tva_codice", "codice valuta"},
};

} // namespace

QString riempi_destra(const QString& testo, int lunghezza) {
    return testo.leftJustified(lunghezza, ' ', true);
}

QString riempi_sinistra(const QString& testo, int lunghezza, QChar riempimento) {
    return testo.rightJustified(lunghezza, riempimento, true);
}

QString cerca_campo_csv(int numero_campo, const QString& sorgente, const QString& separatore) {
    const QStringList campi = separatore.isEmpty() ? QStringList{sorgente} : sorgente.split(separatore);
    return campi.value(numero_campo - 1).trimmed();
}

QString normalizza_codice(const QString& codice, bool normalizza) {
    static const QRegularExpression vietati(R"([/\\:*?"><|])");
    if (!normalizza && ARC.dit["normalizza_art_codice"] != "si")
        return codice;
    return QString(codice).replace(vietati, "_");
}

QString didascalia_campo(const QString& nome_campo, bool titoli_minuscoli) {
    QString minuscolo = nome_campo.toLower();
    for (const auto& [codice, didascalia] : didascalie_codici)
        if (minuscolo.contains(codice))
            return minuscolo.replace(codice, didascalia).replace('_', ' ');
    return QString(titoli_minuscoli ? minuscolo : nome_campo).replace('_', ' ');
}

Variant valore_vuoto(const QString& tipo, const Variant& predefinito) {
    const QString t = tipo.toLower();
    if (t.startsWith("int") || t.startsWith("bigint") || t.startsWith("smallint") || t.startsWith("tinyint") ||
        t.startsWith("decimal") || t.startsWith("double") || t.startsWith("float"))
        return 0;
    if (t.startsWith("date"))
        return Date();
    if (t.contains("blob"))
        return Variant();
    return predefinito.is_null() ? Variant(QString()) : Variant(predefinito.text());
}

int lunghezza_testo(const QString& tipo) {
    static const QRegularExpression testo(R"(^(var)?char\((\d+)\))", QRegularExpression::CaseInsensitiveOption);
    const auto trovato = testo.match(tipo);
    return trovato.hasMatch() ? trovato.captured(2).toInt() : 0;
}

} // namespace zt
