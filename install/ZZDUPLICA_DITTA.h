#pragma once

#include "core/database.h"

namespace zt {

namespace ui {
class Label;
}

/// Gives a new company the structure of the current one.
class TDUPLICA_DITTA {
public:
    /// The database of `connessione_arcdit` is the one copied.
    TDUPLICA_DITTA(TMyConnection_zt& connessione_arc, TMyConnection_zt& connessione_arcdit, const QString& codice);

    /// Of the company last looked for; both empty when it does not exist.
    QString dit_codice, dit_descrizione;
    /// Where progress is shown; may be null.
    ui::Label* v_notifiche = nullptr;

    void apri_ditta(const QString& codice);
    /// Creates the tables, with their columns and indexes, in the company's existing database or history database,
    /// and copies the calendar. Triggers, routines and foreign keys come from an upgrade run. The first failure raises.
    void copia_ditta_attiva(bool storico, const QString& codice_nuova_ditta);
    /// Makes a company's document folders beside the "exe" folder. Gives "", or the message for the last folder that
    /// could not be made, also because it was there.
    static QString crea_cartella_documenti(const QString& cartella_installazione, const QString& codice_ditta);

private:
    TMyConnection_zt& arc;
    TMyConnection_zt& arcdit;
};

} // namespace zt
