#include "install/upgrade/aggiornamento.h"

#include "install/upgrade/dati_standard.h"
#include "install/upgrade/diritti/account_utente.h"
#include "install/upgrade/diritti/ordinamento.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/diritti/pubblici.h"
#include "install/upgrade/diritti/ridefinizione.h"
#include "install/upgrade/diritti/segreti.h"
#include "install/upgrade/diritti/supervisore.h"
#include "install/upgrade/diritti/viste.h"
#include "install/upgrade/migrazioni.h"
#include "install/upgrade/release_personalizzata.h"
#include "install/upgrade/struttura.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"

#include <QFileInfo>

namespace zt {
namespace {

template <class... Casi>
struct Secondo : Casi... {
    using Casi::operator()...;
};
template <class... Casi>
Secondo(Casi...) -> Secondo<Casi...>;

void scrivi_ggg(TMyConnection_zt& arc, const sql::Values& valori) {
    Variant id = arc.value("select id from ggg where codice = 'G'");
    if (id.is_null())
        id = arc.insert("ggg", {{"codice", "G"}});
    arc.update("ggg", id, valori);
}

void azzera_archivio_ordinamento(Schema& schema) {
    for (const QString& tabella : schema.tabelle()) {
        schema.avanzamento().archivio("arc_ordinamento  -  azzeramento autoincrement tabella " + tabella);
        schema.connessione().send("delete from " + sql::quote_name(tabella));
        schema.connessione().send("alter table " + sql::quote_name(tabella) + " auto_increment = 0");
    }
}

/// For the work tables that no step names, such as an installation's own.
void allarga_numeri_documento(Schema& schema) {
    for (const QString& tabella : prima_colonna(schema.connessione().select(
             "select table_name from information_schema.columns "
             "where table_schema = :database and column_name = 'numero_documento' and data_type = 'int'",
             schema.database())))
        schema.connessione().send("alter table " + sql::quote_name(tabella) +
                                  " change column numero_documento numero_documento decimal(15, 0)");
}

} // namespace

void Aggiornamento::esegui_release() {
    if (definisce_la_procedura(connessioni_.arc)) {
        const QStringList tolti = controlla_diritti_pubblici(
            connessioni_.arc, opzioni_.togli_diritti_pubblici,
            "e ripetere l'aggiornamento, o ripeterlo rispondendo sì quando chiede di toglierli");
        if (!tolti.isEmpty())
            avanzamento_.messaggio("tolti dal server i diritti dati a tutti gli account: " + tolti.join("; "));
    }
    scrivi_ggg(connessioni_.arc, {{"utn_codice_manutenzione", "TABRIVO"}});
    esegui_aggiornamento();

    sql::Values fine{{"utn_codice_manutenzione", ""}};
    if (!opzioni_.versione_procedura.isEmpty())
        fine.emplace_back("versione", opzioni_.versione_procedura.left(5));
    scrivi_ggg(connessioni_.arc, fine);
    connessioni_.arc.disconnect();
    if (!ridefiniti_.isEmpty())
        avanzamento_.messaggio(QString("routine, trigger e viste dei database ") + ridefiniti_.join(", ") +
                               " sono ora definiti dall'account " + account_procedura +
                               ", che non può collegarsi e opera solo sugli archivi della procedura");
    avanzamento_.concluso();
    avanzamento_.messaggio("operazione terminata");
}

void Aggiornamento::esegui_aggiornamento() {
    pulizia_configurazione();
    aggiorna_archivi();
    Schema sistema = schema_di(connessioni_.arc);
    carica_dati_standard(sistema, opzioni_.cartella_installazione);
}

void Aggiornamento::pulizia_configurazione() const {
    io::IniFile zt_cfg(io::join_path(opzioni_.cartella_installazione, "zt.cfg"));
    zt_cfg.remove("gestione archivi", "engine_mysql");
    zt_cfg.remove("sistema operativo", "linux");
    zt_cfg.remove("personalizzazione procedura", "sito_wiki");
    zt_cfg.remove("funzioni varie", "utente_manutenzione");
    zt_cfg.set("funzioni varie", "smtp_controllo_accessi", "");
    zt_cfg.save();
}

void Aggiornamento::aggiorna_archivi() {
    if (opzioni_.ditta.isEmpty()) {
        controllo_database_ditte();
        aggiorna_database_sistema();
        aggiorna_database_ordinamento();
    }
    for (const QString& codice : prima_colonna(connessioni_.arc.select(
             "select codice from dit where :ditta = '' or codice = :ditta order by codice", opzioni_.ditta))) {
        aggiorna_database_ditta(codice);
        aggiorna_database_ditta(codice + "_storico");
    }

    avanzamento_.archivio(" -  aggiornamento file nuovi elementi ");
    for (const QString cartella :
         {"foreign_arcdit_mysql", "trigger_arcdit_mysql", "function_arcdit_mysql", "stored_procedure_arcdit_mysql"})
        rinomina_script_modificati(io::join_path(opzioni_.cartella_installazione, "../" + cartella));
}

void Aggiornamento::controllo_database_ditte() {
    const QStringList ditte =
        prima_colonna(connessioni_.arc.select("select codice from dit where lower(concat('arc_', dit.codice)) not in "
                                              "(select schema_name from information_schema.schemata) order by codice"));
    if (ditte.isEmpty())
        return;
    const QString inizio = ditte.size() == 1 ? "Attenzione! è presente in archivio la ditta "
                                             : "Attenzione! sono presenti in archivio le ditte ";
    avanzamento_.avviso(inizio + ditte.join(", ") + " di cui manca il database.");
}

void Aggiornamento::aggiorna_database_sistema() {
    avanzamento_.archivio("connessione database di sistema " + connessioni_.arc.database());
    connessioni_.arc.connect();
    Schema schema = schema_di(connessioni_.arc);
    if (definisce_la_procedura(connessioni_.arc)) {
        try {
            if (crea_account_procedura(connessioni_.arc))
                avanzamento_.messaggio(QString("creato l'account ") + account_procedura +
                                       ", che definisce routine e trigger della procedura");
        } catch (const sql::ServerError&) {
            avanzamento_.messaggio(QString("l'account che esegue l'aggiornamento non può creare l'account ") +
                                   account_procedura +
                                   ": occorre l'account di un amministratore del server, con i diritti CREATE USER "
                                   "e SET USER (o SUPER)");
            throw;
        }
    }
    Oggetti oggetti(schema, Oggetti::Archivio::sistema, opzioni_.cartella_installazione);
    oggetti.cancella(opzioni_.trigger_stored, opzioni_.foreign);
    // The reset of the passwords among the steps gives the accounts their rights through these routines.
    crea_routine_utenti(connessioni_.arc);
    converti_caratteri(schema);
    esegui_gruppi(schema, "sistema");
    release_personalizzata(schema);
    oggetti.crea(opzioni_.trigger_stored, opzioni_.foreign);
    custodisci_segreti(schema);
    crea_vista_utente(connessioni_.arc);
    ridefinisci(schema);
    restringi_diritti(schema, connessioni_);
}

void Aggiornamento::aggiorna_database_ordinamento() {
    avanzamento_.archivio("connessione database ordinamento " + connessioni_.arcsor.database());
    connessioni_.arcsor.connect();
    Schema schema = schema_di(connessioni_.arcsor);
    azzera_archivio_ordinamento(schema);
    converti_caratteri(schema);
    esegui_gruppi(schema, "ordinamento");
    allarga_numeri_documento(schema);
    release_personalizzata(schema);
    crea_trigger_ordinamento(schema);
    crea_viste_ordinamento(schema);
    ridefinisci(schema);
    connessioni_.arcsor.disconnect();
}

void Aggiornamento::aggiorna_database_ditta(const QString& codice_ditta) {
    if (!connetti_ditta(codice_ditta))
        return;
    concedi_database(
        [&] {
            if (definisce_la_procedura(connessioni_.arcdit))
                concedi_database_procedura(connessioni_.arcdit, connessioni_.arcdit.database());
        },
        QString("GRANT ... ON ") + connessioni_.arcdit.database() + ".* TO " + account_procedura);
    // The steps that write a company's own rows find its code here; a history twin and the model have none.
    const bool ditta = codice_ditta != "standard" && !codice_ditta.contains("_storico");
    connessioni_.arcdit.set_session("@dit_codice", ditta ? codice_ditta : QString());
    Schema schema = schema_di(connessioni_.arcdit);
    Oggetti oggetti(schema, Oggetti::Archivio::ditta, opzioni_.cartella_installazione);
    oggetti.cancella(opzioni_.trigger_stored, opzioni_.foreign);
    if (schema.database() == "arc_aaaa") {
        crea_tabelle_animali(schema);
    } else {
        converti_caratteri(schema);
        esegui_gruppi(schema, "ditta");
        release_personalizzata(schema);
        if (ditta) {
            oggetti.crea(opzioni_.trigger_stored, opzioni_.foreign);
        } else {
            if (opzioni_.trigger_stored == OperazioneOggetti::aggiornamento)
                oggetti.rinnova_trigger_di_controllo();
            crea_trigger_supervisore(schema); // the history twin's and the model's rights, and no other trigger
        }
        custodisci_segreti(schema);
    }
    ridefinisci(schema);
    // Last, so that a company's new database is open to users only once its triggers and routines are there.
    concedi_database([&] { apri_database_utenti(connessioni_.arcdit, schema.database()); },
                     "GRANT ... ON " + schema.database() + ".* TO <utenti>");
    connessioni_.arcdit.disconnect();
}

void Aggiornamento::concedi_database(const std::function<void()>& concessione, const QString& istruzione) {
    try {
        concessione();
    } catch (const sql::ServerError& errore) {
        avanzamento_.rifiuto(istruzione, errore);
    }
}

bool Aggiornamento::connetti_ditta(const QString& codice_ditta) {
    TMyConnection_zt& arcdit = connessioni_.arcdit;
    if (arcdit.connected())
        avanzamento_.messaggio("ditta [" + arcdit.database() + "] già connessa");
    connessioni_.nome_database_ditta(codice_ditta);
    avanzamento_.archivio("connessione database ditta " + arcdit.database());
    try {
        arcdit.connect();
        return true;
    } catch (const sql::ServerError& errore) {
        if (errore.number() != sql::ServerError::unknown_database)
            throw;
        return false;
    }
}

void Aggiornamento::crea_tabelle_animali(Schema& schema) {
    Oggetti oggetti(schema, Oggetti::Archivio::allevamento, opzioni_.cartella_installazione);
    oggetti.cancella_trigger_routine();
    esegui_passi(schema, "allevamento/tabelle.txt");
    oggetti.ricrea_oggetti_database();
}

void Aggiornamento::ridefinisci(Schema& schema) {
    if (ridefinisci_oggetti(schema) > 0 && !ridefiniti_.contains(schema.database()))
        ridefiniti_ << schema.database();
}

void Aggiornamento::converti_caratteri(Schema& schema) const {
    if (!opzioni_.set_caratteri.isEmpty())
        schema.converti_caratteri(opzioni_.set_caratteri);
}

void Aggiornamento::esegui_gruppi(Schema& schema, const QString& cartella) {
    for (const QString& percorso : Struttura::incorporata().file(cartella)) {
        avanzamento_.gruppo("archivio in aggiornamento (" + QFileInfo(percorso).completeBaseName() + ')');
        esegui_passi(schema, percorso);
    }
}

void Aggiornamento::esegui_passi(Schema& schema, const QString& percorso) {
    const Secondo esegui{
        [&](const passo::CreaTabella& p) { schema.crea_tabella(p.tabella, p.descrizione); },
        [&](const passo::EliminaTabella& p) { schema.elimina_tabella(p.tabella); },
        [&](const passo::AggiungiCampo& p) { schema.aggiungi_campo(p.tabella, p.campo); },
        [&](const passo::EliminaCampo& p) { schema.elimina_campo(p.tabella, p.campo); },
        [&](const passo::ModificaCampo& p) { schema.modifica_campo(p.tabella, p.campo, p.dominio); },
        [&](const passo::AssegnaDefault& p) { schema.assegna_default_campo(p.tabella, p.campo, p.valore); },
        [&](const passo::CreaIndice& p) { schema.crea_indice(p.tabella, p.indice); },
        [&](const passo::EliminaIndice& p) { schema.elimina_indice(p.tabella, p.nome); },
        [&](const passo::Migrazione& p) { esegui_migrazione(schema, p); },
        [&](const passo::Sql& p) {
            if (p.tentativo)
                schema.tenta(p.testo);
            else
                schema.connessione().send(p.testo);
        },
    };
    const Passi passi = Struttura::incorporata().passi(percorso);
    for (auto corrente = passi.begin(); corrente != passi.end();) {
        const auto* aggiunta = std::get_if<passo::AggiungiCampo>(&*corrente);
        if (!aggiunta) {
            std::visit(esegui, *corrente++);
            continue;
        }
        // The columns that follow one another in a table go in one statement, since each statement rewrites the table.
        const auto seguente = std::find_if(corrente, passi.end(), [&](const Passo& altro) {
            const auto* altra = std::get_if<passo::AggiungiCampo>(&altro);
            return !altra || altra->tabella != aggiunta->tabella;
        });
        std::vector<Campo> campi;
        for (; corrente != seguente; ++corrente)
            campi.push_back(std::get<passo::AggiungiCampo>(*corrente).campo);
        schema.aggiungi_campi(aggiunta->tabella, campi);
    }
}

void Aggiornamento::esegui_migrazione(Schema& schema, const passo::Migrazione& migrazione) {
    if (migrazione.nome == "sposta_impostazioni")
        sposta_impostazioni(schema, migrazione.argomenti.value(0), migrazione.argomenti.value(1));
    else if (migrazione.nome == "carica_traduzioni_b2b")
        carica_traduzioni_b2b(schema);
    else if (migrazione.nome == "reimposta_password")
        reimposta_password(schema, connessioni_, opzioni_.cartella_installazione);
    else
        throw Error("migrazione sconosciuta: " + migrazione.nome);
}

} // namespace zt
