#pragma once

#include <QString>

namespace zt {

/// The label print, the form registered as "TETIART", as the forms that fill a user's label list themselves see it.
/// Opened by its code instead, it reads the article of its first manual row from `sessione.valori_passati`: 0 the
/// article, 1 the number of labels, 2 the cost price to print, 3 the barcode, 4 its type, 5 the note, 10 the customer.
class finestra_etichette {
public:
    /// The work table that holds the current user's list, "etiartmo"; empty when the print chooses its articles.
    QString tabella_ordinamento_gestioni;
    /// What the list was made from: "vendite", "acquisti" or "magazzino".
    QString origine;
    /// The causale's `stampa_lotto_etichette`: the list has a row for each lot.
    QString stampa_lotto_etichette;

protected:
    ~finestra_etichette() = default;
};

/// The user's label list, the form registered as "TETIARTMO", as the label print opens it to gather the rows of
/// documents or movements: with the key `codice` (user code, 0) and the kind of list, it fills the current user's
/// rows of `etiartmo`; left with Esc (`tasto_esc`), the print is given up.
class finestra_elenco_etichette {
public:
    /// "vendite", "acquisti" or "magazzino".
    QString tipo_documento;

protected:
    ~finestra_elenco_etichette() = default;
};

} // namespace zt
