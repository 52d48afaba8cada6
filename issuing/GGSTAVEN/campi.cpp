// The fields of the panel: their defaults and bounds, the sort they allow, and the checks of their codes.

#include "issuing/GGSTAVEN.h"

#include "core/controlli.h"

namespace zt {

namespace {

/// What an open end of the number and series ranges becomes.
constexpr double ultimo_numero_documento = 999'999'999;
const QString ultima_serie_documento = "zzzz";

/// A date of an invoice, DDT or receipt stays in the fiscal year.
bool fuori_esercizio(const Date& data) {
    return data < sessione.data_inizio || data > sessione.data_bilancio;
}

} // namespace

void TSTAVEN::v_al_numero_documentoEnter() {
    if (v_al_numero_documento.number() == 0) {
        v_al_numero_documento.set_value(v_dal_numero_documento.number());
        v_al_numero_documento.select_all();
    }
}

void TSTAVEN::v_al_numero_documentoExit() {
    if (controllo)
        completa_al_numero_documento();
}

void TSTAVEN::v_alla_serie_documentoEnter() {
    if (v_alla_serie_documento.text().trimmed().isEmpty()) {
        v_alla_serie_documento.set_text(v_dalla_serie_documento.text());
        v_alla_serie_documento.select_all();
    }
}

void TSTAVEN::v_alla_serie_documentoExit() {
    if (controllo)
        completa_alla_serie_documento();
}

void TSTAVEN::v_alla_data_documentoEnter() {
    if (v_alla_data_documento.date().empty())
        v_alla_data_documento.set_value(v_dalla_data_documento.date());
}

void TSTAVEN::v_dalla_data_documentoExit() {
    if (controllo)
        correggi_dalla_data_documento();
    regola_ordinamento();
}

void TSTAVEN::v_alla_data_documentoExit() {
    if (controllo)
        correggi_alla_data_documento();
    regola_ordinamento();
}

void TSTAVEN::v_data_consegnaExit() {
    if (controllo)
        completa_data_aperta(v_data_consegna);
}

void TSTAVEN::v_data_validitaExit() {
    if (controllo)
        completa_data_aperta(v_data_validita);
}

void TSTAVEN::completa_al_numero_documento() {
    if (v_al_numero_documento.number() == 0)
        v_al_numero_documento.set_value(ultimo_numero_documento);
}

void TSTAVEN::completa_alla_serie_documento() {
    if (v_alla_serie_documento.text().isEmpty())
        v_alla_serie_documento.set_text(ultima_serie_documento);
}

void TSTAVEN::correggi_dalla_data_documento() {
    if (!tipo->preventivo_od_ordine() && fuori_esercizio(v_dalla_data_documento.date()))
        v_dalla_data_documento.set_value(sessione.data_inizio);
}

void TSTAVEN::correggi_alla_data_documento() {
    if (tipo->preventivo_od_ordine()) {
        completa_data_aperta(v_alla_data_documento);
    } else if (fuori_esercizio(v_alla_data_documento.date())) {
        v_alla_data_documento.set_value(sessione.data_bilancio);
    }
}

void TSTAVEN::completa_data_aperta(trzdatetimeedit_zt& data) {
    if (data.enabled() && data.date().empty())
        data.set_value(data_fine_illimitata);
}

void TSTAVEN::v_tipo_stampaChange() {
    // A reprint keeps the numbers that the documents have.
    if (v_tipo_stampa.text() == "ristampa") {
        v_aggiorna_numerazione.set_checked(false);
        v_aggiorna_numerazione.set_enabled(false);
        v_aggiorna_numerazioneClick();
    } else {
        v_aggiorna_numerazione.set_enabled(true);
    }
}

void TSTAVEN::v_tipo_stampaExit() {
    regola_ordinamento();
}

void TSTAVEN::regola_ordinamento() {
    // Over several days the documents print in the order of their numbers, which follows their dates.
    if (v_tipo_stampa.text() != "ristampa" && v_alla_data_documento.date() != v_dalla_data_documento.date()) {
        v_ordinamento.set_text("data documento");
        v_ordinamento.set_enabled(false);
    } else {
        v_ordinamento.set_enabled(true);
    }
}

void TSTAVEN::v_ordinamentoChange() {
    static const std::map<QString, QString> numerazione = {{"data documento", "progressivo"},
                                                           {"descrizione cliente", "descrizione cliente"},
                                                           {"cliente", "codice cliente"}};
    if (const auto scelta = numerazione.find(v_ordinamento.text()); scelta != numerazione.end())
        v_ordinamento_numerazione.set_text(scelta->second);
}

void TSTAVEN::v_aggiorna_numerazioneClick() {
    imposta_abilitazione(v_ordinamento_numerazione, v_aggiorna_numerazione.checked());
}

void TSTAVEN::v_nom_codice_raggruppamentoExit() {
    controllo_nominativo_raggruppamento(true);
}

void TSTAVEN::v_tiv_codiceExit() {
    controllo_codice_iva(true);
}

void TSTAVEN::v_tcdc_codiceExit() {
    controllo_codice_stampa(true);
}

void TSTAVEN::controllo_nominativo_raggruppamento(bool blocco) {
    tabella_controllo(nom, v_nom_codice_raggruppamento, {.accetta_vuoto = true, .blocco = blocco});
}

void TSTAVEN::controllo_codice_iva(bool blocco) {
    tabella_controllo(tiv, v_tiv_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TSTAVEN::controllo_codice_stampa(bool blocco) {
    tabella_controllo(tcdc, v_tcdc_codice, {.accetta_vuoto = true, .blocco = blocco});
}

void TSTAVEN::controllo_campi() {
    if (progressivo_passato == 0) {
        completa_al_numero_documento();
        completa_alla_serie_documento();
        correggi_dalla_data_documento();
        correggi_alla_data_documento();
        completa_data_aperta(v_data_consegna);
        completa_data_aperta(v_data_validita);
        controllo_nominativo_raggruppamento(true);
        controllo_codice_iva(true);
    }
    controllo_codice_stampa(true);
}

void TSTAVEN::visualizza_stampa_elabora() {
    controllo_nominativo_raggruppamento(false);
    controllo_codice_iva(false);
    controllo_codice_stampa(false);
}

} // namespace zt
