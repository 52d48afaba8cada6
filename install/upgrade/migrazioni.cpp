#include "install/upgrade/migrazioni.h"

#include "install/upgrade/ZZRELEASE.h"
#include "install/upgrade/diritti/account_utente.h"
#include "install/upgrade/diritti/chiamante.h"
#include "install/upgrade/struttura.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"

#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace zt {
namespace {

QString password_iniziale(const QString& cartella_installazione) {
    const io::IniFile zt_cfg(io::join_path(cartella_installazione, "zt.cfg"));
    const QString password = zt_cfg.value("gestione archivi", "password_iniziale");
    return password.isEmpty() ? "ZT" : password;
}

/// A refusal is left for the change of password to report: the account may well exist without our right to make it.
/// A code that the server could confuse gets no account, and the run says so: false.
bool crea_account(Schema& sistema, const QString& utente, const QString& password) {
    if (const QString rifiuto = rifiuto_codice_account(utente); !rifiuto.isEmpty()) {
        sistema.avanzamento().messaggio(rifiuto + ": l'utente non ha un account");
        return false;
    }
    TMyConnection_zt& arc = sistema.connessione();
    const QString account = sql::quote(utente) + "@'%'";
    try {
        arc.send("CREATE USER IF NOT EXISTS " + account + " IDENTIFIED BY " + sql::quote(password));
        assegna_diritti_utente(arc, utente);
        arc.send("FLUSH PRIVILEGES");
    } catch (const sql::ServerError& errore) {
        sistema.avanzamento().rifiuto("CREATE USER " + account, errore);
    }
    return true;
}

/// A right on the suite's databases (`arc` and "arc_..."), held by `account`, of the name `utente`; `oggetto` is what
/// a REVOKE names.
struct DirittoEstraneo {
    QString account;
    QString utente;
    QString oggetto;
};

/// The rights on the suite's databases, or on patterns that take one in, of every account but the server's
/// administrators, the suite's own and the one running: of a database, of its tables and columns, of its routines.
/// A role or PUBLIC has no host.
constexpr const char* lettura_diritti = R"(
select d.user, d.host, concat('`', replace(d.db, '`', '``'), '`.*') oggetto from mysql.db d
where exists (select 1 from information_schema.schemata s where (s.schema_name = 'arc' or s.schema_name like 'arc\_%')
              and s.schema_name like d.db)
union select t.user, t.host, concat('`', replace(t.db, '`', '``'), '`.`', replace(t.table_name, '`', '``'), '`')
from mysql.tables_priv t where t.db = 'arc' or t.db like 'arc\_%'
union select p.user, p.host, concat(p.routine_type, ' `', replace(p.db, '`', '``'), '`.`',
                                    replace(p.routine_name, '`', '``'), '`')
from mysql.procs_priv p where p.db = 'arc' or p.db like 'arc\_%'
order by 1, 2, 3)";

/// The codes of `utn` that name an account at a host other than `host_utente`, with all their accounts: none of them
/// is the user's, since the triggers cannot tell which is calling.
constexpr const char* lettura_piu_account = R"(
select utn.codice, group_concat(concat(quote(u.user), '@', quote(u.host)) order by u.host separator ', ')
from utn join mysql.user u on u.user = utn.codice and octet_length(u.user) = octet_length(utn.codice)
where exists (select 1 from mysql.user altro where altro.user = utn.codice
              and octet_length(altro.user) = octet_length(utn.codice) and altro.host <> :host)
group by utn.codice order by utn.codice)";

/// Of the accounts that hold them, those that are no user's: no row of `utn` has exactly their name, or it is a code
/// that may not name an account, or the account is at a host other than `host_utente`, or its code has accounts at
/// other hosts too (`piu_account`). Those of the server's administrators whose name is no user, who can give
/// themselves any right anyway, of the suite's own account and of the one running the upgrade are none.
std::vector<DirittoEstraneo> diritti_estranei(TMyConnection_zt& arc, const QStringList& piu_account) {
    const QStringList utenti = prima_colonna(arc.select("select codice from utn"));
    const QString in_uso = arc.value("select current_user()").text();
    QSet<QString> amministratori;
    for (const auto& riga : arc.select("select user, host from mysql.user where " + diritti_di_amministratore() +
                                       " or user = 'zt_procedura'"))
        amministratori << riga.field(0).text() + '@' + riga.field(1).text();
    std::vector<DirittoEstraneo> estranei;
    for (const auto& riga : arc.select(lettura_diritti)) {
        const QString utente = riga.field(0).text();
        const QString host = riga.field(1).text();
        const bool di_utente = utenti.contains(utente);
        if ((amministratori.contains(utente + '@' + host) && !di_utente) || in_uso == utente + '@' + host ||
            (di_utente && rifiuto_codice_account(utente).isEmpty() && host == host_utente &&
             !piu_account.contains(utente)))
            continue;
        const QString account = host.isEmpty() && utente == "PUBLIC"
                                    ? utente
                                    : sql::quote(utente) + (host.isEmpty() ? QString() : '@' + sql::quote(host));
        estranei.push_back({account, utente, riga.field(2).text()});
    }
    return estranei;
}

/// The grants of an account, in an order of their own.
QStringList diritti_account(TMyConnection_zt& arc, const QString& account) {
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
}

/// Names the codes with accounts at more than one host, and what the administrator is to do.
void avvisa_piu_account(Schema& sistema, const QStringList& codici, const QStringList& account) {
    if (codici.isEmpty())
        return;
    sistema.avanzamento().messaggio(
        (codici.size() == 1 ? "il codice utente " + codici.front() + " ha più account sul server ("
                            : "i codici utente " + codici.join(", ") + " hanno più account sul server (") +
        account.join("; ") +
        "): un utente è un solo account, all'host '%', e finché ne ha altri nessuno di essi ha diritti sugli archivi "
        "della procedura; occorre eliminare gli altri account (DROP USER), poi assegnare i diritti a quello "
        "dell'utente con arc.P_DIRITTI_UTENTE");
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
        if (!crea_account(sistema, utente, password))
            continue;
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
    QStringList piu_account;
    QStringList account_di_piu;
    std::vector<DirittoEstraneo> estranei;
    try {
        utenti = prima_colonna(arc.select(lettura));
        for (const auto& riga : arc.select(lettura_piu_account, QString(host_utente))) {
            piu_account << riga.field(0).text();
            account_di_piu << riga.field(1).text();
        }
        estranei = diritti_estranei(arc, piu_account);
    } catch (const sql::ServerError& errore) {
        sistema.avanzamento().rifiuto(lettura, errore);
        return;
    }
    // A code that may not name an account is taken for no user, and so is one with accounts at other hosts: their
    // rights go below.
    utenti.removeIf([&](const QString& utente) {
        return !rifiuto_codice_account(utente).isEmpty() || piu_account.contains(utente);
    });

    // Given again to every account, since a table or column of this release must be granted one by one; the run
    // names only those whose rights it changed.
    const auto diritti = [&](const QString& account) { return diritti_account(arc, account); };
    QStringList cambiati;
    bool rifiutato = false;
    for (const QString& utente : utenti) {
        const QString account = sql::quote(utente) + "@'%'";
        const QStringList prima = diritti(account);
        try {
            assegna_diritti_utente(arc, utente);
        } catch (const sql::ServerError& errore) {
            // An account that reads the others' but may not grant, such as one with ALL but no grant option: the
            // procedure refuses it before it takes anything away, and would refuse it for every account.
            sistema.avanzamento().rifiuto("call arc.P_DIRITTI_UTENTE(" + sql::quote(utente) + ')', errore);
            rifiutato = true;
            break;
        }
        if (diritti(account) != prima)
            cambiati << utente;
    }

    // Nor do the rights of an account that is no user stay: one made before its user, or left by a user who went.
    QStringList revocati;
    bool revocato = false;
    if (!rifiutato) {
        for (const DirittoEstraneo& diritto : estranei) {
            const QString istruzione = "REVOKE ALL PRIVILEGES ON " + diritto.oggetto + " FROM " + diritto.account;
            try {
                arc.send(istruzione);
            } catch (const sql::ServerError& errore) {
                sistema.avanzamento().rifiuto(istruzione, errore);
                continue;
            }
            revocato = true;
            // Those of a code with more accounts are named below with the reason.
            if (!revocati.contains(diritto.account) && !piu_account.contains(diritto.utente))
                revocati << diritto.account;
        }
    }
    avvisa_piu_account(sistema, piu_account, account_di_piu);
    if (cambiati.isEmpty() && !revocato)
        return;
    arc.send("FLUSH PRIVILEGES");
    if (!cambiati.isEmpty())
        sistema.avanzamento().messaggio("i diritti degli utenti " + cambiati.join(", ") +
                                        " sono stati riassegnati: leggono e scrivono le righe degli archivi della "
                                        "procedura, tabelle e colonne nuove comprese, e non leggono le password degli "
                                        "utenti e dei programmi");
    if (!revocati.isEmpty())
        sistema.avanzamento().messaggio(
            (revocati.size() == 1
                 ? "l'account " + revocati.front() + " non è un utente della procedura: non ha più"
                 : "gli account " + revocati.join(", ") + " non sono utenti della procedura: non hanno più") +
            " alcun diritto sugli archivi della procedura; per un nuovo utente occorre prima aggiungerlo agli utenti (tabella utn), "
            "poi assegnare i diritti al suo account con arc.P_DIRITTI_UTENTE");
}

} // namespace zt
