#pragma once

#include "core/database.h"

namespace zt {

class Avanzamento;
class Connessioni;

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

/// Makes the database of a company that has its rows in `dit`, as DITPG and then TABRIVO for that company do: the
/// tables and calendar of the company that `connessioni.arcdit` is pointed at, then the upgrade of the new company
/// alone, which gives it its routines, triggers and foreign keys from the script folders beside
/// `cartella_installazione`. The first failure raises.
void crea_database_ditta(Connessioni& connessioni, const QString& codice, const QString& cartella_installazione,
                         Avanzamento& avanzamento);

} // namespace zt
