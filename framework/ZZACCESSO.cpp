#include "framework/ZZACCESSO.h"

#include "core/arc.h"
#include "core/credenziali.h"
#include "platform/io/ini_file.h"

namespace zt {
namespace {

constexpr const char* credenziali_errate = "utente o password errati";

/// The owner of the shipped rows and the database administrator are not people of the company.
void controlla_utenti_vietati(const QString& utente) {
    if (utente == "VROX" || utente == "root")
        throw Error("utente non consentito");
}

/// The server took the password, but nothing of the suite is this account's: an account made before its user, one
/// left by a user who went, or one named like a user in another case.
Error account_estraneo(const QString& utente) {
    return Error("l'utente " + utente +
                 " è un account del server ma non è un utente della procedura: un supervisore deve prima aggiungerlo "
                 "agli utenti, poi l'amministratore del server gli assegna i diritti (i codici distinguono maiuscole e "
                 "minuscole)");
}

/// The server took the password, but the account holds no right on the system database.
Error account_senza_diritti(const QString& utente) {
    return Error("l'utente " + utente +
                 " è un account del server senza diritti sugli archivi della procedura: se non è un utente della "
                 "procedura, un supervisore deve prima aggiungerlo agli utenti, poi l'amministratore del server gli "
                 "assegna i diritti (i codici distinguono maiuscole e minuscole); se il suo codice ha account del "
                 "server anche a un altro host, l'amministratore deve eliminarli e poi assegnargli di nuovo i diritti");
}

void prova_connessione_arc(const QString& utente, const QString& password) {
    constexpr int database_negato = 1044; // after the password was taken
    try {
        ARC.connetti(utente, password);
    } catch (const sql::ServerError& errore) {
        if (errore.number() == sql::ServerError::access_denied && !installazione.embedded())
            throw Error(credenziali_errate);
        if (errore.number() == database_negato && !installazione.embedded())
            throw account_senza_diritti(utente);
        throw Error("impossibile collegarsi al database\r" + errore.message());
    }
}

/// On a server of the installation's own a user's code is one account, '<codice>'@'%': the triggers could not tell
/// which of two accounts of a name is calling. The suite's function, which reads the accounts, says so; an
/// installation whose upgrade has not made it yet passes.
void controlla_account_unico() {
    if (installazione.embedded() || !installazione.codice_cliente_cloud.isEmpty() ||
        !ARC.arc.exists("select 1 from information_schema.routines where routine_schema = database() "
                        "and routine_name = 'F_ACCOUNT_CHIAMANTE'"))
        return;
    if (const QString rifiuto = ARC.arc.value("select F_ACCOUNT_CHIAMANTE()").text(); !rifiuto.isEmpty())
        throw Error(rifiuto);
}

/// A user may go without a password only when none was ever given and `salta_password` says so.
bool password_corrisponde(const QString& password) {
    if (ARC.utn["codice_accesso"] == "")
        return password.isEmpty() && ARC.utn["salta_password"] == "si";
    return ARC.utn["codice_accesso"] == md5_testo(password);
}

void accesso_utente(const QString& utente, const QString& password) {
    if (installazione.embedded()) {
        if (!ARC.carica_utente(utente) || !password_corrisponde(password))
            throw Error(credenziali_errate);
        return;
    }
    if (!ARC.carica_utente(utente))
        throw account_estraneo(utente);
}

void controlla_manutenzione(const QString& utente) {
    const QString manutentore = ARC.arc.value("select utn_codice_manutenzione from ggg where codice = 'G'").text();
    if (!manutentore.isEmpty() && manutentore != utente)
        throw Error("il programma è in manutenzione a cura dell'utente " + manutentore +
                    "\rnon è possibile accedere fino al termine dell'operazione");
}

} // namespace

bool TACCESSO::verifica_accesso(const QString& utente_interfaccia, const QString& password_interfaccia) {
    *this = {};
    try {
        if (utente_interfaccia.isEmpty())
            throw Error("indicare il codice utente");
        controlla_utenti_vietati(utente_interfaccia);
        prova_connessione_arc(utente_interfaccia, password_interfaccia);
        controlla_account_unico();
        accesso_utente(utente_interfaccia, password_interfaccia);
        controlla_manutenzione(utente_interfaccia);
    } catch (const Error& errore) {
        ARC.disconnetti();
        rifiuto = errore.message();
        return false;
    }
    utente = utente_interfaccia;
    password = password_interfaccia;
    return true;
}

QString TACCESSO::ultimo_utente() {
    if (!installazione.ultimo_utente_login)
        return {};
    return io::IniFile(installazione.file_configurazione()).value(sezione_funzioni_varie, "ultimo_utente");
}

void TACCESSO::ricorda_ultimo_utente(bool ricorda) const {
    if (ARC.utn.has_field("disabilita_ricorda_utente") && ARC.utn["disabilita_ricorda_utente"] == "si")
        ricorda = false;
    try {
        scrivi_configurazione(sezione_funzioni_varie, "ultimo_utente", ricorda ? utente : QString());
        scrivi_configurazione(sezione_funzioni_varie, "ultimo_utente_login", ricorda ? "si" : "no");
        installazione.ultimo_utente_login = ricorda;
    } catch (const Error& errore) {
        qWarning("%s", errore.what());
    }
}

} // namespace zt
