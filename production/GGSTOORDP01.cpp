#include "production/GGSTOORDP01.h"

#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/sessione.h"

namespace zt {

ZT_REGISTER_FORM(TSTOORDP01);

void TSTOORDP01::FormCreate() {
    TBASE::FormCreate();
    set_caption("STOORDP01 Selezione movimento di magazzino da stornare");
    set_layout(Column{v_griglia, Row{Stretch{}, v_storna_riga, v_storna_tutto, v_esci}});
    set_window_size(980, 380);
}

void TSTOORDP01::FormShow() {
    TBASE::FormShow();
    mmt_progressivo = 0;
    ultimo_progressivo = 0;
    if (movimenti == nullptr)
        return;
    const QString formato = formato_numero_vuoto(sessione.decimali_max_quantita);
    v_griglia.set_columns({{.field = "data_registrazione", .title = "data"},
                           {.field = "progressivo", .title = "movimento", .width = 9, .format = "0"},
                           {.field = "tmo_codice", .title = "causale", .width = 6},
                           {.field = "tmo_descrizione", .title = "descrizione causale", .width = 18},
                           {.field = "tma_codice", .title = "deposito", .width = 6},
                           {.field = "tma_descrizione", .title = "descrizione deposito", .width = 14},
                           {.field = "numero_documento", .title = "numero", .width = 7, .format = "0"},
                           {.field = "serie_documento", .title = "serie", .width = 5},
                           {.field = "data_documento", .title = "data documento"},
                           {.field = "quantita", .title = "quantità", .width = 10, .format = formato}});
    v_griglia.set_dataset(movimenti);
    if (!movimenti->empty()) {
        movimenti->last();
        ultimo_progressivo = (*movimenti)["progressivo"].integer();
    }
    v_storna_riga.set_enabled(!movimenti->empty());
    v_storna_tutto.set_enabled(!movimenti->empty());
    v_griglia.set_focus();
}

void TSTOORDP01::FormKeyDown(ui::Key& key) {
    if (v_griglia.focused() && key.take(Qt::Key_Return)) {
        v_storna_rigaClick();
        return;
    }
    TBASE::FormKeyDown(key);
    chiudi_con_esc(key);
}

void TSTOORDP01::v_storna_rigaClick() {
    if (movimenti == nullptr || movimenti->empty())
        return;
    const int scelto = (*movimenti)["progressivo"].integer();
    if (opt_situazione == "evaso" && scelto != ultimo_progressivo) {
        messaggio(msg::avviso, "va stornata prima l'ultima produzione effettuata oppure tutta la produzione");
        v_griglia.set_focus();
        return;
    }
    mmt_progressivo = scelto;
    Close();
}

void TSTOORDP01::v_storna_tuttoClick() {
    mmt_progressivo = -1;
    Close();
}

void TSTOORDP01::v_esciClick() {
    mmt_progressivo = 0;
    Close();
}

} // namespace zt
