#include "forms/GGPARSTAMPA.h"

#include "core/numeri.h"
#include "platform/base/number.h"
#include "platform/sql/text.h"

namespace zt {

namespace {

constexpr int decimali_numero = 6;

QString valore_sql(const Variant& valore) {
    if (valore.is_blank())
        return {};
    if (valore.is_numeric())
        return plain_number_text(valore.number());
    return valore.is_text() ? valore.text() : valore.date().iso();
}

} // namespace

void TPARSTAMPA::FormShow() {
    TFORMBASE::FormShow();
    set_caption("assegna parametri query");
    Column campi;
    for (const QString& parametro : testo.trimmed().split(';', Qt::SkipEmptyParts)) {
        nome_parametri << parametro.section(',', 0, 0);
        operatore_parametri << parametro.section(',', 2, 2);
        tipo_parametri << parametro.section(',', 3);
        campo.push_back(&aggiungi_campo(parametro.section(',', 1, 1) + "  (" + operatore_parametri.last() + ")",
                                        tipo_parametri.last()));
        campi.add(Row{*campo.back()});
    }
    corpo.set_layout(Column{campi, Stretch{}, Row{Stretch{}, v_conferma}});
    corpo.set_focus();
}

trzedit_zt& TPARSTAMPA::aggiungi_campo(const QString& didascalia, const QString& tipo) {
    const QString nome = "campo_" + QString::number(campo.size());
    if (tipo == "data")
        return add<trzdatetimeedit_zt>(nome, {.label = didascalia});
    if (tipo == "numero")
        return add<trznumericedit_zt>(nome, {.label = didascalia,
                                             .width = 20,
                                             .decimals = decimali_numero,
                                             .format = formato_numero_vuoto(decimali_numero)});
    return add<trzedit_zt>(nome, {.label = didascalia, .width = 50, .grows = true});
}

void TPARSTAMPA::v_confermaClick() {
    valore_parametri.clear();
    for (const trzedit_zt* inserito : campo)
        valore_parametri << valore_sql(inserito->value());
    Close();
}

QString TPARSTAMPA::condizione() const {
    QStringList condizioni;
    for (qsizetype i = 0; i < valore_parametri.size(); ++i) {
        const QString& valore = valore_parametri[i];
        if (valore.isEmpty())
            continue;
        if (operatore_parametri[i] == "%")
            condizioni << nome_parametri[i] + " like " + sql::quote("%" + valore + "%");
        else
            condizioni << nome_parametri[i] + " " + operatore_parametri[i] + " " +
                              (tipo_parametri[i] == "numero" ? valore : sql::quote(valore));
    }
    return condizioni.isEmpty() ? "" : " and (" + condizioni.join(" and ") + ")";
}

} // namespace zt
