#pragma once

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

/// The arithmetic of the purchase totals, over values that `TTOTACQ` has read. R is `arrotonda_importo`; running
/// totals are rounded after each addition. See docs/totals.md.
namespace zt::totali_acquisto {

/// The header charges that take part in the totals. The fifth is only cleared from the VAT lines.
inline constexpr std::size_t numero_spese = 4;
using importi_spese = std::array<double, numero_spese>;

/// What the totals need of a VAT code (`tiv`).
struct codice_iva {
    double percentuale = 0;
    bool reverse_charge = false;
    /// The code that carries this one's split-payment reversal; may be empty.
    QString tiv_codice_split_payment;
};

/// A VAT line (`fai`...), one per code and movement, whose code `tiv` has.
struct riga_iva {
    /// 0 for a line that the recompute adds.
    qint64 id = 0;
    QString tiv_codice;
    QString tipo_movimento = "normale";
    /// Kept by the database from the rows, and by the document programs.
    double importo = 0;
    double importo_iva_rettifica = 0;
    codice_iva iva;

    /// As the last recompute stored them.
    importi_spese spese_lette{};
    double imponibile_letto = 0, iva_letta = 0;

    double importo_sconto_percentuale = 0, importo_sconto = 0, importo_sconto_cassa = 0;
    importi_spese importo_spese{};
    double importo_imponibile = 0, importo_iva = 0;

    bool normale() const { return tipo_movimento == "normale"; }
    /// After the three discounts.
    double netto() const { return importo - importo_sconto_percentuale - importo_sconto - importo_sconto_cassa; }
};

struct spesa {
    /// The header's amount.
    double importo = 0;
    /// Spread over the lines, or else on the line of `tiv_codice`.
    bool ripartita = false;
    QString tiv_codice;
};

struct documento {
    /// The percentages that the header's discount codes leave (90 for 10 %), when the header names a code.
    std::optional<double> percentuale_sconto;
    double importo_sconto = 0;
    std::optional<double> percentuale_sconto_cassa;
    std::array<spesa, numero_spese> spese;
    /// "si" adds VAT to the charges; anything but "no" takes the VAT out of each line.
    QString listino_con_iva = "no";
    /// The VAT of intra-community documents, and of reverse-charge codes on a reverse-charge document, stays out of
    /// the document's.
    bool intra = false;
    bool reverse_charge = false;
    /// The company, the document's type and its header all ask for it.
    bool split_payment = false;
    QString tiv_codice_storno_enti_pubblici;
    /// Every code of `tiv`, for the lines that charges and reversals add.
    std::map<QString, codice_iva> codici;
    /// In the order of their `id`.
    std::vector<riga_iva> righe;
};

struct totali_testata {
    double importo_totale = 0, importo_totale_imponibile = 0, importo_totale_iva = 0;
    double importo_sconto_finale = 0, importo_sconto = 0, importo_sconto_cassa = 0;
    importi_spese importo_spese{};
};

/// Spreads the discounts and charges over `documento.righe`, adding the lines that charges and split payment need,
/// works out each line's taxable amount and VAT, and gives the header totals. Only "normale" lines take shares; each
/// spread's rounding remainder goes to the first of them. Raises when a charge or a reversal names a code that
/// `codici` lacks.
totali_testata calcola(documento& documento);

} // namespace zt::totali_acquisto
