#include "install/GGDITPG.h"

#include "core/arc.h"
#include "core/messaggi.h"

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
    v_conferma.set_enabled(false);
    v_esci.set_enabled(false);
    const auto uscita = qScopeGuard([this] { v_esci.set_enabled(true); });
    const ui::WaitCursor clessidra;
    const QString database = database_ditta(v_dit_codice.text(), crea_storico);
    ARC.arc.send("create database " + sql::quote_name(database) + " default character set utf8 collate utf8_bin");
    TMyConnection_zt arc_nuovo(ARC.impostazioni_connessione(database));
    arc_nuovo.connect();
    duplica->copia_ditta_attiva(crea_storico, v_dit_codice.text());
    Close();
}

} // namespace zt
