// Placeholders while the parts of the issuing are written; each part moves its definitions into its own file and
// deletes them here, leaving the group's marker line. The file goes once all are gone.
#include "issuing/GGSTAVEN.h"

namespace zt {

// --- form
TSTAVEN::TSTAVEN() = default;
void TSTAVEN::FormCreate() {
    movmag = std::make_unique<TMOVMAG>(ARC.arcdit);
    calsca = std::make_unique<TCALSCA>();
    TSTAMPA::FormCreate();
}
void TSTAVEN::FormShow() {
    TSTAMPA::FormShow();
    tipo = &tipo_stampa(tipo_documento);
    testata.set_sql("select * from " + tipo->testata() + " where progressivo = :progressivo");
    righe.set_sql("select * from " + tipo->righe() + " where progressivo = :progressivo and riga = :riga");
    righe_situazione.set_sql("update " + tipo->righe() +
                             " set situazione = 'evaso' where progressivo = :progressivo and situazione = 'inserito'");
    pagamento_personalizzato.set_sql("select * from " + tipo->rate() + " where progressivo = :progressivo");
}
void TSTAVEN::v_confermaClick() {
    TSTAMPA::v_confermaClick();
}
void TSTAVEN::controllo_campi() {}
void TSTAVEN::visualizza_stampa_elabora() {}
void TSTAVEN::v_al_numero_documentoEnter() {}
void TSTAVEN::v_al_numero_documentoExit() {}
void TSTAVEN::v_alla_serie_documentoEnter() {}
void TSTAVEN::v_alla_serie_documentoExit() {}
void TSTAVEN::v_alla_data_documentoEnter() {}
void TSTAVEN::v_dalla_data_documentoExit() {}
void TSTAVEN::v_alla_data_documentoExit() {}
void TSTAVEN::v_data_consegnaExit() {}
void TSTAVEN::v_data_validitaExit() {}
void TSTAVEN::v_tipo_stampaChange() {}
void TSTAVEN::v_tipo_stampaExit() {}
void TSTAVEN::v_ordinamentoChange() {}
void TSTAVEN::v_aggiorna_numerazioneClick() {}
void TSTAVEN::v_nom_codice_raggruppamentoExit() {}
void TSTAVEN::v_tiv_codiceExit() {}
void TSTAVEN::v_tcdc_codiceEnter() {}
void TSTAVEN::v_tcdc_codiceExit() {}
void TSTAVEN::v_selcliClick() {}
void TSTAVEN::v_selfrnClick() {}
void TSTAVEN::v_selnomClick() {}
void TSTAVEN::v_seltagClick() {}
void TSTAVEN::regola_ordinamento() {}
void TSTAVEN::richiesta_filtro_clienti() {}
void TSTAVEN::richiesta_filtro_fornitori() {}
void TSTAVEN::richiesta_filtro_nominativi() {}
void TSTAVEN::richiesta_filtro_agenti() {}
void TSTAVEN::controllo_nominativo_raggruppamento(bool) {}
void TSTAVEN::controllo_codice_iva(bool) {}
void TSTAVEN::controllo_codice_stampa(bool) {}

// --- selection
void TSTAVEN::selezione_documenti() {}

// --- build

// --- amounts and addresses

// --- rows

// --- after the print

// --- report
void TSTAVEN::ppReport_documentiBeforePrint() {
    TSTAMPA::ppReport_documentiBeforePrint();
}

} // namespace zt
