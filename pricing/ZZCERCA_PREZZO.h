#pragma once

#include "core/database.h"

#include <memory>

namespace zt {

namespace prezzi {
struct cliente_vendita;
}

/// The row to price.
struct richiesta_prezzo {
    /// "C" for a customer, "F" for a supplier, anything else for neither.
    QString cfg_tipo;
    QString cfg_codice;
    /// The customer's branch (`ind_codice`).
    QString filiale;
    /// "costo standard", "prezzo medio", "fifo a scatti", "ultimo prezzo acquisto", "listino acquisto" (suppliers),
    /// "ultimo prezzo cliente" (customers), "ultimo prezzo vendita" or "listino vendita" (customers).
    QString tipo_prezzo;
    QString art_codice;
    QString tma_codice;
    double quantita = 0;
    Date data_prezzo;
    /// The document's currency; empty for the company's.
    QString tva_codice;
    /// The document's exchange rate; 0 counts as 1.
    double cambio = 1;
    /// The decimals of a price that had to be converted. Other prices keep all of theirs.
    int cifre_decimali_prezzo = 6;
    /// Empty for the list of the customer or supplier.
    QString listino;
    /// What a price per purchase unit is multiplied by when the row is in another unit.
    double tum_coefficiente = 1;
    /// The row's unit; empty for the base unit.
    QString tum_codice;
    /// The document type, which may ask for missing quantity scales to be created.
    QString tdo_codice;
    /// Turns a "sold n, charged m" promotion into `importo_sconto`.
    bool tre_per_due = false;
    /// For scales that count packages or packs.
    int colli = 0;
    int confezioni = 0;
    /// Lets the user create a missing scale of a list that counts quantities.
    bool crea_scaglioni = true;
    /// A sale's article as its caller read it with `lettura_articolo_vendita`, which the search takes instead of
    /// reading it again when it was read for the same code, list and date.
    const sql::Dataset* articolo = nullptr;
};

/// The statement that a sale's search reads its article `:codice` with, and the article's row of list `:listino`
/// valid on `:data` (the document's list, or else the customer's). A caller adds `colonne` of `art a` (each written
/// ", a.name") and `join`s of its own, and gives the row to the search as `richiesta_prezzo::articolo`.
QString lettura_articolo_vendita(const QString& colonne = {}, const QString& join = {});

/// In the document's currency. A price of 0 means that none was found.
struct prezzo_trovato {
    double prezzo = 0;
    QString tsm_codice;
    QString tsm_codice_art;
    /// For the whole row, on top of the two codes.
    double importo_sconto = 0;
};

/// The pricing engine: proposes the unit price and the discounts of one document row. See docs/pricing.md.
///
///     const auto trovato = cerca_prezzi.cerca_prezzo({.cfg_tipo = "C", .cfg_codice = cliente,
///         .tipo_prezzo = "listino vendita", .art_codice = articolo, .quantita = 26, .data_prezzo = today()});
///
/// It remembers nothing between searches, unless asked to remember the customer, and owns no transaction. A search
/// may show messages and, with the user's consent, write one new scale of a sales list. Database errors reach the
/// caller.
class TCERCA_PREZZO {
public:
    /// On the current company.
    TCERCA_PREZZO();
    explicit TCERCA_PREZZO(sql::Connection& arcdit);
    ~TCERCA_PREZZO();

    prezzo_trovato cerca_prezzo(const richiesta_prezzo& richiesta);

    /// For a program that prices the rows of a document one after the other: from now on a sale's customer, and
    /// whether any special price or promotion may apply to it on the date, are read once and kept while customer and
    /// date stay the same, until `dimentica_cliente`. A form, whose user may change the customer meanwhile, searches
    /// afresh each time.
    void ricorda_cliente() { ricorda = true; }
    /// The next search reads the customer again.
    void dimentica_cliente();

    /// "si" tells the user which special price, contract or promotion was used. Each search reloads it from the
    /// company's settings, unless it was set to "blocca notifica".
    QString notifica_listino_utilizzato;

private:
    sql::Connection& arcdit;
    bool ricorda = false;
    std::unique_ptr<prezzi::cliente_vendita> cliente;
};

} // namespace zt
