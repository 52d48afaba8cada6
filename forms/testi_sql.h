#pragma once

#include "platform/sql/row.h"

#include <QStringList>

#include <array>

/// The SQL that the maintenance forms build, or splice into the statements of their programs.
namespace zt {

/// The comparisons that the user can filter by, in the order of the lists that offer them.
struct confronto {
    const char* simbolo;
    const char* voce;
    /// In a caption, before the value.
    const char* parole;
};
inline constexpr std::array<confronto, 6> confronti{{
    {">", "maggiore", "maggiore di "},
    {"<", "minore", "minore di "},
    {"=", "uguale", "uguale a "},
    {"<>", "diverso", "diverso da "},
    {">=", "uguale o maggiore", "uguale o maggiore di "},
    {"<=", "uguale o minore", "uguale o minore di "},
}};
QStringList voci_confronto();
/// The position of a symbol among them; that of "=" for any other text.
int indice_confronto(const QString& simbolo);

/// The value as a literal for a column of that kind. One that does not convert counts as 0 or as 30/12/1899.
QString letterale_per(sql::FieldKind tipo, const Variant& valore);

/// The four moves through an archive. Each selects the key of one row; `precedente` and `successivo` have the key
/// fields as parameters, in order.
struct testi_navigazione {
    QString primo, precedente, successivo, ultimo;
};
/// `condizioni` is empty or begins with " and ".
testi_navigazione navigazione_archivio(const QString& tabella, const std::vector<sql::Column>& chiave,
                                       const QString& condizioni);
testi_navigazione navigazione_codici_base(const QString& tabella, const QString& campo, bool numerico,
                                          const QString& condizioni);

/// " order by a,b", of the items that are not empty; empty when none is.
QString clausola_ordinamento(QStringList voci);
/// The statement cut at its first "order by", in any case, and ordered by that column, counted from 0.
QString ordina_per_posizione(const QString& testo, int colonna);

/// The texts between double quotes, in order.
QStringList nomi_tra_virgolette(const QString& campi);
/// Inserts select items before the last "from ". Stored customisations count on exactly that: lower case, one blank,
/// inside a subquery too. Without one the statement stays as it is.
QString aggiungi_campi(const QString& testo, const QString& campi);
/// Inserts a join before the last "where ", found in the same way. Without one it goes at the end, if `in_coda`.
QString aggiungi_join(const QString& testo, const QString& join, bool in_coda);

/// What a where clause must say for a result column: the select item that carries the name, or else the name.
QString espressione_colonna(const QString& testo, const QString& colonna);

/// The condition, on the base table of `testo_base`, that the base code `campo_base` has rows in `tabella_dettaglio`.
/// The detail's column is the first one in the where clause of `testo_griglia`.
QString condizione_con_dettaglio(const QString& testo_base, const QString& campo_base, const QString& tabella_dettaglio,
                                 const QString& testo_griglia);

} // namespace zt
