#pragma once

#include <QString>

#include <optional>

/// The other keys by which an article is found. The choice among several matches is the user's.
namespace zt {

/// What a barcode says besides the article.
struct lettura_barcode {
    /// The article came from the table `bar`.
    bool da_barcode = false;
    /// The barcode's `quantita`, or the article's `pezzi_confezione` when the barcode says so.
    double quantita = 0;
    /// The weight written in a weight barcode; 0 for any other.
    double peso = 0;
};

struct articolo_trovato {
    QString art_codice;
    lettura_barcode barcode;
};

/// The article of a weight barcode, with its weight. It does not look at the company's `codice_barre_peso`.
std::optional<articolo_trovato> cerca_barcode_peso(const QString& codice);

/// Searches by `tipo`: "fornitore" (`arf` and `arfart`, of that supplier when one is given), "serie" (`lot.lotto`) or
/// "alternativo" (`art.codice_alternativo`). The row found is left in `ARC.query_record_ditta`, with the article in
/// `art_codice`, or for "alternativo" in `codice`.
bool cerca_codice_articolo(const QString& tipo, const QString& codice, const QString& frn_codice = {});

/// The article that a text other than its code stands for: a barcode, then those of the weight barcode, supplier's
/// code, serial number and alternative code that the company has turned on. With a supplier, its codes always count.
std::optional<articolo_trovato> risolvi_articolo(const QString& testo, const QString& frn_codice = {});

/// Digits filled with zeros to the length of a code of `archivio` ("art", "nom", "cli", "frn", "mtr", "csp", "cms"),
/// when the company keeps those codes numeric. Any other text comes back unchanged.
QString completa_codice_numerico(const QString& archivio, const QString& testo);

} // namespace zt
