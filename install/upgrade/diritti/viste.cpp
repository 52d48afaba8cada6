#include "install/upgrade/diritti/viste.h"

#include "core/database.h"
#include "install/upgrade/diritti/chiamante.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/diritti/segreti.h"

#include <map>

namespace zt {
namespace {

/// ALGORITHM = TEMPTABLE, so that nothing writes through it.
QString vista_utente(TMyConnection_zt& arc) {
    return QString("create or replace algorithm = temptable sql security definer view utente_collegato as "
                   "select %1 from utn where %2 and %3")
        .arg(colonne_utente_collegato(arc), e_il_chiamante("utn.codice"), chiamante_account_unico());
}

QString condizione(const TabellaRiservata& tabella) {
    return '(' + con_chiamante(tabella.condizione) + ')';
}

/// Every column NULL in a row the caller may not read, whatever the server evaluates first. MERGE, so that the view's
/// own filter reads the table by its indexes, where a temporary table would copy all of it at every read.
QString vista_lettura(TMyConnection_zt& arc, const TabellaRiservata& tabella) {
    QStringList colonne;
    for (const auto& riga : arc.select("select lower(column_name) from information_schema.columns "
                                       "where table_schema = database() and table_name = :tabella "
                                       "order by ordinal_position",
                                       QString(tabella.tabella))) {
        const QString campo = sql::quote_name(riga.field(0).text());
        colonne << QString("if(%1, %2, null) as %2").arg(condizione(tabella), campo);
    }
    return QString("create or replace algorithm = merge sql security definer view %1 as select %2 from %3 where %4")
        .arg(sql::quote_name(tabella.tabella + QString(suffisso_lettura_riservata)), colonne.join(", "),
             sql::quote_name(tabella.tabella), condizione(tabella));
}

/// MERGE, so that rows are inserted and deleted through it; the check option refuses a row left where the caller
/// cannot read it, such as a note given to another user.
QString vista_scrittura(const TabellaRiservata& tabella) {
    return QString("create or replace algorithm = merge sql security definer view %1 as select * from %2 where %3 "
                   "with cascaded check option")
        .arg(sql::quote_name(tabella.tabella + QString(suffisso_scrittura_riservata)), sql::quote_name(tabella.tabella),
             condizione(tabella));
}

/// Changes the columns named in `p_valori`, a JSON object, of the row `p_id` through the view that writes the table,
/// and answers how many rows it found there: 0 or 1. The values never become text of the statement: each column reads
/// its own from the JSON object, handed over in a session variable; the names come only from the table's columns.
QString procedura_aggiorna() {
    QStringList tabelle, conta;
    for (const TabellaRiservata& tabella : tabelle_riservate) {
        tabelle << sql::quote(tabella.tabella);
        conta << QString(
                     "if p_tabella = %1 then\n    select count(*) into v_trovate from %2 where id = p_id;\n  end if;")
                     .arg(sql::quote(tabella.tabella),
                          sql::quote_name(tabella.tabella + QString(suffisso_scrittura_riservata)));
    }
    return QString(R"(create procedure %1(in p_tabella varchar(64), in p_id bigint, in p_valori longtext)
  sql security definer
  modifies sql data
begin
  declare v_campi longtext;
  declare v_numero int;
  declare v_trovate int default 0;
  declare v_messaggio varchar(512);
  if p_tabella is null or p_tabella not in (%2) then
    set v_messaggio = concat('la tabella ', coalesce(p_tabella, 'NULL'), ' non è una tabella di righe riservate');
    signal sqlstate '80000' set message_text = v_messaggio;
  end if;
  if p_id is null or p_valori is null or not json_valid(p_valori) or json_type(p_valori) <> 'OBJECT' then
    signal sqlstate '80000' set message_text = 'i valori da scrivere non sono un oggetto JSON';
  end if;
  select group_concat(concat('`', c.column_name, '` = json_value(@zt_valori_riservati, ',
                             quote(concat('$."', c.column_name, '"')), ')') separator ', '), count(*)
    into v_campi, v_numero
    from information_schema.columns c
    where c.table_schema = database() and c.table_name = p_tabella and c.column_name <> 'id'
      and c.column_name regexp '^[a-z0-9_]+$' and json_exists(p_valori, concat('$."', c.column_name, '"'));
  if v_numero <> json_length(p_valori) then
    set v_messaggio = concat('la tabella ', p_tabella, ' non ha tutte le colonne da scrivere: ', json_keys(p_valori));
    signal sqlstate '80000' set message_text = v_messaggio;
  end if;
  %3
  if v_trovate > 0 and v_numero > 0 then
    set @zt_valori_riservati = p_valori;
    execute immediate concat('update `', p_tabella, '%4` set ', v_campi, ' where id = ', p_id);
    set @zt_valori_riservati = null;
  end if;
  select v_trovate;
end)")
        .arg(procedura_aggiorna_riservata, tabelle.join(", "), conta.join("\n  "), suffisso_scrittura_riservata);
}

} // namespace

QString colonne_utente_collegato(TMyConnection_zt& arc) {
    std::map<QString, QString> segrete;
    if (definisce_la_procedura(arc))
        for (const ColonnaSegreta& colonna : colonne_segrete)
            if (QString(colonna.tabella) == "utn")
                segrete[colonna.campo] = valore_segreto(sql::quote(arc.database()), "utn", colonna.campo);
    QStringList colonne;
    for (const auto& riga : arc.select("select lower(column_name) from information_schema.columns "
                                       "where table_schema = database() and table_name = 'utn' "
                                       "order by ordinal_position")) {
        const QString campo = riga.field(0).text();
        const auto segreta = segrete.find(campo);
        colonne << (segreta == segrete.end() ? "utn." + sql::quote_name(campo)
                                             : segreta->second + ' ' + sql::quote_name(campo));
    }
    return colonne.join(", ");
}

void crea_vista_utente(TMyConnection_zt& arc) {
    if (!definisce_la_procedura(arc))
        return;
    arc.send(con_definer_procedura(arc, vista_utente(arc)));
    for (const TabellaRiservata& tabella : tabelle_riservate) {
        arc.send(con_definer_procedura(arc, vista_lettura(arc, tabella)));
        arc.send(con_definer_procedura(arc, vista_scrittura(tabella)));
    }
}

void crea_procedura_riservate(TMyConnection_zt& arc) {
    if (!definisce_la_procedura(arc))
        return;
    arc.send(QString("drop procedure if exists ") + procedura_aggiorna_riservata);
    arc.send(con_definer_procedura(arc, procedura_aggiorna()));
}

} // namespace zt
