#include "production/stampe_ordine.h"

#include "core/messaggi.h"

namespace zt {

void TSTAMPA_ORDINE::FormCreate() {
    TSTAMPA::FormCreate();
    pannello_parametri.set_layout(Row{v_titolo});
    usa_report(ppReport, query_stampa);
}

void TSTAMPA_ORDINE::FormShow() {
    TSTAMPA::FormShow();
    if (progressivo == 0)
        progressivo = codice.integer();
    const auto ordine = ARC.arcdit.select("select numero_documento, data_documento, art_codice from opt"
                                          " where progressivo = :progressivo",
                                          progressivo);
    if (ordine.empty()) {
        messaggio(msg::errore, "l'ordine di produzione " + QString::number(progressivo) + " non esiste");
        Close();
        return;
    }
    v_titolo.set_caption(QString("%1 dell'ordine di produzione n. %2 del %3, articolo %4")
                             .arg(oggetto_stampa(), ordine["numero_documento"].text(),
                                  ordine["data_documento"].date().text(), ordine["art_codice"].text()));
    v_conferma.set_focus();
}

void TSTAMPA_ORDINE::v_confermaClick() {
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

} // namespace zt
