#include "pricing/campi_prezzo.h"

#include "core/controlli.h"
#include "core/numeri.h"
#include "core/sessione.h"

namespace zt {

trznumericedit_zt& aggiungi_prezzo(ui::Form& form, QString nome, opzioni_campo opzioni) {
    opzioni.decimals = sessione.decimali_max_prezzo;
    opzioni.format = formato_numero_vuoto(sessione.decimali_max_prezzo);
    return form.add<trznumericedit_zt>(std::move(nome), opzioni);
}

trzedit_zt& aggiungi_sconto(ui::Form& form, QString nome, opzioni_campo opzioni) {
    opzioni.hint = "codice sconto [F4 F5 F6] [Ctrl+F5=percentuali di sconto]";
    opzioni.max_length = 4;
    opzioni.lookcoll = {.table = "tsm", .visname = "TSM", .program = "GESTSM"};
    auto& campo = form.add<trzedit_zt>(std::move(nome), opzioni);
    campo.on_key_down.connect([&campo](ui::Key& key) {
        if (!key.take(Qt::Key_F5, ui::Ctrl))
            return;
        sconti_percentuale(campo);
        campo.form().focus_next(campo);
    });
    return campo;
}

} // namespace zt
