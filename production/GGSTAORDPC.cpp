#include "production/GGSTAORDPC.h"

#include "core/messaggi.h"
#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TSTAORDPC);

void TSTAORDPC::FormCreate() {
    TSTAMPA::FormCreate();
    pannello_parametri.set_layout(Row{v_titolo});
    usa_report(ppReport, query_stampa);
}

void TSTAORDPC::FormShow() {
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
    v_titolo.set_caption(QString("ciclo di lavorazione dell'ordine di produzione n. %1 del %2, articolo %3")
                             .arg(ordine["numero_documento"].text(), ordine["data_documento"].date().text(),
                                  ordine["art_codice"].text()));
    v_conferma.set_focus();
}

void TSTAORDPC::v_confermaClick() {
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

void TSTAORDPC::stampa() {
    prepara_query_stampa();
    // The sequence is text, and so it sorts.
    ordina_query_stampa("opc.progressivo, opc.sequenza, opc.id");
    query_stampa.param("progressivo") = progressivo;
    TSTAMPA::stampa();
}

void TSTAORDPC::ppReportBeforePrint() {
    TSTAMPA::ppReportBeforePrint();
    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    const bool senza_costi = ARC.utn["importi_magazzino"] == "nascondi";
    ppReport.for_each([&](report::Component& componente) {
        if (componente.name.startsWith("pp_quantita"))
            componente.format = quantita;
        else if (componente.name.startsWith("pp_costo"))
            componente.visible = !senza_costi;
    });
}

} // namespace zt
