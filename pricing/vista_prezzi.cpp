#include "pricing/vista_prezzi.h"

namespace zt {
namespace {

ui::DataGrid::Options completa(ui::DataGrid::Options opzioni, sql::Dataset& query, ui::Handler doppio_click) {
    opzioni.dataset = &query;
    if (!opzioni.on_double_click)
        opzioni.on_double_click = std::move(doppio_click);
    return opzioni;
}

} // namespace

vista_prezzi::vista_prezzi(ui::DataGrid::Options griglia)
    : v_griglia(add<trzdbgrid_zt>("v_griglia", completa(std::move(griglia), query, [this] { invio_griglia(); }))) {}

void vista_prezzi::azzera_prezzo() {
    prezzo = 0;
    tsm_codice_art.clear();
    modificato = false;
}

void vista_prezzi::assegna_prezzo() {
    if (modificabile && query.is_open() && !query.empty()) {
        prendi_prezzo();
        modificato = true;
    }
    Close();
}

bool vista_prezzi::importi_nascosti(const QString& impostazione) {
    if (ARC.utn[impostazione] != "nascondi")
        return false;
    messaggio(msg::errore, "l'utente non può operare con questo programma");
    Close();
    return true;
}

void vista_prezzi::FormKeyDown(ui::Key& key) {
    TFORMBASE::FormKeyDown(key);
    if (v_griglia.focused() && key.take(Qt::Key_Return))
        invio_griglia();
}

void apri_documento_alla_riga(const QString& programma, int progressivo, int riga) {
    constexpr int riga_passata = 29;
    sessione.valori_passati[riga_passata] = riga;
    esegui_programma(programma, progressivo);
}

} // namespace zt
