#pragma once

#include <QStringList>

#include <vector>

namespace zt {

class Schema;

/// What a run does to the foreign keys, or to the routines and triggers. In the order of the upgrade form's lists.
enum class OperazioneOggetti {
    /// Replaces the objects of the changed ("+") and of the custom scripts.
    aggiornamento,
    cancella_tutti,
    cancella_e_ricrea_tutti,
};

/// The functions, procedures, triggers and foreign keys of one database, and the folders of scripts that make them
/// (docs/upgrade.md). A script that fails is named in a message and raises; a missing folder is empty.
class Oggetti {
public:
    enum class Archivio {
        sistema,
        ditta,
        /// A company with only a few of the tables: triggers that need the others are left out.
        allevamento,
    };

    /// `cartella_installazione` is the "exe" folder; the script folders are beside it.
    Oggetti(Schema& schema, Archivio archivio, QString cartella_installazione);

    /// Before the structure steps.
    void cancella(OperazioneOggetti trigger_stored, OperazioneOggetti foreign);
    /// After them.
    void crea(OperazioneOggetti trigger_stored, OperazioneOggetti foreign);

    /// Drops every routine, and every trigger but those named like 'l_%'.
    void cancella_trigger_routine();
    /// Creates the routines and triggers of all scripts, and the generated triggers.
    void ricrea_oggetti_database();
    /// Brings the generated audit triggers that are there to the current release, but those that a script makes.
    void rinnova_trigger_di_controllo();

private:
    enum class Tipo { function, procedure, trigger, foreign };
    enum class Scelta { modificati, standard, personalizzati };
    struct Script;

    void cancella_foreign_key();
    void crea_foreign_key();
    void cancella_oggetti_modificati();
    void crea_oggetti_modificati();
    void cancella_modificati(Tipo tipo);
    void crea_modificati(Tipo tipo);
    void ricrea_routine(Tipo tipo, Scelta scelta);
    void ricrea_trigger(Scelta scelta);

    std::vector<Script> elenco(Tipo tipo, Scelta scelta) const;
    QString cartella(Tipo tipo, Scelta scelta) const;
    QStringList esistenti(Tipo tipo, const std::vector<Script>& elenco);
    void elimina(const Script& script, const QStringList& esistenti);
    void esegui(const Script& script, const QString& messaggio_errore);

    Schema& schema_;
    Archivio archivio_;
    QString cartella_installazione_;
};

/// Takes the "+" off the changed scripts of a folder, each of which replaces its previous version.
/// One that cannot be renamed stays changed for the next run.
void rinomina_script_modificati(const QString& cartella);

} // namespace zt
