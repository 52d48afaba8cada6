#include "install/ZZACCAGG.h"

#include "core/configurazione.h"
#include "core/messaggi.h"
#include "platform/io/ini_file.h"

namespace zt {

void assegna_account(TMyConnection_zt& connessione, const QString& utente, const QString& password) {
    sql::ConnectionSettings impostazioni = connessione.settings();
    impostazioni.user = utente;
    impostazioni.password = password;
    connessione.configure(std::move(impostazioni));
}

bool TACCAGG::verifica_accesso(const QString& utente_interfaccia, const QString& password_interfaccia) {
    return controlla_utenti_vietati(utente_interfaccia) &&
           prova_connessione_arc(utente_interfaccia, password_interfaccia);
}

bool TACCAGG::controlla_utenti_vietati(const QString& utente_login) {
    if (utente_login != "VROX" && utente_login != "root")
        return true;
    messaggio(msg::errore, "utente non consentito");
    return false;
}

bool TACCAGG::prova_connessione_arc(const QString& utente_interfaccia, const QString& password_interfaccia) {
    if (utente_interfaccia.isEmpty() || password_interfaccia.isEmpty())
        return false;
    try {
        assegna_account(arc, utente_interfaccia, password_interfaccia);
        arc.connect();
        return true;
    } catch (const Error&) {
        assegna_account(arc, {}, {});
        risposta = "impossibile collegarsi al database";
        return false;
    }
}

void TACCAGG::mostra_risposta() const {
    if (!risposta.isEmpty())
        messaggio(msg::errore, risposta);
}

void TACCAGG::ricorda_ultimo_utente(bool ricorda) {
    io::IniFile zt_cfg("zt.cfg");
    zt_cfg.set(sezione_funzioni_varie, "ultimo_utente_login", ricorda ? "si" : "no");
    zt_cfg.save();
}

} // namespace zt
