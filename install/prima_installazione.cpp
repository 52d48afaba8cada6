#include "install/prima_installazione.h"

#include "core/configurazione.h"
#include "core/versione.h"
#include "install/ZZDUPLICA_DITTA.h"
#include "install/upgrade/aggiornamento.h"
#include "install/upgrade/avanzamento.h"
#include "install/upgrade/diritti/account_utente.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/diritti/pubblici.h"
#include "install/upgrade/ditta_demo.h"
#include "install/upgrade/nuova_ditta.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"
#include "platform/io/zip.h"
#include "platform/sql/embedded.h"

#include <QTemporaryDir>

#include <cstdio>

namespace zt {
namespace {

const QStringList database_iniziali{"arc", "arc_ordinamento", database_lavoro_utente, "arc_demo", "arc_casa"};
constexpr const char* account_demo = "'DEMO'@'%'";

/// The suite's account as the run found it, before it made anything: an earlier installation's, which a server
/// keeps when its databases are dropped by hand, or one made by its administrator. What the run finds there stays,
/// with the rights and the lock it had; what the run makes goes when it fails.
struct account_trovato {
    bool esiste = false;
    bool bloccato = false;
    QStringList diritti;
};

account_trovato leggi_account_procedura(TMyConnection_zt& server) {
    if (!server.exists("select 1 from mysql.user where concat(quote(user), '@', quote(host)) = :account",
                       QString(account_procedura)))
        return {};
    const QString creazione = server.select(QString("show create user ") + account_procedura).field(0).text();
    return {.esiste = true,
            .bloccato = creazione.contains(" ACCOUNT LOCK", Qt::CaseInsensitive),
            .diritti = prima_colonna(server.select(QString("show grants for ") + account_procedura))};
}

account_trovato controlla_server_libero(const prima_installazione& richiesta, Avanzamento& avanzamento) {
    if (richiesta.password_utente.isEmpty())
        throw Error("su un server condiviso l'utente DEMO deve avere una password");
    TMyConnection_zt server(*richiesta.server);
    for (const QString& database : database_iniziali)
        if (server.exists("select 1 from information_schema.schemata where schema_name = :nome", database))
            throw Error("il server contiene già il database " + database + ": per aggiornarlo utilizzare setup");
    if (server.exists("select 1 from mysql.user where user = 'DEMO'"))
        throw Error("il server ha già un utente DEMO");
    // The server matches the most specific host first: an anonymous account of a host would take the place of
    // DEMO@'%' for every connection from there, and refuse its password. What PUBLIC holds every user would hold.
    const QStringList tolti = controlla_diritti_pubblici(
        server, richiesta.togli_diritti_pubblici,
        "e ripetere l'installazione, o ripeterla con l'opzione --togli-diritti-pubblici, che lo fa prima di iniziare");
    if (!tolti.isEmpty())
        avanzamento.avviso("tolti dal server i diritti dati a tutti gli account: " + tolti.join("; "));
    return leggi_account_procedura(server);
}

/// The administrator's settings, which require TLS when the server offers it.
sql::ConnectionSettings con_tls_se_offerto(sql::ConnectionSettings server) {
    if (!server.tls_required &&
        !TMyConnection_zt(server).select("show session status like 'Ssl_cipher'")["value"].text().isEmpty())
        server.tls_required = true;
    return server;
}

/// DEMO is the run's own, since a server that has one is refused.
void ripulisci_server(const sql::ConnectionSettings& impostazioni, const account_trovato& procedura) {
    TMyConnection_zt server(impostazioni);
    for (const QString& database : database_iniziali)
        server.send("drop database if exists " + database);
    server.send(QString("drop user if exists ") + account_demo);
    if (!procedura.esiste) {
        server.send(QString("drop user if exists ") + account_procedura);
        return;
    }
    server.send(QString("revoke all privileges, grant option from ") + account_procedura);
    for (const QString& diritto : procedura.diritti)
        server.send(diritto);
    server.send(QString("alter user ") + account_procedura +
                (procedura.bloccato ? " account lock" : " account unlock"));
}

void scrivi_file(const prima_installazione& richiesta, const QDir& bozza) {
    io::ZipArchive::from_memory(richiesta.archivio).extract_to(bozza.path());
    TDUPLICA_DITTA::crea_cartella_documenti(bozza.filePath("exe"), "demo");
    scrivi_registro(bozza.filePath("registro.zt"), {release_corrente, richiesta.cartella});
    io::IniFile zt_cfg(bozza.filePath("exe/zt.cfg"));
    zt_cfg.set(sezione_archivi, "server", richiesta.server ? richiesta.server->host : "embedded");
    if (richiesta.server) {
        zt_cfg.set(sezione_archivi, "server_porta", QString::number(richiesta.server->port));
        zt_cfg.set(sezione_archivi, "tls_obbligatorio", richiesta.server->tls_required ? "si" : "no");
        if (richiesta.server->tls_required && !richiesta.server->tls_authority.isEmpty())
            zt_cfg.set(sezione_archivi, "tls_certificato_ca",
                       QFileInfo(richiesta.server->tls_authority).absoluteFilePath());
    }
    zt_cfg.set(sezione_funzioni_varie, "ultimo_utente_login", "si");
    zt_cfg.set(sezione_funzioni_varie, "ultimo_utente", "DEMO");
    zt_cfg.save();
}

/// The files of a folder and of its subfolders, into the same places under `destinazione`.
void copia_cartella(const QString& sorgente, const QString& destinazione) {
    io::make_folder(destinazione);
    for (const QString& file : io::list_files(sorgente))
        io::copy_file(file, io::join_path(destinazione, QFileInfo(file).fileName()));
    for (const QString& cartella : QDir(sorgente).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        copia_cartella(io::join_path(sorgente, cartella), io::join_path(destinazione, cartella));
}

void crea_archivi(const prima_installazione& richiesta, const sql::ConnectionSettings& server, const QDir& bozza,
                  Avanzamento& avanzamento) {
    Connessioni connessioni(server);
    if (richiesta.osserva)
        richiesta.osserva(connessioni);
    crea_database_demo(connessioni, avanzamento);
    Aggiornamento(connessioni, {.cartella_installazione = bozza.filePath("exe")}, avanzamento).esegui_release();

    const QTemporaryDir demo;
    io::ZipArchive::from_memory(richiesta.demo).extract_to(demo.path());
    carica_ditta_demo(connessioni, demo.path(), DatiDemo::impianto);
    carica_ditta_demo(connessioni, demo.path(), DatiDemo::esempi);
    connessioni.nome_database_ditta("DEMO");
    crea_database_ditta(connessioni, ditta_collegata_demo, bozza.filePath("exe"), avanzamento);
    carica_ditta_demo(connessioni, demo.path(), DatiDemo::collegata);
    copia_cartella(demo.filePath("documenti"), bozza.filePath("documenti_demo"));
    // The exchange folder of the demo's cash register, which its shop settings name.
    io::make_folder(bozza.filePath("documenti_demo/scontrini"));

    if (richiesta.server) {
        TMyConnection_zt& arc = connessioni.arc;
        // The server checks the password: the row keeps no hash of it.
        arc.execute("update utn set salta_password = 'no' where codice = 'DEMO'");
        arc.execute(QString("create user ") + account_demo + " identified by :password", richiesta.password_utente);
        assegna_diritti_utente(arc, "DEMO");
    }
}

} // namespace

void installa(const prima_installazione& chiesta, Avanzamento& avanzamento) {
    prima_installazione richiesta = chiesta;
    if (richiesta.server && richiesta.tls_se_offerto)
        richiesta.server = con_tls_se_offerto(*richiesta.server);
    const QFileInfo cartella(richiesta.cartella);
    if (cartella.exists() && !QDir(richiesta.cartella).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        throw Error("la cartella " + richiesta.cartella +
                    " non è vuota: per aggiornare un'installazione utilizzare setup");
    const account_trovato procedura =
        richiesta.server ? controlla_server_libero(richiesta, avanzamento) : account_trovato{};

    // Everything is made beside the folder and takes its name only when complete.
    io::make_folder(cartella.absolutePath());
    const QTemporaryDir bozza(cartella.absoluteFilePath() + ".XXXXXX");
    if (!bozza.isValid())
        throw Error("non è possibile scrivere nella cartella " + cartella.absolutePath());
    const sql::ConnectionSettings embedded{.user = utente_database_predefinito(),
                                           .embedded_folder = bozza.filePath("database")};
    try {
        const auto arresto = qScopeGuard(sql::embedded::stop);
        scrivi_file(richiesta, bozza.path());
        if (!richiesta.server)
            sql::embedded::create_folder(embedded.embedded_folder);
        crea_archivi(richiesta, richiesta.server.value_or(embedded), bozza.path(), avanzamento);
        sql::embedded::stop();
        if (std::rename(qUtf8Printable(bozza.path()), qUtf8Printable(richiesta.cartella)) != 0)
            throw Error("non è possibile creare la cartella " + richiesta.cartella);
    } catch (...) {
        if (richiesta.server)
            ripulisci_server(*richiesta.server, procedura);
        throw;
    }
}

} // namespace zt
