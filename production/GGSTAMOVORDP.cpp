#include "production/GGSTAMOVORDP.h"

#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TSTAMOVORDP);

void TSTAMOVORDP::FormCreate() {
    TSTAMPA_ORDINE::FormCreate();
    // The sub-report's query, as the company may have customised it.
    ordini_fornitori.set_sql(testo_sottoquery("ordini_fornitori"));
    pipelines["pp_ordini_fornitori"] = &ordini_fornitori;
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
