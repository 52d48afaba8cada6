#include "install/upgrade/diritti/viste.h"

#include "core/database.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/diritti/segreti.h"

#include <map>

namespace zt {
namespace {

/// ALGORITHM = TEMPTABLE, so that nothing writes through it.
QString vista_utente(TMyConnection_zt& arc) {
    return QString("create or replace algorithm = temptable sql security definer view utente_collegato as "
                   "select %1 from utn where utn.codice = %2")
        .arg(colonne_utente_collegato(arc), chiamante);
}

/// MERGE, so that the programs write through it; the check option refuses an insert or update that would leave the
/// row where the caller cannot read it, such as a note given to another user.
QString vista_riservata(const TabellaRiservata& tabella) {
    return QString("create or replace algorithm = merge sql security definer view %1 as select * from %2 where %3 "
                   "with cascaded check option")
        .arg(sql::quote_name(QString(tabella.tabella) + "_utente"), sql::quote_name(tabella.tabella),
             QString(tabella.condizione).replace("{utente}", chiamante));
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
    for (const TabellaRiservata& tabella : tabelle_riservate)
        arc.send(con_definer_procedura(arc, vista_riservata(tabella)));
}

} // namespace zt
