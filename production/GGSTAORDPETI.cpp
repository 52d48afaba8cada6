#include "production/GGSTAORDPETI.h"

#include "core/messaggi.h"
#include "core/numeri.h"
#include "core/record.h"
#include "production/etichetta_ordine.h"

namespace zt {

ZT_REGISTER_FORM(TSTAORDPETI);

void TSTAORDPETI::FormCreate() {
    TSTAMPA::FormCreate();
    usa_report(ppReport_etichette, query_stampa);
    pannello_parametri.set_layout(Column{v_titolo, Row{v_opt_progressivo, v_opt_descrizione}});
}

void TSTAORDPETI::FormShow() {
    TSTAMPA::FormShow();
    if (progressivo == 0)
        progressivo = codice.integer();
    if (progressivo == 0)
        return;
    v_opt_progressivo.set_value(progressivo);
    visualizza_stampa_elabora();
    v_conferma.set_focus();
}

bool TSTAORDPETI::controlla_ordine(bool blocco) {
    return tabella_controllo(opt, v_opt_progressivo, {.blocco = blocco && controllo});
}

void TSTAORDPETI::visualizza_stampa_elabora() {
    controlla_ordine(false);
}

void TSTAORDPETI::controllo_campi() {
    if (controllo)
        controlla_ordine(true);
}

void TSTAORDPETI::v_confermaClick() {
    if (v_opt_progressivo.integer() == 0) {
        messaggio(msg::errore, "indicare il progressivo dell'ordine di produzione");
        v_opt_progressivo.set_focus();
        return;
    }
    if (!tabella_controllo(opt, v_opt_progressivo, {.blocco = true}))
        return;
    progressivo = v_opt_progressivo.integer();
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

void TSTAORDPETI::stampa() {
    // Committed before the print, which may wait on the user: nobody waits for the number meanwhile.
    assegna_etichetta_ordine(ARC.arcdit, progressivo, today());
    visualizza_stampa_elabora();
    svuota_tabella_utente("tabella");
    ARC.arcdit.execute(
        "insert into arc_ordinamento.tabella (utn_codice, campo_intero) values (:utn_codice, :progressivo)",
        sessione.utente_corrente, progressivo);
    prepara_query_stampa();
    TSTAMPA::stampa();
}

void TSTAORDPETI::ppReport_etichetteBeforePrint() {
    TSTAMPA::ppReport_etichetteBeforePrint();
    if (report::Component* quantita = ppReport_etichette.find("pp_quantita_etichetta"))
        quantita->format = formato_numero(sessione.decimali_max_quantita);
}

} // namespace zt
