#include "install/upgrade/diritti/blocchi.h"

#include "core/database.h"
#include "install/upgrade/diritti/procedura.h"

#include <QRandomGenerator>

namespace zt {
namespace {

/// The secret as the functions read it, NULL when it is missing.
QString segreto() {
    return QString("(select valore from %1 where database_nome = %2 and tabella = %3 and chiave = %4 and campo = %5)")
        .arg(sql::quote_name(tabella_segreti), sql::quote(segreto_blocchi.database_nome),
             sql::quote(segreto_blocchi.tabella), sql::quote(segreto_blocchi.chiave),
             sql::quote(segreto_blocchi.campo));
}

/// The server's name of the lock `p_nome`, from the secret in `v_segreto`. Every part but the first has a fixed
/// length, and the first tells the kinds apart, so no name of one kind is a name of the other, whatever `p_nome` is.
QString nome_server(bool dell_utente) {
    return dell_utente
               ? QString("sha2(concat('utente:', v_segreto, sha2(%1, 256), sha2(p_nome, 256)), 256)").arg(chiamante)
               : QString("sha2(concat('condiviso:', v_segreto, sha2(p_nome, 256)), 256)");
}

QString funzione(TMyConnection_zt& arc, const QString& nome, const QString& azione) {
    const QString valore_segreto = definisce_la_procedura(arc) ? segreto() : QString("''");
    return QString("create function %1(p_nome varchar(255)) returns int\n"
                   "  reads sql data\n"
                   "begin\n"
                   "  declare v_segreto varchar(64);\n"
                   "  set v_segreto = %2;\n"
                   "  if v_segreto is null then\n"
                   "    signal sqlstate '80000' set message_text = 'manca il segreto dei blocchi della procedura: "
                   "eseguire l''aggiornamento del database';\n"
                   "  end if;\n"
                   "  return %3;\n"
                   "end")
        .arg(nome, valore_segreto, azione);
}

} // namespace

void crea_funzioni_blocchi(TMyConnection_zt& arc) {
    if (definisce_la_procedura(arc)) {
        // 256 bits from the system's source of randomness, as 64 hexadecimal digits.
        QString valore;
        for (int parte = 0; parte < 8; ++parte)
            valore += QString("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QChar('0'));
        arc.execute(QString("insert ignore into %1 (database_nome, tabella, chiave, campo, valore) "
                            "values (:database, :tabella, :chiave, :campo, :valore)")
                        .arg(sql::quote_name(tabella_segreti)),
                    {{"database", segreto_blocchi.database_nome},
                     {"tabella", segreto_blocchi.tabella},
                     {"chiave", segreto_blocchi.chiave},
                     {"campo", segreto_blocchi.campo},
                     {"valore", valore}});
    }
    const std::array<std::pair<const char*, QString>, 4> funzioni{{
        {"F_PRENDI_BLOCCO_UTENTE", "get_lock(" + nome_server(true) + ", 0)"},
        {"F_LASCIA_BLOCCO_UTENTE", "release_lock(" + nome_server(true) + ")"},
        {"F_PRENDI_BLOCCO", "get_lock(" + nome_server(false) + ", 0)"},
        {"F_LASCIA_BLOCCO", "release_lock(" + nome_server(false) + ")"},
    }};
    for (const auto& [nome, azione] : funzioni) {
        arc.send(QString("drop function if exists ") + nome);
        arc.send(con_definer_procedura(arc, funzione(arc, nome, azione)));
    }
}

} // namespace zt
