#pragma once

#include "lookup/definizione.h"
#include "platform/base/variant.h"

#include <array>

/// The multiple filter of the classic lookup: up to three terms, typed or stored in `flt`.
namespace zt {

struct operazione_filtro {
    const char* memorizzata; ///< in `flt`
    const char* voce;        ///< in the list of a manual filter
    const char* simbolo;     ///< in SQL
    const char* etichetta;   ///< ends the label of a stored term
};

inline constexpr std::array<operazione_filtro, 7> operazioni_filtro{{
    {">", "maggiore di", ">", " maggiore di:"},
    {"<", "minore di", "<", " minore di:"},
    {"=", "uguale a", "=", " uguale a:"},
    {"<>", "diverso da", "<>", " diverso da:"},
    {"%", "che comprende", "like", " contiene:"},
    {">=", "maggiore o uguale a", ">=", " uguale o maggiore di:"},
    {"<=", "minore o uguale a", "<=", " uguale o minore di:"},
}};

struct operatore_filtro {
    const char* simbolo;   ///< in `flt` and in SQL
    const char* voce;      ///< in the list of a manual filter
    const char* etichetta; ///< begins the label of a stored term
};

inline constexpr std::array<operatore_filtro, 2> operatori_filtro{{{"and", "and", "e "}, {"or", "oppure", "oppure "}}};

struct termine_filtro {
    /// Joins it to the terms before it.
    const operatore_filtro* operatore = nullptr;
    /// The caption of a lookup column.
    QString campo;
    const operazione_filtro* operazione = nullptr;
    /// A text, a number or a date. Null and "" are no value; 0 and the empty date are values.
    Variant valore;
};
using termini_filtro = std::array<termine_filtro, 3>;

/// Empty unless the first term is complete. A later term that lacks any of its four parts is left out.
QString componi_filtro_multiplo(const termini_filtro& termini, const colonne_lookup& colonne);
/// The same filter in words: "descrizione contiene rovere oppure prezzo > 10".
QString descrivi_filtro_multiplo(const termini_filtro& termini, const colonne_lookup& colonne);

} // namespace zt
