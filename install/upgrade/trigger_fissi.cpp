#include "install/upgrade/trigger_fissi.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/diritti/chiamante.h"
#include "install/upgrade/diritti/procedura.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace zt {
namespace {

TriggerFisso trigger(const QString& tabella, const QString& sigla, const QString& evento, const QStringList& righe) {
    const QString nome = "T_" + tabella.toUpper() + '_' + sigla;
    const QString corpo = "begin\n" + righe.join('\n') + "\nend";
    return {nome,
            "create trigger " + sql::quote_name(nome) + '\n' + evento + " on " + sql::quote_name(tabella) +
                " for each row\n" + corpo,
            corpo};
}

/// The width of `utente` and `utente_creazione` (the domain `d_utente`).
constexpr int larghezza_utente = 8;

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

std::vector<TriggerFisso> trigger_di_controllo(const QString& tabella) {
    const QString utente = QString("left(%1, %2);").arg(chiamante).arg(larghezza_utente);
    const QStringList creazione{"set new.utente_creazione = " + utente, "set new.data_ora_creazione = sysdate();",
                                "set new.utente = new.utente_creazione;", "set new.data_ora = new.data_ora_creazione;"};
    const QStringList modifica{"set new.utente = " + utente, "set new.data_ora = sysdate();"};
    const QStringList id_automatico{"if new.id is not null", "  then set new.id = null;", "end if;"};
    return {trigger(tabella, "BI", "before insert", creazione + id_automatico),
            trigger(tabella, "BU", "before update", modifica)};
}

std::vector<TriggerFisso> trigger_di_storico(const QString& tabella, const QStringList& chiave) {
    const QString nome = sql::quote(tabella.toUpper());
    const auto registra = [&](const QString& prefisso, const QString& tipo) {
        return QString("insert into sma (nome_tabella, id_tabella, tipo_modifica, campi_codice) "
                       "values (%1, %2.id, '%3', %4);")
            .arg(nome, prefisso, tipo, espressione_campi_codice(chiave, prefisso));
    };
    const QString dimentica =
        "delete from sma where nome_tabella = " + nome + "\nand id_tabella = old.id and tipo_modifica <> 'D';";
    return {trigger(tabella, "AI", "after insert", {registra("new", "I")}),
            trigger(tabella, "AU", "after update", {registra("old", "U")}),
            trigger(tabella, "AD", "after delete", {registra("old", "D"), dimentica})};
}

QString espressione_campi_codice(const QStringList& chiave, const QString& prefisso) {
    if (chiave.isEmpty())
        return "''";
    QStringList parti;
    for (const QString& campo : chiave)
        parti += sql::quote(campo.toLower() + '=') + ", " + prefisso + '.' + sql::quote_name(campo.toLower());
    return "concat(" + parti.join(", ' - ', ") + ')';
}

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
