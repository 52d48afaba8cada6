#pragma once

#include "core/database.h"

#include <QHash>

namespace zt {

/// The print row of `staven` that the issuing composes: every column of the table, by name, with the value that the
/// next insert writes. Values stay from one insert to the next, which is how a document's header columns reach each
/// of its rows. The insert is made from the table itself, so a column added to the table is printed at once.
class riga_stampa {
public:
    /// Reads the columns of `staven` on the work database, all empty.
    explicit riga_stampa(TMyConnection_zt& arcsor);

    /// The value of a column; a name that is not one is a programming error, which raises.
    Variant& operator[](const QString& colonna);
    const Variant& operator[](const QString& colonna) const;
    bool contiene(const QString& colonna) const { return posizioni.contains(colonna); }

    /// Empties these columns: texts to "", numbers to 0, dates to none, yes-or-no columns to their default.
    void azzera(const QStringList& colonne);
    /// Empties them all.
    void azzera_tutto();

    /// Writes one row for the current user. A text longer than its column is cut to it: a long description joined
    /// from two parts prints cut rather than stopping the print.
    void inserisci();

    /// The columns, in the table's order, without `id` and `utn_codice`.
    QStringList colonne() const;

private:
    struct colonna_stampa {
        QString nome;
        Variant vuoto;
        Variant valore;
        /// The length of a text column; 0 for other types and unlimited texts.
        int lunghezza = 0;
    };

    int posizione(const QString& colonna) const;

    TMyConnection_zt& arcsor;
    std::vector<colonna_stampa> valori;
    QHash<QString, int> posizioni;
    /// "insert into staven (utn_codice, ...) values (", written once.
    QString inizio_insert;
};

} // namespace zt
