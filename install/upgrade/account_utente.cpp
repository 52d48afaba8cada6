#include "install/upgrade/account_utente.h"

#include "core/database.h"
#include "install/upgrade/account_procedura.h"

#include <QStringList>

namespace zt {
namespace {

/// The caller's user code, as the audit triggers cut it. USER() stays the caller inside a definer's view, where
/// CURRENT_USER() would be the definer.
constexpr const char* chiamante = "left(substring_index(user(), '@', 1), 8)";

/// The condition, over `information_schema.columns`, that a user's account may not read a column of a table.
QString colonna_nascosta() {
    QStringList segrete, riservate, chiavi;
    for (const ColonnaSegreta& colonna : colonne_segrete)
        segrete << QString("(%1, %2)").arg(sql::quote(colonna.tabella), sql::quote(colonna.campo));
    for (const TabellaRiservata& tabella : tabelle_riservate) {
        riservate << sql::quote(tabella.tabella);
        for (const QString& chiave : QString(tabella.chiavi).split(", "))
            chiavi << QString("(%1, %2)").arg(sql::quote(tabella.tabella), sql::quote(chiave));
    }
    return QString("((c.table_name, c.column_name) in (%1) or (c.table_name in (%2) "
                   "and (c.table_name, c.column_name) not in (%3)))")
        .arg(segrete.join(", "), riservate.join(", "), chiavi.join(", "));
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
  declare v_nascoste int;
  declare v_vista int;
  declare v_account varchar(200);
  declare c_tabelle cursor for
    select c.table_name,
      group_concat(if(%1, null, concat('`', replace(c.column_name, '`', '``'), '`'))
        order by c.ordinal_position separator ', '),
      sum(%1), max(t.table_type = 'VIEW')
    from information_schema.columns c
    join information_schema.tables t on t.table_schema = c.table_schema and t.table_name = c.table_name
    where c.table_schema = 'arc' group by c.table_name order by c.table_name;
  declare continue handler for not found set v_fine = 1;

  set v_account = concat(quote(p_codice), '@''%''');
  -- First a grant that the account is to hold anyway: a caller who may not grant is refused before anything goes.
  execute immediate concat('GRANT EXECUTE ON `arc`.* TO ', v_account);
  execute immediate concat('REVOKE ALL PRIVILEGES, GRANT OPTION FROM ', v_account);
  execute immediate concat('GRANT EXECUTE ON `arc`.* TO ', v_account);
  execute immediate concat('GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON `arc\_%`.* TO ', v_account);
  open c_tabelle;
  tabelle: loop
    fetch c_tabelle into v_tabella, v_leggibili, v_nascoste, v_vista;
    if v_fine then
      leave tabelle;
    end if;
    execute immediate concat('GRANT ', if(v_nascoste > 0, concat('SELECT (', v_leggibili, ')'), 'SELECT'),
      if(v_vista, '', ', INSERT, UPDATE, DELETE'), ' ON `arc`.`', replace(v_tabella, '`', '``'), '` TO ', v_account);
  end loop;
  close c_tabelle;
end)")
        .arg(colonna_nascosta());
}

/// A password that is empty or NULL is none.
constexpr const char* funzione_password = R"(create function F_PASSWORD_PROGRAMMA(p_prg_codice varchar(80),
    p_codice varchar(80)) returns varchar(2)
  reads sql data
  return if(exists (select 1 from prw where prw.prg_codice = p_prg_codice and coalesce(prw.codice_accesso, '') <> ''
                    and not (prw.codice_accesso <=> p_codice)), 'no', 'si'))";

constexpr const char* funzione_password_documento = R"(create function F_PASSWORD_DOCUMENTO(p_ditta varchar(80),
    p_password varchar(80)) returns varchar(2)
  reads sql data
  return if(exists (select 1 from dit where dit.codice = p_ditta and coalesce(dit.pswd_documento_in_modifica, '') <> ''
                    and not (dit.pswd_documento_in_modifica <=> p_password)), 'no', 'si'))";

/// ALGORITHM = TEMPTABLE, so that nothing writes through it.
QString vista_utente() {
    return QString("create or replace algorithm = temptable sql security definer view utente_collegato as "
                   "select * from utn where codice = %1")
        .arg(chiamante);
}

/// Read alone: a user's account holds SELECT on a view and nothing more.
QString vista_riservata(const TabellaRiservata& tabella) {
    return QString("create or replace algorithm = merge sql security definer view %1 as select * from %2 where %3")
        .arg(sql::quote_name(QString(tabella.tabella) + "_utente"), sql::quote_name(tabella.tabella),
             QString(tabella.condizione).replace("{utente}", chiamante));
}

} // namespace

void assegna_diritti_utente(sql::Connection& connessione, const QString& utente) {
    connessione.execute("call arc.P_DIRITTI_UTENTE(:utente)", utente);
}

void crea_routine_utenti(TMyConnection_zt& arc) {
    arc.send("drop function if exists F_PASSWORD_PROGRAMMA");
    arc.send(con_definer_procedura(arc, funzione_password));
    arc.send("drop function if exists F_PASSWORD_DOCUMENTO");
    arc.send(con_definer_procedura(arc, funzione_password_documento));
    if (!definisce_la_procedura(arc))
        return;
    arc.send("drop procedure if exists P_DIRITTI_UTENTE");
    arc.send(con_definer_procedura(arc, procedura_diritti()));
}

void crea_vista_utente(TMyConnection_zt& arc) {
    if (!definisce_la_procedura(arc))
        return;
    arc.send(con_definer_procedura(arc, vista_utente()));
    for (const TabellaRiservata& tabella : tabelle_riservate)
        arc.send(con_definer_procedura(arc, vista_riservata(tabella)));
}

} // namespace zt
