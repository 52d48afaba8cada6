#include "install/upgrade/diritti/chiamante.h"

#include "core/database.h"
#include "install/upgrade/diritti/procedura.h"

#include <QRegularExpression>

namespace zt {
namespace {

QString utente_esatto(const QString& arc, const QString& condizione = "true") {
    return QString("select 1 from %1.utn where %2 and %3")
        .arg(sql::quote_name(arc), e_il_chiamante("utn.codice"), condizione);
}

} // namespace

QString account_del_chiamante(const QString& condizione) {
    return QString("exists (select 1 from mysql.user where mysql.user.user = %1 "
                   "and octet_length(mysql.user.user) = octet_length(%1) and (%2))")
        .arg(chiamante, condizione);
}

QString e_il_chiamante(const QString& colonna) {
    return QString("(%1 <=> %2 and octet_length(%1) <=> octet_length(%2))").arg(colonna, chiamante);
}

QString con_chiamante(const QString& condizione) {
    static const QRegularExpression colonna(R"(\{utente=([\w.`]+)\})");
    QString risultato;
    qsizetype da = 0;
    for (const QRegularExpressionMatch& trovata : colonna.globalMatch(condizione)) {
        risultato += condizione.mid(da, trovata.capturedStart() - da) + e_il_chiamante(trovata.captured(1));
        da = trovata.capturedEnd();
    }
    return risultato + condizione.mid(da);
}

QString diritti_di_amministratore(const QString& tabella) {
    QStringList diritti;
    for (const char* diritto : diritti_amministratore)
        diritti << QString("%1.%2 = 'Y'").arg(tabella, diritto);
    return '(' + diritti.join(" or ") + ')';
}

QString chiamante_account_unico() {
    return "not " + account_del_chiamante(QString("mysql.user.host <> ") + sql::quote(host_utente));
}

QString chiamante_supervisore(const TMyConnection_zt& connessione, const QString& arc) {
    QString supervisore = "exists (" + utente_esatto(arc, "utn.supervisore = 'si'") + ')';
    if (!definisce_la_procedura(connessione))
        return supervisore;
    return QString("(%1 and %2)").arg(supervisore, chiamante_account_unico());
}

QString chiamante_oltre_consentito(const TMyConnection_zt& connessione, const QString& arc) {
    const QString nessun_utente = "not exists (" + utente_esatto(arc) + ')';
    // The suite's account reads of mysql.user only the name, the host and the administrators' rights.
    const QString amministratore = definisce_la_procedura(connessione)
                                       ? QString("(%1 and %2 and not %3)")
                                             .arg(nessun_utente, account_del_chiamante("true"),
                                                  account_del_chiamante("not " + diritti_di_amministratore()))
                                       : nessun_utente;
    return QString("(%1 or %2)").arg(chiamante_supervisore(connessione, arc), amministratore);
}

QString corpo_rifiuto(const QString& quando, const QString& messaggio, const QStringList& dichiarazioni,
                      const QString& prima) {
    QString corpo = "begin\n";
    for (const QString& dichiarazione : dichiarazioni + QStringList{"v_messaggio varchar(512)"})
        corpo += "  declare " + dichiarazione + ";\n";
    if (!prima.isEmpty())
        corpo += "  " + prima + "\n";
    return corpo + QString("  if %1 then\n"
                           "    set v_messaggio = concat(%2);\n"
                           "    signal sqlstate '80000' set message_text = v_messaggio;\n"
                           "  end if;\nend")
                       .arg(quando, messaggio);
}

} // namespace zt
