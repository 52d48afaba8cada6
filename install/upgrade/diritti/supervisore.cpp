#include "install/upgrade/diritti/supervisore.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/chiamante.h"
#include "install/upgrade/diritti/diritti.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/diritti/segreti.h"

#include <map>

namespace zt {
namespace {

QString nome_trigger(const QString& tabella, const QString& evento) {
    return QString("T_%1_SUPERVISORE_B%2").arg(tabella.toUpper(), evento.at(0).toUpper());
}

/// The columns of the list that each table has, with their defaults as SQL, in the list's order.
std::map<QString, std::vector<std::pair<QString, QString>>> colonne_presenti(Schema& ditta) {
    std::map<QString, std::map<QString, QString>> predefiniti;
    QStringList tabelle;
    for (const ColonneDiSupervisore& colonne : colonne_di_supervisore)
        tabelle << colonne.tabella;
    tabelle.removeDuplicates();
    // A column with no default has NULL for one.
    for (const auto& riga : ditta.connessione().select(
             "select table_name, lower(column_name), coalesce(column_default, 'NULL') from information_schema.columns "
             "where table_schema = :database and table_name in (:tabelle)",
             ditta.database(), Variant(Variant::List(tabelle.begin(), tabelle.end()))))
        predefiniti[riga.field(0).text()][riga.field(1).text()] = riga.field(2).text();

    std::map<QString, std::vector<std::pair<QString, QString>>> presenti;
    for (const ColonneDiSupervisore& colonne : colonne_di_supervisore) {
        const auto tabella = predefiniti.find(colonne.tabella);
        if (tabella == predefiniti.end())
            continue;
        for (const QString& campo : QString(colonne.campi).split(", "))
            if (const auto colonna = tabella->second.find(campo); colonna != tabella->second.end())
                presenti[colonne.tabella].emplace_back(campo, colonna->second);
    }
    return presenti;
}

/// The store's trigger of the table at that moment, which the new one is to precede: a column of the list that is a
/// password is cleared there, after the check has seen the clerk's value.
QString precede(Schema& ditta, const QString& tabella, const QString& evento) {
    const QString segreti = nome_trigger_segreti(tabella, evento == "insert" ? "BI" : "BU");
    return ditta.connessione().exists("select 1 from information_schema.triggers where trigger_schema = :database "
                                      "and trigger_name = :nome",
                                      ditta.database(), segreti)
               ? " precedes " + sql::quote_name(segreti)
               : QString();
}

QString istruzione(Schema& ditta, const QString& tabella, const QString& evento,
                   const std::vector<std::pair<QString, QString>>& colonne) {
    TMyConnection_zt& connessione = ditta.connessione();
    QStringList casi;
    for (const auto& [campo, predefinito] : colonne)
        casi << QString("when not (new.%1 <=> %2) then %3")
                    .arg(sql::quote_name(campo), evento == "insert" ? predefinito : "old." + sql::quote_name(campo),
                         sql::quote(campo));
    const QString sistema = connessione.suffisso().isEmpty() ? QString("arc") : "arc_" + connessione.suffisso();
    const QString messaggio =
        QString("'l''utente ', %1, ' non può impostare il campo ', v_campo, ' della tabella ', %2, "
                "': occorre un supervisore'")
            .arg(chiamante, sql::quote(tabella));
    return QString("create trigger %1 before %2 on %3 for each row%4\n%5")
        .arg(sql::quote_name(nome_trigger(tabella, evento)), evento, sql::quote_name(tabella),
             precede(ditta, tabella, evento),
             corpo_rifiuto("v_campo is not null and not " + chiamante_oltre_consentito(connessione, sistema), messaggio,
                           {"v_campo varchar(64)"}, "set v_campo = case\n    " + casi.join("\n    ") + "\n  end;"));
}

} // namespace

void crea_trigger_supervisore(Schema& ditta) {
    TMyConnection_zt& connessione = ditta.connessione();
    if (connessione.is_embedded())
        return;
    for (const auto& [tabella, colonne] : colonne_presenti(ditta)) {
        ditta.annuncia("creazione trigger supervisore tabella " + tabella);
        for (const QString evento : {"insert", "update"}) {
            connessione.send("drop trigger if exists " + sql::quote_name(nome_trigger(tabella, evento)));
            connessione.send(con_definer_procedura(connessione, istruzione(ditta, tabella, evento, colonne)));
        }
    }
}

} // namespace zt
