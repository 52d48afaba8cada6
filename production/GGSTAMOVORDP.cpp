#include "production/GGSTAMOVORDP.h"

#include "core/messaggi.h"
#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TSTAMOVORDP);

void TSTAMOVORDP::FormCreate() {
    TSTAMPA::FormCreate();
    pannello_parametri.set_layout(Row{v_titolo});
    usa_report(ppReport, query_stampa);
    // The sub-report's query, as the company may have customised it.
    ordini_fornitori.set_sql(testo_sottoquery("ordini_fornitori"));
    pipelines["pp_ordini_fornitori"] = &ordini_fornitori;
}

void TSTAMOVORDP::FormShow() {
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
    v_titolo.set_caption(QString("materia prima disposta per l'ordine di produzione n. %1 del %2, articolo %3")
                             .arg(ordine["numero_documento"].text(), ordine["data_documento"].date().text(),
                                  ordine["art_codice"].text()));
    v_conferma.set_focus();
}

void TSTAMOVORDP::v_confermaClick() {
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

void TSTAMOVORDP::stampa() {
    prepara_query_stampa();
    ordina_query_stampa("opr.progressivo, opr.riga");
    query_stampa.param("progressivo") = progressivo;
    query_stampa.param("tma_codice_principale") = ARC.dit["tma_codice_principale"].text();
    ordini_fornitori.param("progressivo") = progressivo;
    TSTAMPA::stampa();
}

void TSTAMOVORDP::ppReportBeforePrint() {
    TSTAMPA::ppReportBeforePrint();
    const QString quantita = formato_numero_vuoto(sessione.decimali_max_quantita);
    ppReport.for_each([&](report::Component& componente) {
        if (componente.name.startsWith("pp_quantita"))
            componente.format = quantita;
    });
}

} // namespace zt
