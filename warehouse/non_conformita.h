#pragma once

#include "platform/base/date.h"

#include <QString>

#include <memory>

namespace zt {

/// How a document form records the non-conformities of its rows: set the values, call an operation, read back.
/// `tnca`, in production/, implements it. Database errors reach the caller.
class servizio_nca {
public:
    virtual ~servizio_nca() = default;

    /// The origin: the document row at hand. It is stored as "documento modulo"; the module may be empty.
    QString documento_origine, modulo_origine;
    int doc_progressivo_origine = 0, doc_riga_origine = 0;

    Date data_registrazione;
    QString frn_codice, art_codice;
    double quantita_lotto = 0, quantita_non_conforme = 0;

    /// The non-conformity, its type and the action taken on it.
    int progressivo = 0;
    QString tnc_codice, tac_codice;

    /// Asks for a type and an action, stores a non-conformity for the origin with its first action row, and opens it.
    /// Nothing is stored unless both are chosen. When the origin already has one, it offers to open that instead.
    /// Needs the origin, `data_registrazione`, `art_codice`, `frn_codice` (or none) and `quantita_lotto`.
    virtual void crea_nct() = 0;
    /// Asks for an open non-conformity (of `art_codice`, if given), unless `tnc_codice` is set, then for an action.
    /// Leaves `progressivo`, `art_codice`, `quantita_non_conforme`, `tnc_codice` and `tac_codice`; `progressivo` is 0
    /// when nothing was chosen or the origin already has an action row. It stores nothing: crea_ncr() does.
    virtual void assegna_nct() = 0;
    /// Adds to `progressivo` a row for the origin, with `tac_codice` and `data_registrazione`, and opens it.
    virtual void crea_ncr() = 0;
    /// Deletes the action rows of the origin.
    virtual void cancella_ncr() = 0;
};

/// Set by production/ when the program starts.
inline std::unique_ptr<servizio_nca> (*fabbrica_nca)() = nullptr;

/// Null in a program that is built without production/.
inline std::unique_ptr<servizio_nca> crea_nca() {
    return fabbrica_nca ? fabbrica_nca() : nullptr;
}

} // namespace zt
