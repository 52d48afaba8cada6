#include "install/upgrade/migrazioni.h"

#include "core/credenziali.h"
#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/account_utente.h"
#include "install/upgrade/struttura.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"

namespace zt {
namespace {

QString password_iniziale(const QString& cartella_installazione) {
    const io::IniFile zt_cfg(io::join_path(cartella_installazione, "zt.cfg"));
    const QString password = zt_cfg.value("gestione archivi", "password_iniziale");
    return password.isEmpty() ? "ZT" : password;
}

/// A refusal is left for the change of password to report: the account may well exist without our right to make it.
void crea_account(Schema& sistema, const QString& account, const QString& password) {
    TMyConnection_zt& arc = sistema.connessione();
    try {
        arc.send("CREATE USER IF NOT EXISTS " + account + " IDENTIFIED BY " + sql::quote(password));
        assegna_diritti_utente(arc, account);
        arc.send("FLUSH PRIVILEGES");
    } catch (const sql::ServerError& errore) {
        sistema.avanzamento().rifiuto("CREATE USER " + account, errore);
    }
}

void abilita_supervisore(Schema& sistema, const QString& account, const QString& utente) {
    try {
        assegna_diritti_supervisore(sistema.connessione(), account);
    } catch (const sql::ServerError&) {
        sistema.avanzamento().messaggio("errore assegnazione GRANT OPTION al supervisore " + utente);
        throw;
    }
}

} // namespace

void sposta_impostazioni(Schema& sistema, const QString& tabella, const QString& descrizione) {
    const std::vector<Campo> impostazioni = Struttura::incorporata().campi("impostazioni_" + tabella);
    const QStringList campi_dit = sistema.campi("dit");
    if (!campi_dit.contains(impostazioni.front().nome))
        return;

    sistema.crea_tabella(tabella, descrizione);
    std::vector<Campo> campi{{"codice", "d_stringa_04"}};
    campi.insert(campi.end(), impostazioni.begin(), impostazioni.end());
    sistema.aggiungi_campi(tabella, campi);
    QStringList da_spostare;
    for (const Campo& campo : impostazioni)
        if (campi_dit.contains(campo.nome))
            da_spostare += campo.nome;
    sistema.crea_indice(tabella, {.nome = "codice", .campi = {"codice"}, .unico = true});

    sistema.connessione().send(QString("insert into %1 (codice, %2) select codice, %2 from dit "
                                       "where not exists (select id from %1 where %1.codice = dit.codice)")
                                   .arg(tabella, da_spostare.join(", ")));
    // Backwards, so that the column which says "not moved yet" is the last to go.
    while (!da_spostare.isEmpty())
        sistema.elimina_campo("dit", da_spostare.takeLast());
}

void reimposta_password(Schema& sistema, Connessioni& connessioni, const QString& cartella_installazione) {
    TMyConnection_zt& arc = sistema.connessione();
    if (connessioni.embedded() || !connessioni.codice_cloud().isEmpty() ||
        arc.value("select set_nuova_password from ggg order by id") != "no")
        return;

    sistema.avanzamento().messaggio("ATTENZIONE\r\n\r\nverranno modificate le password di tutti gli utenti\r\n"
                                    "assegnando il valore [password_iniziale] della configurazione zt.cfg\r\n\r\n"
                                    "ogni utente dovrà provvedere a riassegnare il valore desiderato");
    const QString password = password_iniziale(cartella_installazione);
    const QString account_in_uso = arc.value("select current_user()").text();
    for (const auto& utn :
         arc.select("select id, codice, supervisore from utn where codice <> 'VROX' order by codice")) {
        const QString utente = utn["codice"].text();
        const QString account = sql::quote(utente) + "@'%'";
        crea_account(sistema, account, password);
        if (utn["supervisore"].text() == "si")
            abilita_supervisore(sistema, account, utente);
        arc.send("ALTER USER " + account + " IDENTIFIED BY " + sql::quote(password));
        if (account_in_uso == utente + "@%")
            connessioni.cambia_password(password);
        arc.update("utn", utn["id"].integer(), {{"codice_accesso", md5_testo(password)}, {"salta_password", "no"}});
    }
    arc.execute("update ggg set set_nuova_password = 'si'");
}

void restringi_diritti(Schema& sistema, Connessioni& connessioni) {
    TMyConnection_zt& arc = sistema.connessione();
    if (connessioni.embedded() || !connessioni.codice_cloud().isEmpty())
        return;
    // Before, every account had all rights on the whole server; any of these says it still has. Only an
    // administrator may read the accounts of others, and change them.
    constexpr const char* lettura =
        "select utn.codice, utn.supervisore from utn join mysql.user on mysql.user.user = utn.codice "
        "where mysql.user.host = '%' and utn.codice <> 'VROX' and concat(utn.codice, '@%') <> current_user() "
        "and 'Y' in (mysql.user.select_priv, mysql.user.drop_priv, mysql.user.file_priv, mysql.user.super_priv, "
        "mysql.user.shutdown_priv) order by utn.codice";
    std::vector<std::pair<QString, bool>> larghi;
    try {
        for (const auto& utn : arc.select(lettura))
            larghi.emplace_back(utn["codice"].text(), utn["supervisore"].text() == "si");
    } catch (const sql::ServerError& errore) {
        sistema.avanzamento().rifiuto(lettura, errore);
        return;
    }
    if (larghi.empty())
        return;

    QStringList utenti;
    for (const auto& [utente, supervisore] : larghi) {
        const QString account = sql::quote(utente) + "@'%'";
        // The new rights come first and only the server-wide ones go, so that a link lost halfway never leaves
        // the account unable to work (at worst without PROCESS, which only shows the other users connected).
        assegna_diritti_utente(arc, account);
        arc.send("REVOKE ALL PRIVILEGES ON *.* FROM " + account);
        arc.send("REVOKE GRANT OPTION ON *.* FROM " + account);
        assegna_diritti(arc, account, supervisore);
        utenti << utente;
    }
    arc.send("FLUSH PRIVILEGES");
    sistema.avanzamento().messaggio("i diritti degli utenti " + utenti.join(", ") +
                                    " sono ora limitati agli archivi della procedura");
}

} // namespace zt
