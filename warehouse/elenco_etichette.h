#pragma once

#include <QString>

#include <memory>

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

/// The current user's label list (`arc_ordinamento.etiartmo`) held by this program, from its emptying to the end of
/// the print that reads it, so that a second print of the same user, on another workstation, neither wipes it nor
/// mixes its rows in. It is a named lock of the work database, which the server frees also when a program dies; the
/// program that holds it may take it again, for a print that opens the list's form.
class uso_elenco_etichette {
public:
    /// Takes the list, or tells the user that another print of theirs holds it and gives null.
    static std::shared_ptr<uso_elenco_etichette> prendi();

    uso_elenco_etichette(const uso_elenco_etichette&) = delete;
    uso_elenco_etichette& operator=(const uso_elenco_etichette&) = delete;
    ~uso_elenco_etichette();

private:
    uso_elenco_etichette() = default;
};

/// The list of the labels to print for the goods of one document, the form registered as "TETIARTMO", as the label
/// print sees it: it sets `tipo_documento`, shows it modally and, when `confermato`, prints from the user's
/// rows of `etiartmo`. The form holds the list from its creation, which empties it; a print that keeps `elenco` holds
/// it on until it has printed. A form that could not take the list refuses to open.
class finestra_elenco_etichette {
public:
    /// In: the kind of document, "magazzino", "acquisti" or "vendite".
    QString tipo_documento;
    /// Out: the user confirmed the list.
    bool confermato = false;
    std::shared_ptr<uso_elenco_etichette> elenco;

protected:
    ~finestra_elenco_etichette() = default;
};

} // namespace zt
