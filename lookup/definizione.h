#pragma once

#include <QStringList>

/// The reader of lookup definitions, the rows of `vis` (docs/lookup.md).
namespace zt {

inline const QString utente_standard = "VROX";
inline constexpr int larghezza_predefinita = 150;

/// The columns that a lookup shows. Entry i of the three lists describes one column.
struct colonne_lookup {
    QStringList lista_campi_fisici;     ///< the expressions: "art.descrizione1"
    QStringList lista_campi_logici;     ///< the captions, which name the fields of the result
    QList<int> lista_larghezza_colonne; ///< in pixels at scale 1

    /// The caption of an expression, whatever its case and blanks; empty when it is not shown.
    QString didascalia(const QString& espressione) const;
    /// The expression of a caption, in any case; empty when there is no such caption.
    QString espressione(const QString& didascalia) const;
    /// The select list: `art.codice "codice", art.descrizione1 "descrizione"`. Captions lose " and \.
    QString campi_sql(const QString& separatore = ", ") const;
};

/// A standard definition taken apart. Outside its literals it is in lower case.
struct definizione_lookup : colonne_lookup {
    QString from_sql;
    QString join_sql;
    QString order_sql;
    QString nome_tabella;
    /// The main table, then the joined ones.
    QStringList lista_tabelle;
    /// The expression that the where clause names; its conditions are discarded. Empty without a where clause.
    QString campo_ricerca;

    /// "select", the columns, the tables and the joins, a line each: a statement but for its conditions and order.
    QString testo_select() const;
};

/// Raises zt::Error when the text has no select list or no table.
definizione_lookup analizza_testo_sql(const QString& testo_sql, const QString& larghezza_colonne);

/// The parts of a `codice_ritorno`.
QStringList campi_ritorno(const QString& codice_ritorno);

/// Exactly `colonne` widths from a list such as "77;70;". Text after the last ";" does not count, and a width that is
/// missing or no number is `larghezza_predefinita`.
QList<int> leggi_larghezze(const QString& larghezza_colonne, int colonne);
QString scrivi_larghezze(const QList<int>& larghezze);

} // namespace zt
