// The small tools of the order: its cost, its attachments, the internal message about it, and the subcontractor's
// field with the colour of the current phase.

#include "core/messaggi.h"
#include "forms/details/GGGESDAV.h"
#include "platform/base/number.h"
#include "production/GGGESORDP.h"
#include "production/ZZTOTORDP.h"

namespace zt {
namespace {

QString costo(double valore) {
    return format_number(valore, u",0.00;-,0.00;0.00");
}

/// What "totalizza" tells: the cost of the materials, of the processing and of both.
QString testo_totale_ordine(const totale_ordine& totale) {
    return "costo materiale: " + costo(totale.costo_totale - totale.costo_lavorazione) +
           "\rcosto lavorazione: " + costo(totale.costo_lavorazione) +
           "\r\rcosto totale: " + costo(totale.costo_totale);
}

} // namespace

void TGESORDP::v_totalizzaClick() {
    const int progressivo = tabella["progressivo"].integer();
    if (progressivo == 0)
        return;
    messaggio(msg::informazione, testo_totale_ordine(totale_ordine_produzione(ARC.arcdit, progressivo)));
}

void TGESORDP::tool_documenti_allegatiClick() {
    if (v_progressivo.integer() == 0)
        return;
    const auto allegati = ui::create<TGESDAV>();
    if (!allegati->esegui_form)
        return;
    // From the key panel: the order typed may not be the one read yet.
    const int progressivo = v_progressivo.integer();
    allegati->progressivo = progressivo;
    allegati->riga_origine = 0;
    allegati->tipo_documento = "ordine produzione";
    allegati->art_codice =
        ARC.arcdit.value("select art_codice from opt where progressivo = :progressivo", progressivo).text();
    allegati->ShowModal();
}

/// An order whose type asks for it is named in the message, so that the addressee can open it.
void TGESORDP::tool_invio_messaggioClick() {
    if (top.is_open() && !top.empty() && top["messaggio_interattivo"] == "si" && tabella.is_open() &&
        !tabella.empty()) {
        messaggio_interattivo_modulo_documento = "produzione";
        messaggio_interattivo_tipo_documento = "ordine [" + sessione.ditta_corrente + "]";
        messaggio_interattivo_progressivo_documento = tabella["progressivo"].integer();
    }
    TGESDOC::tool_invio_messaggioClick();
}

void TGESORDP::v_frn_codiceEnter() {
    variato_stringa = v_frn_codice.text();
}

/// A new subcontractor changes how the order is made: the phase costs are to be reviewed, and the raw materials go
/// from the subcontractor's warehouse unless subcontracting orders already went out from the old one.
void TGESORDP::v_frn_codiceExit() {
    const QString precedente = variato_stringa;
    controllo_frn_codice(true);
    if (!controllo || !tabella.editing())
        return;
    const QString fornitore = v_frn_codice.text();
    if (fornitore == precedente)
        return;
    if (precedente.isEmpty())
        messaggio(msg::avviso, "essendo modificata la gestione lavorazione sono da rivedere i costi di fase sul ciclo");
    if (fornitore.isEmpty()) {
        modifica_dataset(tabella);
        return;
    }
    const QString deposito = frn.empty() ? QString() : frn["tma_codice_conto_terzi"].text();
    if (deposito.isEmpty() || deposito == tabella["tma_codice_materie_prime"].text())
        return;
    if (ARC.arcdit.exists("select id from oar where documento_origine = 'produzione' and doc_progressivo_origine ="
                          " :progressivo limit 1",
                          tabella["progressivo"].integer())) {
        messaggio(msg::errore, "sono già stati emessi ordini di lavorazione con deposito fornitore\rdiverso da quello"
                               " utilizzato per il fornitore selezionato\rnon verrà modificato il deposito di scarico"
                               " delle materie prime");
        return;
    }
    tabella["tma_codice_materie_prime"] = deposito;
    controllo_tma_codice_materie_prime(false);
}

void TGESORDP::v_fas_codiceChange() {
    const bool aperto = tabella.is_open() && !tabella.empty();
    const QString fase = aperto ? tabella["fas_codice"].text() : QString();
    if (fase.isEmpty())
        v_fas_codice.set_color({});
    else
        v_fas_codice.set_color(fase == tabella["fas_codice_ultima"].text() ? QColor(0, 255, 0) : QColor(Qt::cyan));
}

} // namespace zt
