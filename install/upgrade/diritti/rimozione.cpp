#include "install/upgrade/diritti/rimozione.h"

#include "core/database.h"
#include "install/upgrade/diritti/procedura.h"

#include <QStringList>

namespace zt {
namespace {

/// The rows of a message's table (`tabella`, `m` for short) that the user `p_codice` is a party of, whose other party
/// is no other user: none but it could still read them.
QString solo_dell_utente(const QString& tabella) {
    QStringList parti;
    for (const char* colonna : colonne_parti_messaggio)
        parti << QString("%1.%2").arg(tabella, colonna);
    return QString("p_codice in (%1) and not exists (select 1 from arc.utn where utn.codice <> p_codice "
                   "and utn.codice in (%1))")
        .arg(parti.join(", "));
}

QString procedura_rimozione() {
    QStringList parti;
    for (const char* tabella : {"msg_risp", "msg"})
        for (const char* colonna : colonne_parti_messaggio)
            parti << QString("update arc.%1 set %2 = null where %2 = p_codice;").arg(tabella, colonna);
    return QString(R"(create procedure P_ELIMINA_UTENTE(in p_codice varchar(80))
  sql security invoker
  modifies sql data
begin
  declare v_fine int default 0;
  declare v_nome varchar(255);
  declare v_tabella varchar(64);
  declare v_connessione bigint;
  declare c_account cursor for
    select u.host from mysql.user u where u.user = p_codice order by u.host;
  declare c_connessioni cursor for
    select p.id from information_schema.processlist p where p.user = p_codice and p.id <> connection_id();
  declare c_tabelle cursor for
    select c.table_schema, c.table_name from information_schema.columns c
    join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name
    where c.table_schema in ('arc', 'arc_ordinamento') and c.column_name = '%1' and t.table_type = 'BASE TABLE'
    order by 1, 2;
  declare continue handler for not found set v_fine = 1;

  if p_codice is null or p_codice = '' then
    signal sqlstate '80000' set message_text = 'indicare il codice dell''utente da eliminare';
  end if;
  -- The server compares names ignoring trailing blanks: 'DEMO ' would remove DEMO. No user's code holds a blank.
  if p_codice regexp '(*UCP)[\\s\\p{C}\\p{Z}]' then
    signal sqlstate '80000' set message_text = 'il codice dell''utente da eliminare contiene spazi o caratteri di controllo';
  end if;

  -- First the accounts: a caller who may not read or drop them is refused before anything goes.
  open c_account;
  account: loop
    fetch c_account into v_nome;
    if v_fine then
      leave account;
    end if;
    execute immediate concat('DROP USER ', quote(p_codice), '@', quote(v_nome));
  end loop;
  close c_account;
  set v_fine = 0;
  open c_connessioni;
  connessioni: loop
    fetch c_connessioni into v_connessione;
    if v_fine then
      leave connessioni;
    end if;
    begin
      -- A connection that has ended meanwhile.
      declare continue handler for 1094 begin end;
      execute immediate concat('KILL CONNECTION ', v_connessione);
    end;
  end loop;
  close c_connessioni;

  start transaction;
  delete from arc.msg_risp where %2 or id_msg in (select m.id from arc.msg m where %3);
  delete from arc.msg where %4;
  %5
  set v_fine = 0;
  open c_tabelle;
  tabelle: loop
    fetch c_tabelle into v_nome, v_tabella;
    if v_fine then
      leave tabelle;
    end if;
    execute immediate concat('delete from `', v_nome, '`.`', replace(v_tabella, '`', '``'), '` where `%1` = ?')
      using p_codice;
  end loop;
  close c_tabelle;
  delete from arc.%6 where account = p_codice;
  delete from arc.utn where codice = p_codice;
  commit;
end)")
        .arg(colonna_dell_utente, solo_dell_utente("msg_risp"), solo_dell_utente("m"), solo_dell_utente("msg"),
             parti.join("\n  "), tabella_tentativi);
}

} // namespace

void crea_procedura_rimozione(TMyConnection_zt& arc) {
    if (!definisce_la_procedura(arc))
        return;
    arc.send("drop procedure if exists P_ELIMINA_UTENTE");
    arc.send(con_definer_procedura(arc, procedura_rimozione()));
}

} // namespace zt
