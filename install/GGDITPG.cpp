#include "install/GGDITPG.h"

#include "core/arc.h"
#include "core/messaggi.h"
#include "framework/GGPASSWD.h"

namespace zt {

ZT_REGISTER_FORM(TDITPG);

void TDITPG::FormCreate() {
    TBASE::FormCreate();
    set_caption("DITPG  Creazione database per nuova ditta");
    set_layout(Column{Row{v_dit_codice, v_database}, v_tabella_elaborata, Row{Stretch{}, v_conferma, v_esci}});
}

void TDITPG::FormShow() {
    TBASE::FormShow();
    if (codice.text().isEmpty())
        return Close();
    duplica.emplace(ARC.arc, ARC.arcdit, codice.text()).v_notifiche = &v_tabella_elaborata;
    mostra_ditta(codice.text());
}

void TDITPG::FormKeyDown(ui::Key& key) {
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
}

void TDITPG::mostra_ditta(const QString& codice_nuova_ditta) {
    duplica->apri_ditta(codice_nuova_ditta);
    v_dit_codice.set_text(duplica->dit_codice);
    v_database.set_text(duplica->dit_descrizione);
    if (duplica->dit_codice.isEmpty()) {
        messaggio(msg::errore, "ditta inesistente");
        Close();
    }
}

void TDITPG::v_confermaClick() {
    std::optional<TMyConnection_zt> amministratore;
    if (const auto account = account_amministratore())
        amministratore.emplace(*account);
    v_conferma.set_enabled(false);
    v_esci.set_enabled(false);
    const auto uscita = qScopeGuard([this] { v_esci.set_enabled(true); });
    const ui::WaitCursor clessidra;
    TMyConnection_zt& arcdit = amministratore ? *amministratore : ARC.arcdit;
    const QString database = database_ditta(v_dit_codice.text(), crea_storico);
    try {
        arcdit.send("create database " + sql::quote_name(database) + " default character set utf8 collate utf8_bin");
    } catch (const sql::ServerError& errore) {
        if (!amministratore)
            throw;
        messaggio(msg::errore, "l'account " + arcdit.settings().user + " non può creare il database " + database +
                                   ": occorre l'account di un amministratore del server\r\r" + errore.message());
        v_conferma.set_enabled(true);
        throw Abort{};
    }
    // Through the account that made it: a user's reaches the new database only once the upgrade has made its objects.
    sql::ConnectionSettings nuovo = arcdit.settings();
    nuovo.database = database;
    TMyConnection_zt(nuovo).connect();
    TDUPLICA_DITTA copia(ARC.arc, arcdit, v_dit_codice.text());
    copia.v_notifiche = &v_tabella_elaborata;
    copia.copia_ditta_attiva(crea_storico, v_dit_codice.text());
    Close();
}

std::optional<sql::ConnectionSettings> TDITPG::account_amministratore() {
    if (ARC.arcdit.is_embedded())
        return std::nullopt;
    const auto richiesta = ui::create<TPASSWD>();
    richiesta->avvertenza =
        "per creare il database della nuova ditta occorre l'account di un amministratore del server";
    richiesta->ShowModal();
    const QString utente = richiesta->v_utente.text();
    if (!richiesta->confermato || utente.isEmpty()) {
        messaggio(msg::errore, "senza l'account di un amministratore del server il database della nuova ditta non "
                               "viene creato");
        throw Abort{};
    }
    sql::ConnectionSettings impostazioni = ARC.arcdit.settings();
    impostazioni.user = utente;
    impostazioni.password = richiesta->v_password.text();
    try {
        TMyConnection_zt(impostazioni).connect();
    } catch (const sql::ServerError& errore) {
        messaggio(msg::errore, "impossibile collegarsi al server come " + utente +
                                   ": il database della nuova ditta non viene creato\r\r" + errore.message());
        throw Abort{};
    }
    return impostazioni;
}

} // namespace zt
