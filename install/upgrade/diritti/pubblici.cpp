#include "install/upgrade/diritti/pubblici.h"

#include "platform/sql/connection.h"
#include "platform/sql/text.h"

#include <algorithm>
#include <array>

namespace zt {
namespace {

/// The server's tables of the rights on a database, a table, a column and a routine.
constexpr std::array tabelle_diritti{"db", "tables_priv", "columns_priv", "procs_priv"};

QStringList testi(sql::Query righe) {
    QStringList valori;
    for (const auto& riga : righe)
        valori << riga.field(0).text();
    return valori;
}

/// The anonymous accounts, as the server names them.
QStringList account_anonimi(sql::Connection& server) {
    QStringList account;
    for (const QString& host : testi(server.select("select host from mysql.user where user = '' order by host")))
        account << "''@" + sql::quote(host);
    return account;
}

/// Where PUBLIC holds rights: the databases, and "*.*" for the whole server. Only MariaDB has PUBLIC, and keeps its
/// rights on the whole server in `mysql.global_priv`.
QStringList oggetti_pubblici(sql::Connection& server) {
    QStringList parti;
    for (const char* tabella : tabelle_diritti)
        parti << QString("select db from mysql.%1 where user = 'PUBLIC'").arg(tabella);
    QStringList oggetti =
        testi(server.select("select distinct db from (" + parti.join(" union all ") + ") d order by 1"));
    if (server.exists("select 1 from information_schema.tables where table_schema = 'mysql' "
                      "and table_name = 'global_priv'") &&
        server.exists("select 1 from mysql.global_priv where user = 'PUBLIC' "
                      "and coalesce(json_value(priv, '$.access'), 0) <> 0"))
        oggetti.prepend("*.*");
    return oggetti;
}

/// The tables that keep rights of an anonymous account that is no longer there, which match any account's name.
QStringList tabelle_orfane(sql::Connection& server) {
    QStringList tabelle;
    for (const char* tabella : tabelle_diritti)
        if (server.exists(QString("select 1 from mysql.%1 where user = '' and host not in "
                                  "(select host from mysql.user where user = '')")
                              .arg(tabella)))
            tabelle << tabella;
    return tabelle;
}

struct Trovati {
    QStringList anonimi, pubblici, orfane;

    QStringList istruzioni() const {
        QStringList elenco;
        for (const QString& account : anonimi)
            elenco << "drop user " + account;
        if (!pubblici.isEmpty())
            elenco << "revoke all privileges, grant option from PUBLIC";
        for (const QString& tabella : orfane)
            elenco << QString("delete from mysql.%1 where user = ''").arg(tabella);
        if (!orfane.isEmpty())
            elenco << "flush privileges";
        return elenco;
    }

    QString descrizione() const {
        QStringList parti;
        if (!anonimi.isEmpty())
            parti << "degli account anonimi (" + anonimi.join(", ") +
                         "), che prenderebbero il posto degli utenti collegati da quelle macchine";
        if (!pubblici.isEmpty()) {
            QStringList dove;
            for (const QString& oggetto : pubblici)
                dove << (oggetto == "*.*" ? QString("l'intero server") : "il database " + oggetto);
            parti << "dei diritti dati a tutti gli account (PUBLIC) su " + dove.join(", ");
        }
        if (!orfane.isEmpty())
            parti << "dei diritti di account anonimi che non esistono più, validi per qualunque account";
        return parti.join("; ");
    }
};

Trovati trova(sql::Connection& server) {
    constexpr std::array negati{1044, 1142, 1143};
    try {
        return {
            .anonimi = account_anonimi(server), .pubblici = oggetti_pubblici(server), .orfane = tabelle_orfane(server)};
    } catch (const sql::ServerError& errore) {
        if (std::find(negati.begin(), negati.end(), errore.number()) == negati.end())
            throw;
        throw Error("l'account " + server.settings().user +
                    " non può leggere i diritti degli account del server (il database mysql), che vanno controllati: "
                    "occorre l'account di un amministratore del server");
    }
}

} // namespace

QStringList istruzioni_diritti_pubblici(sql::Connection& server) {
    return trova(server).istruzioni();
}

QStringList controlla_diritti_pubblici(sql::Connection& server, bool togli, const QString& altrimenti) {
    const Trovati trovati = trova(server);
    QStringList istruzioni = trovati.istruzioni();
    if (istruzioni.isEmpty())
        return {};
    if (!togli)
        throw Error("il server ha " + trovati.descrizione() +
                    ": ogni utente della procedura li avrebbe oltre ai propri. Eseguire come amministratore del "
                    "server\r\r" +
                    istruzioni.join(";\r") + ";\r\r" + altrimenti);
    for (const QString& istruzione : istruzioni)
        server.send(istruzione);
    return istruzioni;
}

} // namespace zt
