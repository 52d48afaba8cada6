#pragma once

#include <optional>
#include <span>
#include <vector>

/// How the totals share a header amount (a discount or a charge) among a document's VAT lines: each share is rounded
/// by `arrotonda_importo`, and the rounding remainder lands on one line, so that the shares add up to the amount.
namespace zt::totali {

/// A line's part in a spread.
struct quota_riga {
    /// The line's weight, usually its net amount.
    double base = 0;
    /// A line that does not take part gets 0.
    bool partecipa = true;
};

/// R(base × importo / totale) for each line that takes part; every share is 0 when `totale` is 0.
std::vector<double> quote_proporzionali(double importo, double totale, std::span<const quota_riga> righe);

/// When the shares, added up and rounded as they go, differ from `obiettivo` after rounding, the line `riga_resto`
/// takes the difference: its share becomes R(share + obiettivo − sum). Without a line the difference stays unplaced.
/// `esclusi`, when given, holds for each line a part of the amount that the line keeps out of its share but that the
/// sum counts, unrounded, with it: R(share + sum + excluded). Gives whether a remainder was placed.
bool assegna_resto(std::vector<double>& quote, double obiettivo, std::optional<std::size_t> riga_resto,
                   std::span<const double> esclusi = {});

/// The index of the first line that takes part, if any.
std::optional<std::size_t> prima_partecipante(std::span<const quota_riga> righe);

/// The usual spread: proportional shares, and the remainder on the first line that takes part. With `totale` 0 the
/// whole amount lands on that line.
std::vector<double> ripartisci(double importo, double totale, std::span<const quota_riga> righe);

} // namespace zt::totali
