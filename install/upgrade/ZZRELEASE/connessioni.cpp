#include "install/upgrade/ZZRELEASE/connessioni.h"

#include "core/credenziali.h"
#include "core/zt_cfg.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"

namespace zt {
namespace {

QString valore(const io::IniFile& zt_cfg, const QString& chiave, const QString& se_vuoto = {}) {
    const QString testo = zt_cfg.value("gestione archivi", chiave);
    return testo.isEmpty() ? se_vuoto : testo;
}

} // namespace

Connessioni::Connessioni(const sql::ConnectionSettings& server, const QString& codice_cloud)
    : server_(server), codice_cloud_(codice_cloud) {
    server_.database.clear();
    applica();
}

void Connessioni::imposta_connessioni(const QString& cartella, const Credenziali& credenziali) {
    const io::IniFile zt_cfg = leggi_zt_cfg(cartella);
    server_.host = valore(zt_cfg, "server", "localhost");
    server_.embedded_folder.clear();
    if (server_.host == "embedded") {
        server_.port = porta_predefinita;
        imposta_embedded(cartella);
    } else {
        server_.port = leggi_porta(zt_cfg);
        leggi_tls(zt_cfg, server_);
    }
    if (server_.user.isEmpty())
        server_.user = valore(zt_cfg, "utente_database", utente_database_predefinito());
    if (server_.password.isEmpty())
        server_.password = valore(zt_cfg, "password_database", password_database_predefinita());
    codice_cloud_ = valore(zt_cfg, "codice_cliente_cloud");
    cartella_documenti_ = io::resolve_path(valore(zt_cfg, "cartella_documenti", cartella + "/.."));
    if (!cartella_documenti_.endsWith('/'))
        cartella_documenti_ += '/';
    ultimo_utente_login_ = zt_cfg.value("funzioni varie", "ultimo_utente_login") == "si";

    if (!accetta(credenziali) && !codice_cloud_.isEmpty() && login_cloud && !std::exchange(login_mostrato_, true)) {
        applica();
        accetta(login_cloud());
    }
    applica();
}

void Connessioni::nome_database_ditta(const QString& codice_ditta) {
    punta(arcdit, "arc_" + codice_ditta.toLower());
}

void Connessioni::cambia_password(const QString& password) {
    server_.password = password;
    for (TMyConnection_zt* connessione : {&arc, &arcsor, &arcdit})
        connessione->set_password(password);
}

void Connessioni::imposta_embedded(const QString& cartella) {
    server_.host.clear();
    server_.embedded_folder = io::join_path(cartella, "../database");
}

bool Connessioni::accetta(const Credenziali& credenziali) {
    if (credenziali.utente.isEmpty() || credenziali.password.isEmpty())
        return false;
    server_.user = credenziali.utente;
    server_.password = credenziali.password;
    return true;
}

void Connessioni::applica() {
    const QString suffisso = codice_cloud_.isEmpty() ? QString() : "_" + codice_cloud_;
    punta(arc, "arc" + suffisso);
    punta(arcsor, "arc_ordinamento" + suffisso);
    punta(arcdit, arcdit.database());
}

void Connessioni::punta(TMyConnection_zt& connessione, const QString& database) const {
    sql::ConnectionSettings impostazioni = server_;
    impostazioni.database = database;
    connessione.configure(std::move(impostazioni));
    connessione.imposta_suffisso(codice_cloud_);
    // In strict mode the server refuses the wide settings tables, whose rows never come near their declared size.
    connessione.set_session("innodb_strict_mode", 0);
}

} // namespace zt
