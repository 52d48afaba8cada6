#pragma once

#include <QString>

#include <span>
#include <vector>

/// What the sales and the purchase totals do alike to a document's VAT lines.
namespace zt::totali {

struct imponibile_iva {
    double imponibile = 0;
    double iva = 0;
};

/// The taxable amount and VAT of a line worth `lordo` after its discounts and with its charges. With
/// `listino_con_iva` other than "no" `lordo` holds the VAT: the taxable part is taken out of it to 2 decimals and the
/// VAT is what is left of R(`lordo`); otherwise the taxable amount is R(`lordo`) and the VAT R(rate × taxable / 100).
imponibile_iva calcola_imponibile_iva(double lordo, double percentuale, const QString& listino_con_iva);

/// A VAT line as split payment sees it.
struct riga_split_payment {
    QString tipo_movimento;
    /// `importo_iva` + `importo_iva_rettifica`.
    double iva = 0;
    /// The line's code's own reversal code; may be empty.
    QString tiv_codice_storno;
};

struct storno_split_payment {
    QString tiv_codice;
    /// To take off that code's "normale" line's `importo_iva`.
    double iva = 0;
};

/// The reversals of a public body's document, in line order: the VAT of each line but "sconto merce" lines goes to
/// the line's reversal code, else to `tiv_codice_storno_enti_pubblici`. None when the VAT adds up to 0; a line with
/// neither code has nowhere to go and is not reversed.
std::vector<storno_split_payment> storni_split_payment(std::span<const riga_split_payment> righe,
                                                       const QString& tiv_codice_storno_enti_pubblici);

/// Amounts that shared an old total in proportion share `nuovo` likewise, and add up to it; the first takes the
/// rounding remainder, and all of it when the old ones add up to 0.
std::vector<double> riproporziona(std::span<const double> vecchi, double nuovo);

} // namespace zt::totali
