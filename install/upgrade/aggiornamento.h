#pragma once

#include "core/versione.h"
#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/oggetti.h"

#include <functional>

namespace zt {

struct OpzioniAggiornamento {
    /// The "exe" folder, with zt.cfg and the standard-data scripts; the script folders are beside it.
    /// The run deletes and renames files there, so never give it the build's own archive tree.
    QString cartella_installazione;
    /// When set, only this company and its history database are upgraded.
    QString ditta;
    /// "latin1" or "utf8" converts every database to that character set; empty converts nothing.
    QString set_caratteri;
    OperazioneOggetti trigger_stored = OperazioneOggetti::cancella_e_ricrea_tutti;
    OperazioneOggetti foreign = OperazioneOggetti::cancella_e_ricrea_tutti;
    /// On a server of the installation's own that gives rights to every account (`diritti/pubblici.h`), takes them
    /// away before the run begins; false refuses such a server and names the statements.
    bool togli_diritti_pubblici = false;
    /// The release to record; empty records none.
    QString versione_procedura = release_corrente;
};

/// Brings the databases of an installation to the current release (docs/upgrade.md).
///
///     Connessioni connessioni(server);
///     Avanzamento silenzio;
///     Aggiornamento(connessioni, {.cartella_installazione = exe}, silenzio).esegui_release();
///
/// Any failure raises and leaves the work done so far in place. Running again completes it.
class Aggiornamento {
public:
    /// The connections must be set up already.
    Aggiornamento(Connessioni& connessioni, OpzioniAggiornamento opzioni, Avanzamento& avanzamento)
        : connessioni_(connessioni), opzioni_(std::move(opzioni)), avanzamento_(avanzamento) {}

    /// One whole run, which ends with the message "operazione terminata" and the connections closed.
    /// From its start until it succeeds, the maintenance marker keeps the users out.
    void esegui_release();

    void aggiorna_database_sistema();
    /// Also empties every work table.
    void aggiorna_database_ordinamento();
    /// For a company's code, or that code followed by "_storico". A database that does not exist is skipped.
    void aggiorna_database_ditta(const QString& codice_ditta);

private:
    void esegui_aggiornamento();
    void pulizia_configurazione() const;
    void aggiorna_archivi();
    void controllo_database_ditte();
    bool connetti_ditta(const QString& codice_ditta);
    /// An account that may not grant, such as one with ALL but no grant option, gives no rights on a company's
    /// database: the run passes over, as for a refusal, and the database stays closed to users until an upgrade by one
    /// that may.
    void concedi_database(const std::function<void()>& concessione, const QString& istruzione);
    void crea_tabelle_animali(Schema& schema);
    void converti_caratteri(Schema& schema) const;
    void esegui_gruppi(Schema& schema, const QString& cartella);
    void esegui_passi(Schema& schema, const QString& percorso);
    void esegui_migrazione(Schema& schema, const passo::Migrazione& migrazione);
    Schema schema_di(TMyConnection_zt& connessione) { return {connessione, connessioni_.arc, avanzamento_}; }

    /// Gives the suite's account every object of the database that another account defines, and notes which.
    void ridefinisci(Schema& schema);

    Connessioni& connessioni_;
    OpzioniAggiornamento opzioni_;
    Avanzamento& avanzamento_;
    /// The databases whose objects were given to the suite's account in this run.
    QStringList ridefiniti_;
};

} // namespace zt
