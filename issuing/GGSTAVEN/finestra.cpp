// The form: what its creation and show read for the kind, its panel, and the confirmation.

#include "issuing/GGSTAVEN.h"

#include "core/controlli.h"
#include "core/finestre.h"
#include "documents/postings/analitica_piede.h"
#include "platform/ui/registry.h"

#include <QRegularExpression>

namespace zt {

namespace {

/// The transport schedule of a document, with its carrier, customer and warehouse; "xxx" is the kind's schedule
/// table and "yyy" its header table. Only a carrier ("vettore") gives a row.
constexpr auto testo_scheda_trasporto = R"(
    select xxx.*, yyy.tipo_documento, yyy.numero_documento, yyy.serie_documento, yyy.data_documento,
        tdo.descrizione_documento tdo_descrizione_documento,
        concat(trim(tsp.descrizione1), ' ', tsp.descrizione2) tsp_descrizione, tsp.via tsp_via,
        concat(trim(tsp.cap), ' ', trim(tsp.citta), ' ', tsp.provincia) tsp_cap_citta_provincia,
        tsp.telefono tsp_telefono, tsp.partita_iva tsp_partita_iva, tsp.iscrizione_albo tsp_iscrizione_albo,
        concat(trim(nom.descrizione1), ' ', nom.descrizione2) cli_descrizione, nom.via_legale cli_via,
        concat(trim(nom.cap_legale), ' ', trim(nom.citta_legale), ' ', nom.provincia_legale) cli_cap_citta_provincia,
        nom.telefono cli_telefono, nom.partita_iva cli_partita_iva,
        tma.via tma_via, concat(trim(tma.cap), ' ', trim(tma.citta), ' ', tma.provincia) tma_cap_citta_provincia,
        yyy.via cli_via_destinazione,
        concat(trim(yyy.cap), ' ', trim(yyy.citta), ' ', yyy.provincia) cli_cap_citta_destinazione
    from xxx
    inner join yyy on yyy.progressivo = xxx.progressivo
    inner join tdo on tdo.codice = yyy.tdo_codice
    inner join tsp on tsp.codice = yyy.tsp_codice
    inner join nom on nom.codice = yyy.cli_codice
    left join tma on tma.codice = yyy.tma_codice
    where xxx.progressivo = :progressivo and tsp.tipo = 'vettore')";

/// A document key handed over by the caller: a number other than 0.
bool e_documento(const QString& codice) {
    static const QRegularExpression numero(R"(^[0-9+\-,.]+$)");
    static const QRegularExpression non_zero("[1-9]");
    return numero.match(codice).hasMatch() && non_zero.match(codice).hasMatch();
}

} // namespace

TSTAVEN::TSTAVEN() = default;

void TSTAVEN::FormCreate() {
    tipo = &tipo_stampa(tipo_documento);
    movmag = std::make_unique<TMOVMAG>(ARC.arcdit);
    calsca = std::make_unique<TCALSCA>(ARC.arcdit);
    totacq = std::make_unique<TTOTACQ>(scrivi_analitica_piede);

    const auto tcr =
        ARC.arcdit.select("select art_codice, tiv_codice from tcr where codice = :codice", sessione.ditta_corrente);
    art_codice_acconto_contratti = tcr["art_codice"].text();
    tiv_codice_acconto_contratti = tcr["tiv_codice"].text();

    TSTAMPA::FormCreate();
    usa_report(ppReport_documenti, query_stampa);
    collega_eventi_documenti();

    tipo_documento_nmldoc = tipo->tipo_documento_nmldoc;
    indirizzo_documento_email = tipo->indirizzo_documento_email;
    stampa_ddt_articoli_non_fiscali = ARC.dit["stampa_ddt_articoli_non_fiscali"].text();
    descrizione_documenti = ARC.dit[tipo->impostazione_intestazione].text();
    const auto didascalia = [this](const char* copia) {
        return tipo->suffisso_copie.isEmpty() ? QString() : ARC.dit[copia + tipo->suffisso_copie].text();
    };
    nmc_descrizione_01 = didascalia("prima_copia_");
    nmc_descrizione_02 = didascalia("seconda_copia_");
    nmc_descrizione_03 = didascalia("terza_copia_");
    nmc_descrizione_04 = didascalia("quarta_copia_");
    interruzione_elaborazione = true;
    tool_stampa_pdf.set_hint("stampa e successiva generazione automatica file pdf nella cartella email");
    // Each document goes out to its own party: the mail buttons have what they need.
    tool_stampa_pdf.on_click.connect([this] { tool_stampa_pdfClick(); });
    tool_stampa_pdf.set_visible(true);
    for (ui::ToolButton* invio : {&tool_email, &tool_email_interattivo, &tool_stampa_pdf})
        invio->set_enabled(true);

    if (tipo->copia_collegata) {
        testata_collegato = "select * from " + tipo->testata() + " where progressivo = :progressivo";
        righe_collegato = "select * from " + tipo->righe() + " where progressivo = :progressivo order by sequenza";
    }

    // The panel fits a screen of 1024 x 768: the party filters sit beside the codes that also narrow the choice, and
    // the check boxes go in three columns: what chooses the documents, what they print, what the run does after.
    pannello_parametri.set_layout(Column{
        Group{"documenti",
              Table{Row{v_dal_numero_documento, v_dalla_serie_documento, v_dalla_data_documento, v_data_consegna},
                    Row{v_al_numero_documento, v_alla_serie_documento, v_alla_data_documento, v_data_validita}}},
        Group{"stampa", Table{Row{v_tipo_stampa, v_scheda_trasporto}, Row{v_ordinamento, v_ordinamento_numerazione}}},
        Group{"selezione", Row{Column{Row{v_nom_codice_raggruppamento, v_nom_descrizione},
                                      Row{v_tiv_codice, v_tiv_descrizione}, Row{v_tcdc_codice, v_tcdc_descrizione}},
                               Table{Row{v_selcli, v_selfrn}, Row{v_selnom, v_seltag}}}},
        Group{"opzioni",
              Row{Column{v_controllo_totale, v_autorizzazione_email, v_fattura_conto_vendita, v_stampa_cliente},
                  Column{v_stampa_italiano, v_prezzo_ddt, v_stampa_prezzo_netto},
                  Column{v_aggiorna_numerazione, v_stampa_allegati, v_cancella_mmt_vuoti}, Stretch{}}}});
}

void TSTAVEN::FormShow() {
    // A caller may ask for the professional variant of any program, before the base's show clears what it passed.
    if (const Variant& professionisti = sessione.valori_passati[29]; !professionisti.is_null())
        fattura_professionisti = professionisti.text();
    if (!sessione.progressivo_gesven.isEmpty())
        codice = std::exchange(sessione.progressivo_gesven, {});
    TSTAMPA::FormShow();
    tr0.open(sessione.ditta_corrente);

    for (ui::Button* filtro : {&v_selcli, &v_selfrn, &v_selnom, &v_seltag})
        filtro->set_enabled(false);
    if (tipo->per_fornitori()) {
        v_selfrn.set_enabled(true);
    } else {
        (tipo->per_nominativi() ? v_selnom : v_selcli).set_enabled(true);
        v_seltag.set_enabled(true);
    }

    testata.set_sql("select * from " + tipo->testata() + " where progressivo = :progressivo");
    righe.set_sql("select * from " + tipo->righe() + " where progressivo = :progressivo and riga = :riga");
    righe_situazione.set_sql("update " + tipo->righe() +
                             " set situazione = 'evaso' where progressivo = :progressivo and situazione = 'inserito'");
    pagamento_personalizzato.set_sql("select * from " + tipo->rate() +
                                     " where progressivo = :progressivo order by rata");
    tipo_numerazione = tipo->tipo_numerazione;
    tipo_esistenza = tipo->tipo_esistenza();
    schtrs.set_sql(
        QString(testo_scheda_trasporto).replace("xxx", tipo->scheda_trasporto()).replace("yyy", tipo->testata()));
    v_prezzo_ddt.set_enabled(tipo->prezzo_facoltativo());
    // Mail leaves from the user's own account: without its host or sender neither mail mode is offered. A direct PDF
    // print has switched both off already.
    if (!tool_pdf.down()) {
        tool_email.set_enabled(posta_utente());
        tool_email_interattivo.set_enabled(posta_utente());
    }

    // Quotes and orders are always printed anew; their dates of delivery and validity only take defaults.
    v_data_consegna.set_enabled(tipo->preventivo_od_ordine());
    v_data_validita.set_enabled(tipo->preventivo());
    v_tipo_stampa.set_enabled(!tipo->preventivo_od_ordine());
    v_stampa_cliente.set_enabled(tipo->preventivo_od_ordine());
    v_stampa_cliente.set_checked(tipo->preventivo_od_ordine() && ARC.dit["stampa_cliente_vendite"] == "si");
    if (!tipo->numera_in_stampa()) {
        v_aggiorna_numerazione.set_checked(false);
        v_aggiorna_numerazioneClick();
    }
    v_fattura_conto_vendita.set_enabled(true);
    if (tipo->per_nominativi() || tipo->per_fornitori())
        disabilita_controllo(v_nom_codice_raggruppamento);

    if (e_documento(codice.text())) {
        mostra_documento_singolo();
    } else {
        progressivo_passato = 0;
        modalita_invio_passata.clear();
        schtrs.close();
        disabilita_controllo(v_stampa_prezzo_netto);
        visualizzazione_diretta_pdf = false;
    }

    // The schedule is read for the one document handed over: over ranges there is none to print, and neither for a
    // document without a schedule or whose shipper is no carrier. The option is offered only when it prints.
    const bool scheda_trasporto =
        progressivo_passato != 0 && tipo->con_scheda_trasporto() && schtrs.is_open() && !schtrs.empty();
    v_scheda_trasporto.set_enabled(scheda_trasporto);
    if (scheda_trasporto) {
        const QString impostazione = ARC.dit["stampa_scheda_trasporto"].text();
        if (v_scheda_trasporto.items().contains(impostazione))
            v_scheda_trasporto.set_text(impostazione);
    } else {
        v_scheda_trasporto.set_index(0);
    }
    regola_ordinamento();
    completa_documento_singolo();
}

void TSTAVEN::v_confermaClick() {
    TSTAMPA::v_confermaClick();
    selezione_documenti();
}

void TSTAVEN::apri_scheda_trasporto() {
    if (!schtrs.is_open() || schtrs.empty())
        return;
    // Whoever asked for it is told when there is nothing to print it with.
    if (!ui::is_form_registered("TSTASCHTRS")) {
        messaggio(msg::avviso, "la stampa della scheda di trasporto non fa parte di questa installazione");
        return;
    }
    const auto scheda = crea_finestra<finestra_scheda_trasporto>("STASCHTRS");
    if (!scheda)
        return;
    scheda->testo_query = schtrs.sql();
    scheda->progressivo_passato = static_cast<int>(progressivo_passato);
    scheda.form->ShowModal();
}

} // namespace zt
