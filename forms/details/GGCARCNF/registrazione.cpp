#include "forms/details/GGCARCNF.h"

#include "core/numeri.h"
#include "core/record.h"
#include "framework/GGIMPALF.h"
#include "framework/diritti.h"
#include "platform/base/number.h"

namespace zt {

// Storing.

void TCARCNF::before_post() {
    TRIGHECNF::before_post();
    controlla_sconto_massimo();
}

/// The list's password is checked as the list's maintenance stored it, by the company's function: a list without one
/// lets no such sale pass.
void TCARCNF::controlla_sconto_massimo() {
    if (tabella["art_codice"].text().isEmpty() || numero("prezzo_netto_listino") == 0 || sconto_massimo == 0)
        return;
    const double listino = arrotonda_importo(numero("prezzo_netto_listino") * numero("quantita"));
    if (arrotonda_importo((100 - sconto_massimo) * listino / 100) <= arrotonda_importo(numero("importo")))
        return;
    messaggio(msg::avviso, "è stato applicato uno sconto superiore al massimo consentito");
    if (blocco_sconto_massimo != "si")
        return;
    const auto rifiuta = [this] {
        v_art_codice.set_focus();
        throw Abort{};
    };
    const auto accettata = [this](const QString& password) {
        return ARC.arcdit.value("select F_PASSWORD_SCONTO_MASSIMO(:listino, :password)", listino_sconto_massimo,
                                password) == "si";
    };
    if (accettata(""))
        rifiuta();
    const auto digitata = chiedi_valore({.v_form_caption = "Password per accettazione vendita",
                                         .v_descrizione_caption = "password",
                                         .tipo_campo = "alfa",
                                         .v_width_campo = 8,
                                         .campo_password = true,
                                         .valore_passato = QString()});
    if (!digitata)
        rifiuta();
    if (accettata(digitata->text()))
        return;
    if (tentativi_password_esauriti())
        messaggio(msg::errore, tentativi_esauriti);
    rifiuta();
}

void TCARCNF::after_post() {
    if (!in_esplosione) {
        aggiorna_totali();
        mostra_giacenze();
    }
    TRIGHECNF::after_post();
}

void TCARCNF::after_delete() {
    TRIGHECNF::after_delete();
    aggiorna_totali();
}

// The totals.

void TCARCNF::aggiorna_totali() {
    apri_query(query, configurazione);
    totali.importo_materiale = query["importo_materiale"].number();
    leggi_costo_materiale();
    aggiorna_totali_manodopera();
}

void TCARCNF::calcola_margine() {
    TRIGHECNF::calcola_margine();
    v_profitto.set_value(totali.profitto());
    v_margine.set_value(format_number(totali.margine(), formato_numero(2)) + " %");
    const QColor colore = colore_margine(totali.profitto());
    v_profitto.set_color(colore);
    v_margine.set_color(colore);
}

} // namespace zt
