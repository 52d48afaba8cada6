#pragma once

#include "core/blocchi.h"

#include <memory>

namespace zt {

/// The current user's label work (the list `etiartmo` and the labels `etiart`) held by this program, from the
/// emptying of a list to the end of the print that reads it, so that a second print of the same user, on another
/// workstation, neither wipes the first one's rows nor mixes its own in. It is the user's named lock that the label
/// print holds while it runs, which the server frees also when a program dies and no other account can take; this
/// program may take it again while it holds it, as a print does that opens the list's form.
class uso_elenco_etichette {
public:
    /// Takes the label work, or tells the user that another print of theirs holds it and gives null.
    static std::unique_ptr<uso_elenco_etichette> prendi();

    uso_elenco_etichette(const uso_elenco_etichette&) = delete;
    uso_elenco_etichette& operator=(const uso_elenco_etichette&) = delete;
    ~uso_elenco_etichette() = default;

private:
    uso_elenco_etichette();
    blocco_nominato blocco_;
};

} // namespace zt
