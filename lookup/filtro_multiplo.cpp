#include "lookup/filtro_multiplo.h"

#include "lookup/condizioni.h"
#include "platform/sql/text.h"

#include <span>

namespace zt {
namespace {

QString confronto(const termine_filtro& termine, const colonne_lookup& colonne) {
    constexpr int decimali = 6;
    const auto& [operatore, campo, operazione, valore] = termine;
    const QString espressione = colonne.espressione(campo);
    if (espressione.isEmpty() || !operazione || valore.is_null() || (valore.is_text() && valore.is_blank()))
        return {};
    const QString simbolo = operazione->simbolo;
    if (valore.is_text() && simbolo == "like")
        return condizione_contiene(espressione, valore.text());
    const QString letterale = valore.is_numeric() ? QString::number(valore.number(), 'f', decimali)
                                                  : sql::quote(valore.is_text() ? valore : valore.date().iso());
    return espressione + ' ' + simbolo + ' ' + letterale;
}

QString a_parole(const termine_filtro& termine, const colonne_lookup& colonne) {
    if (confronto(termine, colonne).isEmpty())
        return {};
    const QString simbolo = termine.operazione->simbolo;
    const QString valore = termine.valore.text();
    return termine.campo + ' ' + confronto_a_parole(simbolo, simbolo == "like" ? '%' + valore + '%' : valore);
}

} // namespace

QString descrivi_filtro_multiplo(const termini_filtro& termini, const colonne_lookup& colonne) {
    QString parole = a_parole(termini.front(), colonne);
    if (parole.isEmpty())
        return {};
    for (const termine_filtro& termine : std::span(termini).subspan(1))
        if (const QString successivo = a_parole(termine, colonne); termine.operatore && !successivo.isEmpty())
            parole += QString(" %1 ").arg(termine.operatore->voce) + successivo;
    return parole;
}

QString componi_filtro_multiplo(const termini_filtro& termini, const colonne_lookup& colonne) {
    QString condizione = confronto(termini.front(), colonne);
    if (condizione.isEmpty())
        return {};
    for (const termine_filtro& termine : std::span(termini).subspan(1))
        if (const QString successivo = confronto(termine, colonne); termine.operatore && !successivo.isEmpty())
            condizione += QString(" %1 ").arg(termine.operatore->simbolo) + successivo;
    return condizione;
}

} // namespace zt
