#include "install/upgrade/migrazioni.h"

#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/account_utente.h"
#include "install/upgrade/struttura.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"

#include <QRegularExpression>

namespace zt {
namespace {

QString password_iniziale(const QString& cartella_installazione) {
    const io::IniFile zt_cfg(io::join_path(cartella_installazione, "zt.cfg"));
    const QString password = zt_cfg.value("gestione archivi", "password_iniziale");
    return password.isEmpty() ? "ZT" : password;
}

/// A refusal is left for the change of password to report: the account may well exist without our right to make it.
void crea_account(Schema& sistema, const QString& utente, const QString& password) {
    TMyConnection_zt& arc = sistema.connessione();
    const QString account = sql::quote(utente) + "@'%'";
    try {
        arc.send("CREATE USER IF NOT EXISTS " + account + " IDENTIFIED BY " + sql::quote(password));
        assegna_diritti_utente(arc, utente);
        arc.send("FLUSH PRIVILEGES");
    } catch (const sql::ServerError& errore) {
        sistema.avanzamento().rifiuto("CREATE USER " + account, errore);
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
    for (const auto& utn : arc.select("select id, codice from utn where codice <> 'VROX' order by codice")) {
        const QString utente = utn["codice"].text();
        const QString account = sql::quote(utente) + "@'%'";
        crea_account(sistema, utente, password);
        arc.send("ALTER USER " + account + " IDENTIFIED BY " + sql::quote(password));
        if (account_in_uso == utente + "@%")
            connessioni.cambia_password(password);
        // The server checks the password: the row keeps no hash of it.
        arc.update("utn", utn["id"].integer(), {{"salta_password", "no"}});
    }
    arc.execute("update ggg set set_nuova_password = 'si'");
}

void restringi_diritti(Schema& sistema, Connessioni& connessioni) {
    TMyConnection_zt& arc = sistema.connessione();
    if (connessioni.embedded() || !connessioni.codice_cloud().isEmpty())
        return;
    // The first releases gave every account all rights on the whole server, later ones rights of their own on the
    // suite's databases (structure, routines, PROCESS, a supervisor's CREATE USER, every column of `arc`); now an
    // account has only those of the rows, and reads no password. Only an administrator may read the accounts of
    // others, and change them.
    const QString lettura = "select utn.codice from utn join mysql.user on mysql.user.user = utn.codice "
                            "where mysql.user.host = '%' and utn.codice <> 'VROX' and "
                            "concat(utn.codice, '@%') <> current_user() order by utn.codice";
    QStringList utenti;
    try {
        utenti = prima_colonna(arc.select(lettura));
    } catch (const sql::ServerError& errore) {
        sistema.avanzamento().rifiuto(lettura, errore);
        return;
    }

    // Given again to every account, since a table or column of this release must be granted one by one; the run
    // names only those whose rights it changed.
    const auto diritti = [&](const QString& account) {
        // The server lists the columns of a grant in no fixed order.
        static const QRegularExpression colonne(R"(^(GRANT SELECT \()([^)]*)(\).*)$)");
        QStringList righe;
        for (const QString& riga : prima_colonna(arc.select("show grants for " + account))) {
            const QRegularExpressionMatch trovate = colonne.match(riga);
            if (!trovate.hasMatch()) {
                righe << riga;
                continue;
            }
            QStringList elenco = trovate.captured(2).split(", ");
            elenco.sort();
            righe << trovate.captured(1) + elenco.join(", ") + trovate.captured(3);
        }
        righe.sort();
        return righe;
    };
    QStringList cambiati;
    for (const QString& utente : utenti) {
        const QString account = sql::quote(utente) + "@'%'";
        const QStringList prima = diritti(account);
        try {
            assegna_diritti_utente(arc, utente);
        } catch (const sql::ServerError& errore) {
            // An account that reads the others' but may not grant, such as one with ALL but no grant option: the
            // procedure refuses it before it takes anything away, and would refuse it for every account.
            sistema.avanzamento().rifiuto("call arc.P_DIRITTI_UTENTE(" + sql::quote(utente) + ')', errore);
            break;
        }
        if (diritti(account) != prima)
            cambiati << utente;
    }
    if (cambiati.isEmpty())
        return;
    arc.send("FLUSH PRIVILEGES");
    sistema.avanzamento().messaggio("i diritti degli utenti " + cambiati.join(", ") +
                                    " sono stati riassegnati: leggono e scrivono le righe degli archivi della "
                                    "procedura, tabelle e colonne nuove comprese, e non leggono le password degli "
                                    "utenti e dei programmi");
}

} // namespace zt
