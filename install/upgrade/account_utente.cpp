#include "install/upgrade/account_utente.h"

#include "core/database.h"
#include "install/upgrade/account_procedura.h"

#include <QStringList>

namespace zt {
namespace {

/// The condition, over `information_schema.columns`, that a column is one of `colonne_segrete`.
QString colonna_segreta() {
    QStringList coppie;
    for (const ColonnaSegreta& colonna : colonne_segrete)
        coppie << QString("('%1', '%2')").arg(colonna.tabella, colonna.campo);
    return "(table_name, column_name) in (" + coppie.join(", ") + ')';
}

/// One grant for each table and view of `arc`, read in a single pass over `information_schema.columns`: a read per
/// table would open each one, and take seconds. The rights of "arc\_%" take in `arc_ordinamento` and the cloud
/// suffixes, and never overlap those of `arc`: the server matches a database by the first pattern that fits.
QString procedura_diritti() {
    return QString(R"(create procedure P_DIRITTI_UTENTE(in p_codice varchar(80))
  sql security invoker
  modifies sql data
begin
  declare v_fine int default 0;
  declare v_tabella varchar(64);
  declare v_leggibili text;
  declare v_segrete int;
  declare v_account varchar(200);
  declare c_tabelle cursor for
    select table_name,
      group_concat(if(%1, null, concat('`', replace(column_name, '`', '``'), '`'))
        order by ordinal_position separator ', '),
      sum(%1)
    from information_schema.columns where table_schema = 'arc' group by table_name order by table_name;
  declare continue handler for not found set v_fine = 1;

  set v_account = concat(quote(p_codice), '@''%''');
  -- First a grant that the account is to hold anyway: a caller who may not grant is refused before anything goes.
  execute immediate concat('GRANT EXECUTE ON `arc`.* TO ', v_account);
  execute immediate concat('REVOKE ALL PRIVILEGES, GRANT OPTION FROM ', v_account);
  execute immediate concat('GRANT EXECUTE ON `arc`.* TO ', v_account);
  execute immediate concat('GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON `arc\_%`.* TO ', v_account);
  open c_tabelle;
  tabelle: loop
    fetch c_tabelle into v_tabella, v_leggibili, v_segrete;
    if v_fine then
      leave tabelle;
    end if;
    execute immediate concat('GRANT ', if(v_segrete > 0, concat('SELECT (', v_leggibili, ')'), 'SELECT'),
      ', INSERT, UPDATE, DELETE ON `arc`.`', replace(v_tabella, '`', '``'), '` TO ', v_account);
  end loop;
  close c_tabelle;
end)")
        .arg(colonna_segreta());
}

/// A password that is empty or NULL is none.
constexpr const char* funzione_password = R"(create function F_PASSWORD_PROGRAMMA(p_prg_codice varchar(80),
    p_codice varchar(80)) returns varchar(2)
  reads sql data
  return if(exists (select 1 from prw where prw.prg_codice = p_prg_codice and coalesce(prw.codice_accesso, '') <> ''
                    and not (prw.codice_accesso <=> p_codice)), 'no', 'si'))";

/// USER() stays the caller inside a definer's view, where CURRENT_USER() would be the definer; the code is cut as the
/// audit triggers cut it.
constexpr const char* vista_utente =
    "create or replace algorithm = temptable sql security definer view utente_collegato as "
    "select * from utn where codice = left(substring_index(user(), '@', 1), 8)";

} // namespace

void assegna_diritti_utente(sql::Connection& connessione, const QString& utente) {
    connessione.execute("call arc.P_DIRITTI_UTENTE(:utente)", utente);
}

void crea_routine_utenti(TMyConnection_zt& arc) {
    arc.send("drop function if exists F_PASSWORD_PROGRAMMA");
    arc.send(con_definer_procedura(arc, funzione_password));
    if (!definisce_la_procedura(arc))
        return;
    arc.send("drop procedure if exists P_DIRITTI_UTENTE");
    arc.send(con_definer_procedura(arc, procedura_diritti()));
}

void crea_vista_utente(TMyConnection_zt& arc) {
    if (definisce_la_procedura(arc))
        arc.send(con_definer_procedura(arc, vista_utente));
}

} // namespace zt
