#pragma once

#include "framework/GGELABORA.h"

namespace zt {

/// How a query program wants its result shown.
struct opzioni_visualizzazione {
    /// The program that a row opens, or several separated by ","; and the fields, separated by ";", of its key.
    QString programma_collegato, campo_programma_collegato;
    /// The fields that hold the row and detail row to start on there.
    QString riga_programma_collegato, riga_dettaglio_programma_collegato;
    /// Among several linked programs, the one at the place that this field's value has in `valori_confronto`.
    QString campo_condizione, valori_confronto;
    QString programma_stampa_esequery;
    QString codice_query;
    /// "field|display format|visibility" for each column that needs it; "no" hides.
    QStringList lista_campi;
    QString titoli_minuscoli = "si";
    /// The grid lets the user change and delete rows.
    bool modifica = false;
};

/// What the result window is told between its creation and its show. The form registered as "TVISESEGUI" derives
/// from it. A window that is not modal may outlive the program, and with it `query`: see `Dataset::lifetime`.
class finestra_esegui : public opzioni_visualizzazione {
public:
    TMyQuery_zt* query = nullptr;
    QString programma_base, cod_programma;
    QString descrizione_programma;

protected:
    ~finestra_esegui() = default;
};

/// The base of query programs: "Conferma" has the program prepare `query`, and shows its rows in the result window.
class TESEGUI : public TELABORA, protected opzioni_visualizzazione {
protected:
    /// "no" leaves the result window open beside the program.
    QString modale = "si";
    /// The run has no result to show.
    bool nascondi_griglia = false;

    void v_confermaClick() override;

    /// Gives `query` its text and parameters.
    virtual void esegui_elaborazione() = 0;
    /// Adjusts the result window before it shows.
    virtual void assegna_visualizzazione(finestra_esegui& /*finestra*/) {}
};

} // namespace zt
