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

/// The terms that give a text, each by `testo`, joined by their operators' `parola` (the SQL symbol or its word).
template <class Testo>
QString unisci_termini(const termini_filtro& termini, const char* operatore_filtro::*parola, Testo testo) {
    QString unione = testo(termini.front());
    if (unione.isEmpty())
        return {};
    for (const termine_filtro& termine : std::span(termini).subspan(1))
        if (const QString successivo = testo(termine); termine.operatore && !successivo.isEmpty())
            unione += QString(" %1 ").arg(termine.operatore->*parola) + successivo;
    return unione;
}

} // namespace

QString descrivi_filtro_multiplo(const termini_filtro& termini, const colonne_lookup& colonne) {
    return unisci_termini(termini, &operatore_filtro::voce,
                          [&](const termine_filtro& termine) { return a_parole(termine, colonne); });
}

QString componi_filtro_multiplo(const termini_filtro& termini, const colonne_lookup& colonne) {
    return unisci_termini(termini, &operatore_filtro::simbolo,
                          [&](const termine_filtro& termine) { return confronto(termine, colonne); });
}

} // namespace zt
