// Placeholders while the parts of the issuing are written; each part moves its definitions into its own file and
// deletes them here, leaving the group's marker line. The file goes once all are gone.
#include "issuing/GGSTAVEN.h"

namespace zt {

// --- form
TSTAVEN::TSTAVEN() = default;
void TSTAVEN::FormCreate() {
    TSTAMPA::FormCreate();
    collega_eventi_documenti();
}
void TSTAVEN::FormShow() {
    TSTAMPA::FormShow();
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
void TSTAVEN::stampa() {
    TSTAMPA::stampa();
}
void TSTAVEN::numera_documenti() {}
void TSTAVEN::intestazione_documento() {}
void TSTAVEN::apri_descrizioni_lingua(const QString&) {}
void TSTAVEN::posta_documento() {}

// --- amounts and addresses
void TSTAVEN::azzera_totali_iva() {}
void TSTAVEN::importi_documento() {}
void TSTAVEN::scadenze_documento() {}
void TSTAVEN::indirizzi_documento() {}

// --- rows
void TSTAVEN::righe_documento() {}
void TSTAVEN::azzera_riga_stampa() {}
void TSTAVEN::riferimento_documento_origine(const QString&, int) {}
void TSTAVEN::oscillazione_cambio_riga() {}

// --- after the print
void TSTAVEN::aggiornamenti_dopo_stampa() {}
void TSTAVEN::aggiorna_numero_collegati(double) {}
void TSTAVEN::cancella_movimenti_vuoti() {}

// --- report

} // namespace zt
