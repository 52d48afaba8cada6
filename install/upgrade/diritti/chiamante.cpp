#include "install/upgrade/diritti/chiamante.h"

#include "core/database.h"
#include "install/upgrade/diritti/procedura.h"

namespace zt {

QString chiamante_supervisore(const QString& arc) {
    return QString("exists (select 1 from %1.utn where utn.codice = %2 and utn.supervisore = 'si')")
        .arg(sql::quote_name(arc), chiamante);
}

QString chiamante_oltre_consentito(const TMyConnection_zt& connessione, const QString& arc) {
    // The suite's account reads of mysql.user only the name, the host and these two rights.
    const QString amministratore =
        definisce_la_procedura(connessione)
            ? QString("exists (select 1 from mysql.user where mysql.user.user = %1 "
                      "and (mysql.user.create_user_priv = 'Y' or mysql.user.super_priv = 'Y'))")
                  .arg(chiamante)
            : QString("not exists (select 1 from %1.utn where utn.codice = %2)").arg(sql::quote_name(arc), chiamante);
    return QString("(%1 or %2)").arg(chiamante_supervisore(arc), amministratore);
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
