#include "install/upgrade/diritti/account_utente.h"

#include "core/database.h"
#include "install/upgrade/diritti/blocchi.h"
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
/// alone: HANDLER reads no view. The rights of "arc\_%" take
/// in the companies, `database_lavoro_utente` and the cloud suffixes, and never overlap those of `arc`: the server
/// matches a database by the first pattern that fits, the exact name of `arc_ordinamento` before any.
QString procedura_diritti() {
    return QString(R"(create procedure P_DIRITTI_UTENTE(in p_codice varchar(80))
  sql security invoker
  modifies sql data
begin
  declare v_fine int default 0;
  declare v_tabella varchar(64);
  declare v_vista int;
  declare v_account varchar(200);
  declare v_messaggio varchar(512);
  declare c_tabelle cursor for
    select t.table_name, t.table_type = 'VIEW' from information_schema.tables t
    where t.table_schema = 'arc' and t.table_name not in (%1) order by t.table_name;
  declare continue handler for not found set v_fine = 1;

  if p_codice is null or p_codice = '' or char_length(p_codice) > %3 or p_codice regexp '[@''"`%4]'
      or p_codice regexp '(*UCP)[\\s\\p{C}\\p{Z}]' or locate(char(92), p_codice) > 0 then
    set v_messaggio = %5;
    signal sqlstate '80000' set message_text = v_messaggio;
  end if;
  if not exists (select 1 from arc.utn where utn.codice = p_codice) then
    set v_messaggio = %6;
    signal sqlstate '80000' set message_text = v_messaggio;
  end if;

  set v_account = concat(quote(p_codice), '@''%''');
  -- First a grant that the account is to hold anyway: a caller who may not grant is refused before anything goes.
  execute immediate concat('GRANT EXECUTE ON `arc`.* TO ', v_account);
  execute immediate concat('REVOKE ALL PRIVILEGES, GRANT OPTION FROM ', v_account);
  execute immediate concat('GRANT EXECUTE ON `arc`.* TO ', v_account);
  execute immediate concat('GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON `arc\_%`.* TO ', v_account);
  -- The work tables are reached through the views of the caller's own rows alone: a grant of the database itself
  -- takes the place of the pattern's there, and SHOW VIEW reads nothing of a database that holds no view.
  execute immediate concat('GRANT SHOW VIEW ON `arc\_ordinamento`.* TO ', v_account);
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
end)")
        .arg(elenco_sql(tabelle_senza_diritti()), elenco_sql(viste_scrittura()))
        .arg(lunghezza_codice_utente)
        .arg(virgolette,
             "concat('il codice utente ', coalesce(p_codice, 'NULL'), ' " +
                 regola_codice_account().replace('\'', "''") + "')",
             "concat('" + QString(utente_mancante).replace('\'', "''").arg("', p_codice, '") + "')");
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
}

} // namespace zt
