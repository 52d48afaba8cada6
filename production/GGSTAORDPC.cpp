#include "production/GGSTAORDPC.h"

#include "core/numeri.h"

namespace zt {

ZT_REGISTER_FORM(TSTAORDPC);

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
