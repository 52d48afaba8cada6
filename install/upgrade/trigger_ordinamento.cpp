#include "install/upgrade/trigger_ordinamento.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/account_procedura.h"
#include "install/upgrade/chiamante.h"

namespace zt {
namespace {

constexpr const char* colonna_utente = "utn_codice";

QString nome_trigger(const QString& tabella, const QString& evento) {
    return QString("T_%1_UTENTE_B%2").arg(tabella.toUpper(), evento.at(0).toUpper());
}

QString istruzione(TMyConnection_zt& connessione, const QString& tabella, const QString& evento) {
    QStringList altrui;
    if (evento != "insert")
        altrui << QString("not (old.%1 <=> %2)").arg(colonna_utente, chiamante);
    if (evento != "delete")
        altrui << QString("not (new.%1 <=> %2)").arg(colonna_utente, chiamante);
    const QString messaggio =
        QString("'l''utente ', %1, ' non può modificare le righe di altri utenti nella tabella ', %2")
            .arg(chiamante, sql::quote(tabella));
    // A user's own row, the common case, is decided by the first comparison alone.
    return QString("create trigger %1 before %2 on %3 for each row\nbegin\n"
                   "  declare v_messaggio varchar(200);\n"
                   "  if (%4)\n      and not %5 then\n"
                   "    set v_messaggio = concat(%6);\n"
                   "    signal sqlstate '80000' set message_text = v_messaggio;\n"
                   "  end if;\nend")
        .arg(sql::quote_name(nome_trigger(tabella, evento)), evento, sql::quote_name(tabella), altrui.join(" or "),
             chiamante_oltre_consentito(connessione), messaggio);
}

} // namespace

void crea_trigger_ordinamento(Schema& ordinamento) {
    TMyConnection_zt& connessione = ordinamento.connessione();
    if (!definisce_la_procedura(connessione))
        return;
    const QStringList con_utente = prima_colonna(connessione.select(
        "select table_name from information_schema.columns where table_schema = :database and column_name = :colonna "
        "order by table_name",
        ordinamento.database(), colonna_utente));
    for (const QString& tabella : ordinamento.tabelle()) {
        ordinamento.annuncia("creazione trigger utente tabella " + tabella);
        for (const QString evento : {"insert", "update", "delete"}) {
            connessione.send("drop trigger if exists " + sql::quote_name(nome_trigger(tabella, evento)));
            if (con_utente.contains(tabella))
                connessione.send(con_definer_procedura(connessione, istruzione(connessione, tabella, evento)));
        }
    }
}

} // namespace zt
