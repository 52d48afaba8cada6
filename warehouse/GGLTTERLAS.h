#pragma once

#include "forms/details/finestra_lettore.h"
#include "framework/GGFORMBASE.h"
#include "warehouse/voce_letta.h"

namespace zt {

/// Acquires codes with their quantities, prices and lots from a barcode reader or a hand-held terminal, in one of the
/// modes of `las` (docs/code-reader.md).
///
///     const auto lettore = ui::create<TLTTERLASINH>();
///     lettore->frn_codice = fornitore;
///     if (lettore->esegui_form)
///         lettore->ShowModal();
///     if (lettore->conferma)
///         for (const voce_letta& voce : lettore->voci) ...
class TLTTERLAS : public TFORMBASE, public finestra_lettore {
public:
    /// Names the mode when `codice_terlas` is empty, and lets unknown codes be recorded as this supplier's.
    QString frn_codice;
    /// The codes come back as read, with no search for an article.
    bool codice_sscc = false;
    /// Empty and zero quantities come back as read, not as 1.
    bool quantita_zero = false;
    /// Lines that agree in article, lot, price and descriptions add up into one entry.
    bool somma_voci_uguali = false;

    /// What was read, in order. It counts only when `conferma` is true.
    std::vector<voce_letta> voci;

    QStringList lotti_letti() const override;
};

class TLTTERLASINH : public TLTTERLAS {};

} // namespace zt
