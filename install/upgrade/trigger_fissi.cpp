#include "install/upgrade/trigger_fissi.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/procedura.h"
#include "install/upgrade/trigger_fissi_testo.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace zt {
namespace {

QSet<QString> insieme(const QStringList& nomi) {
    return {nomi.begin(), nomi.end()};
}

QSet<QString> tabelle_con_campi_di_controllo(Schema& schema) {
    return insieme(prima_colonna(schema.connessione().select(
        "select table_name from information_schema.columns where table_schema = :database "
        "and column_name in ('id', 'utente_creazione', 'data_ora_creazione', 'utente', 'data_ora') "
        "group by table_name having count(column_name) = 5",
        schema.database())));
}

QStringList chiavi_codice(Schema& schema, const QString& tabella) {
    return prima_colonna(schema.connessione().select("select column_name from information_schema.statistics "
                                                     "where table_schema = :database and table_name = :tabella "
                                                     "and upper(index_name) = :indice order by seq_in_index",
                                                     schema.database(), tabella, nome_indice(tabella, "codice")));
}

} // namespace

void crea_trigger_fissi(Schema& schema, bool storico) {
    QSet<QString> esistenti;
    for (const QString& nome : schema.elenco_trigger())
        esistenti += nome.toUpper();
    const auto crea_mancanti = [&](const std::vector<TriggerFisso>& elenco) {
        for (const TriggerFisso& trigger : elenco)
            if (!esistenti.contains(trigger.nome))
                schema.tenta(con_definer_procedura(schema.connessione(), trigger.istruzione));
    };

    const QStringList tabelle = schema.tabelle();
    const QSet<QString> controllate = tabelle_con_campi_di_controllo(schema);
    QSet<QString> registrate;
    if (storico && tabelle.contains("asm"))
        registrate = insieme(prima_colonna(schema.connessione().select("select codice from asm")));

    for (const QString& tabella : tabelle) {
        schema.annuncia("creazione trigger fissi tabella " + tabella);
        if (controllate.contains(tabella))
            crea_mancanti(trigger_di_controllo(tabella));
        if (registrate.contains(tabella.toUpper()))
            crea_mancanti(trigger_di_storico(tabella, chiavi_codice(schema, tabella)));
    }
}

void rinnova_trigger_di_controllo(Schema& schema, const QSet<QString>& da_script) {
    struct Presente {
        QString nome;
        QString corpo;
        QString momento; ///< timing and event, as "BEFORE INSERT"
    };
    std::map<QString, std::vector<Presente>> per_tabella; // in the order in which they fire
    for (const auto& riga :
         schema.connessione().select("select event_object_table, trigger_name, action_statement, "
                                     "concat(action_timing, ' ', event_manipulation) from information_schema.triggers "
                                     "where trigger_schema = :database order by 1, 4, action_order",
                                     schema.database()))
        per_tabella[riga.field(0).text()].push_back({riga.field(1).text(), riga.field(2).text(), riga.field(3).text()});

    for (const QString& tabella : tabelle_con_campi_di_controllo(schema)) {
        const std::vector<Presente>& presenti = per_tabella[tabella];
        for (const TriggerFisso& attuale : trigger_di_controllo(tabella)) {
            if (da_script.contains(attuale.nome.toUpper()))
                continue;
            const auto trovato = std::ranges::find_if(
                presenti, [&](const Presente& p) { return p.nome.compare(attuale.nome, Qt::CaseInsensitive) == 0; });
            if (trovato == presenti.end() || trovato->corpo == attuale.corpo)
                continue;
            // Where the old one stood among the others of its moment: after the one before, or before the one after.
            QString posto;
            const auto stesso_momento = [&](auto voce) {
                return voce != presenti.end() && voce->momento == trovato->momento;
            };
            if (trovato != presenti.begin() && stesso_momento(std::prev(trovato)))
                posto = " follows " + sql::quote_name(std::prev(trovato)->nome);
            else if (stesso_momento(std::next(trovato)))
                posto = " precedes " + sql::quote_name(std::next(trovato)->nome);
            schema.annuncia("aggiornamento trigger " + attuale.nome);
            QString istruzione = attuale.istruzione;
            istruzione.replace(" for each row\nbegin\n", " for each row" + posto + "\nbegin\n");
            schema.connessione().send("drop trigger " + sql::quote_name(trovato->nome));
            schema.connessione().send(con_definer_procedura(schema.connessione(), istruzione));
        }
    }
}

} // namespace zt
