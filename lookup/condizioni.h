#pragma once

#include "lookup/definizione.h"
#include "platform/base/variant.h"

#include <QStringList>

#include <array>
#include <optional>

namespace zt::sql {
struct Column;
}

/// The builder of a lookup's SQL conditions. Every value is quoted; an empty result means no condition.
namespace zt {

enum class tipo_campo { alfa, data, numero };
tipo_campo assegna_tipo_campo(const sql::Column& colonna);

/// The kinds of filter, as `vis.tipo_filtro` holds them.
namespace tipo_filtro {
inline const QString iniziale = "iniziale";
inline const QString finale = "finale";
inline const QString completo = "completo";
inline const QString nessuno = "no filtro";
/// Only in a definition: the user's own default.
inline const QString standard = "standard";
} // namespace tipo_filtro

/// " where (a) and (b)", of the conditions that are not empty.
QString componi_where(const QStringList& condizioni);

/// " order by a desc,b,c desc": the first and the last column get the direction. Empty for an empty clause.
QString componi_order_by(const QString& order_sql, const QString& direzione);

/// One of the three values that a caller may pass, with the column and operator that the definition gives it.
struct filtro_chiamante {
    QString campo;
    QString operazione;
    Variant valore;

    /// "tag_codice='T'"; none without a column, or when the value is empty or zero.
    QString condizione() const;
};
using filtri_chiamante = std::array<filtro_chiamante, 3>;

/// The definition's fixed filter and the caller's, joined by "and".
QString componi_filtro_extra(const QString& campi, const filtri_chiamante& filtri);

/// The words for a column that a condition names: its caption when the lookup shows it, else a word for the archive
/// whose code it holds ("cli_codice" is "cliente"), else its name with blanks for underscores ("tipo documento").
QString parole_colonna(const QString& espressione, const colonne_lookup& colonne);

/// An operator and its value in words: "= 5", "≠ evaso", "contiene rovere" for the pattern "%rovere%".
QString confronto_a_parole(QString operatore, const QString& valore);

/// A condition as a clerk reads it: "articolo = ROVERE30 e situazione ≠ evaso". Each comparison of a column with a
/// value reads so; any other part, such as a function or a sub-query, reads "condizione fissa".
QString descrivi_condizione(const QString& condizione, const colonne_lookup& colonne);

/// The definition's fixed filter and the caller's, in words; empty when there is neither.
QString descrivi_filtro_extra(const QString& campi, const filtri_chiamante& filtri, const colonne_lookup& colonne);

/// A custom query with "/*filtro_01*/" to "/*filtro_03*/" replaced by "and " and the condition, or by nothing.
QString sostituisci_filtri(QString testo_sql, const filtri_chiamante& filtri);
/// Whether a custom query has the marker "/*PARAMETRO*/".
bool ha_parametro(const QString& testo_sql);
/// The query with the typed text in the marker's place, made a pattern where the query uses like and the kind asks.
QString sostituisci_parametro(QString testo_sql, QString parametro, const QString& tipo_like);

struct ricerca_colonna {
    QString espressione;
    tipo_campo tipo = tipo_campo::alfa;
    QString tipo_like;
    QString testo;
    bool maiuscolo_minuscolo = false;
};
/// The filter on the sort column. Numbers and dates match exactly, whatever the kind; a text that is none counts as 0
/// or the empty date. With "completo", "a%b" finds both parts in either order.
QString componi_condizione_filtro(const ricerca_colonna& ricerca);

/// The text of the column, whatever its type, holds the typed one in any case.
QString condizione_contiene(const QString& espressione, const QString& testo, tipo_campo tipo = tipo_campo::alfa);

} // namespace zt
