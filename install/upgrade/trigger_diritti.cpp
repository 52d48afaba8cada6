#include "install/upgrade/trigger_diritti.h"

#include "install/upgrade/ZZRELEASE/schema.h"
#include "install/upgrade/account_procedura.h"

namespace zt {
namespace {

/// The caller's user code, as the audit triggers write it.
constexpr const char* chiamante = "left(substring_index(user(), '@', 1), 8)";

/// True for a user of the suite who is no supervisor; an account that is no user (an administrator, MANUTENZ) is
/// none.
QString non_supervisore() {
    return QString("exists (select 1 from utn where utn.codice = %1 and utn.supervisore <> 'si')").arg(chiamante);
}

struct Regola {
    const char* tabella;
    const char* evento;
    /// The columns that such a user may not change; none refuses every write, unless `riga_propria` allows it.
    QStringList campi = {};
    /// The column that names the user whose row it is: such a user writes its own rows only.
    const char* riga_propria = nullptr;
};

std::vector<Regola> regole() {
    std::vector<Regola> elenco{
        {"utn",
         "update",
         {"codice", "supervisore", "manutentore", "vietata_modifica", "cancellazione_multiaziendale",
          "disattiva_cancellazione", "blocco_modifica_prezzi_vendita", "codice_accesso", "salta_password"},
         "codice"},
        {"ggg", "update", {"utn_codice_manutenzione"}},
        {"prg", "update", {"testo_query", "solo_supervisore"}},
    };
    for (const char* tabella : {"utn", "ggg"})
        for (const char* evento : {"insert", "delete"})
            elenco.push_back({tabella, evento});
    for (const char* evento : {"insert", "update", "delete"})
        elenco.push_back({"vis", evento, {}, "utn_codice"});
    for (const char* tabella : {"abp", "abr", "prw", "prd"})
        for (const char* evento : {"insert", "update", "delete"})
            elenco.push_back({tabella, evento});
    for (const char* tabella : {"prg", "pgp", "prgsub", "pgpsub"})
        for (const char* evento : {"insert", "delete"})
            elenco.push_back({tabella, evento});
    for (const char* tabella : {"pgp", "prgsub", "pgpsub"})
        elenco.push_back({tabella, "update", {"testo_query"}});
    return elenco;
}

/// When a user who is no supervisor may not write the row.
QString condizione(const Regola& regola) {
    QStringList vietato;
    const QString evento = regola.evento;
    if (regola.riga_propria) {
        for (const char* riga : {"old", "new"})
            if ((evento != "insert" || QString(riga) == "new") && (evento != "delete" || QString(riga) == "old"))
                vietato << QString("not (%1.%2 <=> %3)").arg(riga, regola.riga_propria, chiamante);
    }
    for (const QString& campo : regola.campi)
        vietato << QString("not (new.%1 <=> old.%1)").arg(campo);
    return vietato.isEmpty() ? non_supervisore() : non_supervisore() + " and (" + vietato.join(" or ") + ')';
}

QString nome_trigger(const Regola& regola) {
    return QString("T_%1_DIRITTI_B%2").arg(QString(regola.tabella).toUpper(), QChar(regola.evento[0]).toUpper());
}

QString istruzione(const Regola& regola) {
    const QString messaggio = QString("'l''utente ', %1, ' non può modificare la tabella %2: occorre un supervisore'")
                                  .arg(chiamante, regola.tabella);
    return QString("create trigger %1 before %2 on %3 for each row\nbegin\n"
                   "  declare v_messaggio varchar(200);\n"
                   "  if %4 then\n"
                   "    set v_messaggio = concat(%5);\n"
                   "    signal sqlstate '80000' set message_text = v_messaggio;\n"
                   "  end if;\nend")
        .arg(sql::quote_name(nome_trigger(regola)), regola.evento, sql::quote_name(regola.tabella), condizione(regola),
             messaggio);
}

} // namespace

void crea_trigger_diritti(Schema& sistema) {
    const QStringList tabelle = sistema.tabelle();
    TMyConnection_zt& connessione = sistema.connessione();
    for (const Regola& regola : regole()) {
        if (!tabelle.contains(regola.tabella))
            continue;
        QStringList usati = regola.campi;
        if (regola.riga_propria)
            usati << regola.riga_propria;
        const QStringList campi = sistema.campi(regola.tabella);
        if (!std::ranges::all_of(usati, [&](const QString& campo) { return campi.contains(campo); }))
            continue;
        sistema.annuncia("creazione trigger diritti tabella " + QString(regola.tabella));
        connessione.send("drop trigger if exists " + sql::quote_name(nome_trigger(regola)));
        connessione.send(con_definer_procedura(connessione, istruzione(regola)));
    }
}

} // namespace zt
