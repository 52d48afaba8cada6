#pragma once

#include "platform/ui/ui.h"

class QRubberBand;

namespace zt {

/// Finds a field among the pages of a form by its label, caption, hint or column, and marks it. It moves no focus.
class tbox_ricerca {
public:
    /// The form's own controls, which it hands over before the first search and whose events it connects.
    struct controlli_ricerca {
        ui::Pages* pagine = nullptr;
        ui::Edit* campo = nullptr;
        /// Holds the index label, the clear button and the spin buttons; visible from a search until its reset.
        ui::Control* pannello = nullptr;
        /// Enabled when there are several results.
        ui::Control *precedente = nullptr, *successivo = nullptr;
        /// "2 di 5"
        ui::Label* indice = nullptr;
        /// The hint of the field found.
        ui::Label* suggerimento = nullptr;
    };
    controlli_ricerca controlli;

    /// Searches for the text of the search field, in any case, and shows the first result.
    void ricerca();
    /// Both wrap around.
    void avanza_risultato() { mostra(posizione + 1); }
    void arretra_risultato() { mostra(posizione - 1); }
    /// Empties the search field and drops the results.
    void reset();

    /// The marked control, or null.
    ui::Control* risultato() const;

private:
    void mostra(int indice);

    std::vector<ui::Control*> risultati;
    int posizione = 0;
    QPointer<QRubberBand> cornice;
};

} // namespace zt
