#include "install/upgrade/diritti/account_utente.h"

#include "core/database.h"
#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/blocchi.h"
#include "install/upgrade/diritti/chiamante.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/diritti/rimozione.h"
#include "install/upgrade/diritti/segreti.h"
#include "install/upgrade/diritti/viste.h"

#include <QRegularExpression>
#include <QStringList>

namespace zt {
namespace {

/// The quotes besides ' " and `, which a reader could take for them.
constexpr const char* virgolette = "‘’‚‛“”„‟«»‹›";

QString regola_codice_account() {
    return QString("non può essere il nome di un account del server: deve avere da 1 a %1 caratteri, senza spazi, "
                   "caratteri di controllo, apici, virgolette, barre rovesciate né '@'")
        .arg(lunghezza_codice_utente);
}

constexpr const char* utente_mancante =
    "il codice %1 non è un utente della procedura: occorre prima aggiungere l'utente "
    "(tabella utn), poi assegnare i diritti al suo account";

constexpr const char* altri_host =
    "il codice utente %1 ha altri account sul server oltre a quello all'host '%': %2; un utente è un solo account, "
    "e con più account nessuno di essi ha diritti sugli archivi della procedura: eliminare gli altri (DROP USER), poi "
    "assegnare di nuovo i diritti";

/// A SQL expression of the exact name, in a grant, of the database that `database` (SQL) names (`database_esatto`).
QString nome_esatto_sql(const QString& database) {
    return QString("concat('`', replace(replace(replace(replace(%1, char(92), concat(char(92), char(92))), '_', "
                   "concat(char(92), '_')), '%', concat(char(92), '%')), '`', '``'), '`')")
        .arg(database);
}

/// The text as the arguments of a SQL `concat`, with each "%N" of it the N-th of `valori` (SQL expressions).
QString testo_sql(QString testo, const QStringList& valori) {
    testo.replace('\'', "''");
    for (qsizetype i = 0; i < valori.size(); ++i)
        testo.replace('%' + QString::number(i + 1), "', " + valori[i] + ", '");
    return "concat('" + testo + "')";
}

QString elenco_sql(const QStringList& nomi) {
    QStringList quotati;
    for (const QString& nome : nomi)
        quotati << sql::quote(nome);
    return quotati.join(", ");
}

/// The tables of `arc` that a user's account may not name at all, since a right on any of their columns would let
/// HANDLER read their whole rows: those of `tabelle_riservate`, read and written through their views, and the store
/// of the passwords.
QStringList tabelle_senza_diritti() {
    QStringList tabelle{tabella_segreti, tabella_tentativi};
    for (const TabellaRiservata& tabella : tabelle_riservate)
        tabelle << tabella.tabella;
    return tabelle;
}

/// The views that insert and delete the rows of `tabelle_riservate` by `id`, of which an account reads `id` alone.
QStringList viste_scrittura() {
    QStringList viste;
    for (const TabellaRiservata& tabella : tabelle_riservate)
        viste << tabella.tabella + QString(suffisso_scrittura_riservata);
    return viste;
}

/// One grant for each table and view of `arc`: rows on every table but those of `tabelle_senza_diritti`, SELECT alone
/// on a view but INSERT, DELETE and SELECT of `id` on those of `viste_scrittura`, and no other right on some columns
/// alone: HANDLER reads no view. Then rows and routines of
/// `database_lavoro_utente` and of each company's database and history that is complete (`database_completo`), each
/// by its exact name: a grant on a pattern would open a copy that an administrator makes, or a database of another
/// program, and the server matches a database grant by the first pattern that fits. The account's connections are
/// limited (`connessioni_utente`).
QString procedura_diritti() {
    return QString(R"(create procedure P_DIRITTI_UTENTE(in p_codice varchar(80))
  sql security invoker
  modifies sql data
begin
  declare v_fine int default 0;
  declare v_tabella varchar(64);
  declare v_vista int;
  declare v_database varchar(64);
  declare v_account varchar(200);
  declare v_altri text;
  declare v_limite bigint;
  declare v_messaggio varchar(1024);
  declare c_tabelle cursor for
    select t.table_name, t.table_type = 'VIEW' from information_schema.tables t
    where t.table_schema = 'arc' and t.table_name not in (%1) order by t.table_name;
  declare c_ditte cursor for
    select d.schema_name from (%7) d where %8 order by 1;
  declare continue handler for not found set v_fine = 1;

  if p_codice is null or p_codice = '' or char_length(p_codice) > %3 or p_codice regexp '[@''"`%4]'
      or p_codice regexp '(*UCP)[\\s\\p{C}\\p{Z}]' or locate(char(92), p_codice) > 0 then
    set v_messaggio = %5;
    signal sqlstate '80000' set message_text = v_messaggio;
  end if;
  if not exists (select 1 from arc.utn where utn.codice = p_codice
                 and octet_length(utn.codice) = octet_length(p_codice)) then
    set v_messaggio = %6;
    signal sqlstate '80000' set message_text = v_messaggio;
  end if;
  select group_concat(concat(quote(u.user), '@', quote(u.host)) order by u.host separator ', ') into v_altri
    from mysql.user u where u.user = p_codice and octet_length(u.user) = octet_length(p_codice) and u.host <> '%9';
  if v_altri is not null then
    set v_messaggio = %10;
    signal sqlstate '80000' set message_text = v_messaggio;
  end if;
  -- A limit that an administrator gave the account stays.
  select max(u.max_user_connections) into v_limite from mysql.user u where u.user = p_codice and u.host = '%9';

  set v_account = concat(quote(p_codice), '@''%9''');
  -- First a grant that the account is to hold anyway: a caller who may not grant is refused before anything goes.
  execute immediate concat('GRANT EXECUTE ON `arc`.* TO ', v_account, ' WITH MAX_USER_CONNECTIONS ',
                           if(v_limite > 0, v_limite, %11));
  execute immediate concat('REVOKE ALL PRIVILEGES, GRANT OPTION FROM ', v_account);
  execute immediate concat('GRANT EXECUTE ON `arc`.* TO ', v_account);
  -- The work tables are reached through the views of the caller's own rows alone, in a database of their own. The
  -- programs' links name the work database until the login moves them there: SHOW VIEW lets them connect to it, and
  -- reads nothing of a database that holds no view.
  execute immediate concat('GRANT SELECT, INSERT, UPDATE, DELETE ON %12.* TO ', v_account);
  execute immediate concat('GRANT SHOW VIEW ON %14.* TO ', v_account);
  open c_tabelle;
  tabelle: loop
    fetch c_tabelle into v_tabella, v_vista;
    if v_fine then
      leave tabelle;
    end if;
    execute immediate concat('GRANT ', if(not v_vista, 'SELECT, INSERT, UPDATE, DELETE',
      if(v_tabella in (%2), 'SELECT (`id`), INSERT, DELETE', 'SELECT')),
      ' ON `arc`.`', replace(v_tabella, '`', '``'), '` TO ', v_account);
  end loop;
  close c_tabelle;
  set v_fine = 0;
  open c_ditte;
  ditte: loop
    fetch c_ditte into v_database;
    if v_fine then
      leave ditte;
    end if;
    execute immediate concat('GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON ', %13, '.* TO ', v_account);
  end loop;
  close c_ditte;
end)")
        .arg(elenco_sql(tabelle_senza_diritti()), elenco_sql(viste_scrittura()))
        .arg(lunghezza_codice_utente)
        .arg(virgolette,
             "concat('il codice utente ', coalesce(p_codice, 'NULL'), ' " +
                 regola_codice_account().replace('\'', "''") + "')",
             testo_sql(utente_mancante, {"p_codice"}), database_ditte, database_completo("d.schema_name"), host_utente,
             testo_sql(altri_host, {"p_codice", "v_altri"}))
        .arg(connessioni_utente)
        .arg(database_esatto(database_lavoro_utente), nome_esatto_sql("v_database"),
             database_esatto("arc_ordinamento"));
}

/// Why the caller's account is not its user's alone, for the login, or NULL: its code names accounts at other hosts
/// too. It runs with the suite's rights, which read of the accounts only their names, hosts and administrators'
/// rights.
QString funzione_account_chiamante() {
    return QString(R"(create function F_ACCOUNT_CHIAMANTE() returns varchar(1024)
  reads sql data
  return if(%1, null, %2))")
        .arg(chiamante_account_unico(),
             testo_sql("il codice utente %1 ha account del server anche a un host diverso da '%': un utente è un solo "
                       "account, e finché ne ha altri nessuno di essi è l'utente della procedura. L'amministratore del "
                       "server deve eliminare gli altri account e assegnare di nuovo i diritti all'utente "
                       "(arc.P_DIRITTI_UTENTE)",
                       {chiamante}));
}

} // namespace

QString rifiuto_codice_account(const QString& codice) {
    static const QRegularExpression vietati(QString(R"([@'"`\\\s\p{C}\p{Z}%1])").arg(virgolette),
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (!codice.isEmpty() && codice.toUcs4().size() <= lunghezza_codice_utente && !vietati.match(codice).hasMatch())
        return {};
    return "il codice utente " + codice + ' ' + regola_codice_account();
}

void assegna_diritti_utente(sql::Connection& connessione, const QString& utente) {
    connessione.execute("call arc.P_DIRITTI_UTENTE(:utente)", utente);
}

void crea_routine_utenti(TMyConnection_zt& arc) {
    crea_funzioni_password(arc);
    crea_funzioni_blocchi(arc);
    if (!definisce_la_procedura(arc))
        return;
    arc.send("drop procedure if exists P_DIRITTI_UTENTE");
    arc.send(con_definer_procedura(arc, procedura_diritti()));
    crea_procedura_riservate(arc);
    crea_procedura_rimozione(arc);
    arc.send("drop function if exists F_ACCOUNT_CHIAMANTE");
    arc.send(con_definer_procedura(arc, funzione_account_chiamante()));
}

QStringList apri_database_utenti(TMyConnection_zt& connessione, const QString& database) {
    if (!definisce_la_procedura(connessione) ||
        !connessione.exists("select 1 from dual where " + database_completo(":database"), database))
        return {};
    // The accounts to which `P_DIRITTI_UTENTE` gave a user's rights, and whose code names no other account.
    const QString host = sql::quote(host_utente);
    QStringList utenti = prima_colonna(connessione.select(
        QString("select utn.codice from arc.utn join mysql.db on mysql.db.user = utn.codice "
                "and octet_length(mysql.db.user) = octet_length(utn.codice) and mysql.db.host = %1 "
                "and mysql.db.db = 'arc' and mysql.db.execute_priv = 'Y' "
                "where not exists (select 1 from mysql.user where mysql.user.user = utn.codice "
                "and octet_length(mysql.user.user) = octet_length(utn.codice) and mysql.user.host <> %1) "
                "order by 1")
            .arg(host)));
    for (const QString& utente : utenti)
        connessione.send(QString("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON %1.* TO %2@%3")
                             .arg(database_esatto(database), sql::quote(utente), host));
    return utenti;
}

} // namespace zt
