#include "forms/GGSTAPREVCLI.h"

#include "core/lookup.h"
#include "core/numeri.h"
#include "forms/nomi_pdf.h"

namespace zt {

ZT_REGISTER_FORM(TSTAPREVCLI);

namespace {

constexpr auto testata_preventivo = R"(
    select concat('num. ', pvt.numero_documento, ' ', pvt.serie_documento, ' del ',
            date_format(pvt.data_documento, '%d/%m/%Y')) documento,
        pvt.tipo_documento, pvt.tdo_codice, pvt.cli_codice, pvt.data_documento, pvt.numero_documento, pvt.progressivo,
        pvt.serie_documento, concat(trim(nom.descrizione1), nom.descrizione2) nom_descrizione,
        coalesce(nullif(nom.e_mail_preventivi_clienti, ''), nullif(nom.e_mail_vendite, ''), nom.e_mail_amministrazione) e_mail
    from pvt
    inner join nom on nom.codice = pvt.cli_codice
    where pvt.progressivo = :progressivo)";

} // namespace

void TSTAPREVCLI::FormCreate() {
    TSTAMPA::FormCreate();
    pannello_parametri.set_layout(Row{Label7});
    usa_report(ppReport_documenti, query_stampa);
    ppReport_documenti.on_before_print("ppGroupHeaderBand4", [this] { ppGroupHeaderBand4BeforePrint(); });
    tool_email.set_enabled(true);
    tool_email_interattivo.set_enabled(true);

    pdf_per_intestatario = true;
    indirizzo_documento_email = "preventivo vendita";
    descrizione_documenti = ARC.dit["stampa_preventivi"].text();
    nmc_descrizione_01 = ARC.dit["prima_copia_staprev"].text();
    nmc_descrizione_02 = ARC.dit["seconda_copia_staprev"].text();
    nmc_descrizione_03 = ARC.dit["terza_copia_staprev"].text();
    nmc_descrizione_04 = ARC.dit["quarta_copia_staprev"].text();
}

void TSTAPREVCLI::FormShow() {
    TSTAMPA::FormShow();
    scelto_da_elenco = progressivo == 0 && codice.is_blank();
    if (progressivo == 0 && !scegli_preventivo())
        return Close();
    carica_preventivo();
}

void TSTAPREVCLI::FormKeyDown(ui::Key& key) {
    // Not while a print runs.
    if (scelto_da_elenco && v_conferma.enabled() && key.take(Qt::Key_Escape)) {
        progressivo = 0;
        if (!scegli_preventivo()) {
            tasto_esc = true;
            return Close();
        }
        return carica_preventivo();
    }
    TSTAMPA::FormKeyDown(key);
}

void TSTAPREVCLI::carica_preventivo() {
    query.set_sql(testata_preventivo);
    query.open(progressivo);
    Label7.set_caption("Stampa preventivo per cliente:  " + query["documento"].text());
    tipo_documento = query["tipo_documento"].text();
    imposta_intestatario();

    nome_file_email_pdf = query.empty() ? QString()
                                        : nome_pdf_documento({.tipo_documento = tipo_documento,
                                                              .progressivo = progressivo,
                                                              .cli_codice = query["cli_codice"].text(),
                                                              .nom_descrizione = query["nom_descrizione"].text(),
                                                              .data_documento = query["data_documento"].date(),
                                                              .numero_documento = query["numero_documento"].number(),
                                                              .serie_documento = query["serie_documento"].text()});
    v_conferma.set_focus();
}

bool TSTAPREVCLI::scegli_preventivo() {
    Variant scelto = codice;
    if (scelto.is_blank())
        lookup_archivio(ARC.arcdit, "pvt", "PVTPRE", scelto);
    progressivo = scelto.integer();
    return progressivo != 0;
}

void TSTAPREVCLI::imposta_intestatario() {
    cfg_tipo_pdf = tipo_intestatario_pdf(tipo_documento);
    cfg_codice_pdf = nom_codice_email = nom_tool_email_report = query["cli_codice"].text();
    nom_email = query["e_mail"].text();
    tipo_documento_email = "preventivo";
    soggetto_email = "Preventivo " + query["documento"].text().simplified();
    testo_email = "In allegato il preventivo " + query["documento"].text().simplified() + ".";
}

void TSTAPREVCLI::v_confermaClick() {
    TSTAMPA::v_confermaClick();
    esegue_stampa();
}

void TSTAPREVCLI::stampa() {
    svuota_tabella_utente("tabella");
    ARC.arcdit.execute("insert into arc_ordinamento.tabella(utn_codice, campo_intero) "
                       "select :utn_codice, progressivo from pvt where progressivo = :progressivo",
                       sessione.utente_corrente, progressivo);
    prepara_query_stampa();
    ordina_query_stampa("pvr.riga, cnf.sequenza");
    TSTAMPA::stampa();
}

void TSTAPREVCLI::ppReport_documentiBeforePrint() {
    TSTAMPA::ppReport_documentiBeforePrint();
    report::Report& frame = ppReport_documenti;
    frame["pp_label_descrizione_documento"].text = query_stampa["tdo_descrizione"].text();
    frame.for_each([](report::Component& componente) {
        if (componente.name.startsWith("pp_quantita_"))
            componente.format = formato_numero(sessione.decimali_max_quantita);
        else if (componente.name.startsWith("pp_importo_"))
            componente.format = formato_numero(sessione.decimali_importo);
    });

    if (ARC.dit["marchio_documento"] != "si")
        return;
    const auto tdo = ARC.arcdit.select("select codice, marchio_percorso from tdo where codice = :codice",
                                       query["tdo_codice"].value());
    if (frame["pp_documenti_marchio"].load_picture(tdo["marchio_percorso"].text()))
        mostra_marchio(true);
    query_parametri.param("tdo_codice") = tdo["codice"];
    query_parametri.open();
}

void TSTAPREVCLI::ppGroupHeaderBand4BeforePrint() {
    ppReport_documenti["ppGroupHeaderBand4"].visible = !query_stampa["art_codice_cnf"].text().isEmpty();
}

} // namespace zt
