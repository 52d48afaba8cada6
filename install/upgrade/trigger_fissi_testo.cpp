#include "install/upgrade/trigger_fissi_testo.h"

#include "core/database.h"
#include "install/upgrade/diritti/diritti.h"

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

} // namespace zt
