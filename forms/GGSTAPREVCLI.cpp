#include "forms/GGSTAPREVCLI.h"

#include "core/lookup.h"
#include "core/numeri.h"

#include <QRegularExpression>

namespace zt {

ZT_REGISTER_FORM(TSTAPREVCLI);

namespace {

constexpr auto testata_preventivo = R"(
    select concat('num. ', pvt.numero_documento, ' ', pvt.serie_documento, ' del ',
            date_format(pvt.data_documento, '%d/%m/%Y')) documento,
        pvt.tipo_documento, pvt.tdo_codice, pvt.cli_codice, pvt.data_documento, pvt.numero_documento, pvt.progressivo,
        pvt.serie_documento, concat(trim(nom.descrizione1), ' ', nom.descrizione2) nom_descrizione,
        coalesce(nullif(nom.e_mail_preventivi_clienti, ''), nullif(nom.e_mail_vendite, ''), nom.e_mail_amministrazione) e_mail
    from pvt
    inner join nom on nom.codice = pvt.cli_codice
    where pvt.progressivo = :progressivo)";

QString tabella_righe_documento(const QString& tipo_documento) {
    static const std::map<QString, QString> tabelle = {
        {"ordine", "ovr"}, {"bolla", "bvr"}, {"corrispettivo", "cvr"}, {"ddt", "dvr"}, {"ddt fornitori", "dvr"}};
    if (tipo_documento.startsWith("preventivo"))
        return "pvr";
    return tabelle.contains(tipo_documento) ? tabelle.at(tipo_documento) : "fvr";
}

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

    nome_file_email_pdf.clear();
    for (int parte = 1; parte <= 5 && !query.empty(); ++parte)
        parte_nome_pdf(QString("stampa_pdf_parte_0%1").arg(parte));
    nome_file_email_pdf.remove(QRegularExpression(R"(["\-\\/* .])"));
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
    cfg_tipo_pdf = tipo_documento == "ddt fornitori" ? "F" : tipo_documento == "preventivo nominativi" ? "N" : "C";
    cfg_codice_pdf = nom_codice_email = nom_tool_email_report = query["cli_codice"].text();
    nom_email = query["e_mail"].text();
    tipo_documento_email = "preventivo";
    soggetto_email = "Preventivo " + query["documento"].text().simplified();
    testo_email = "In allegato il preventivo " + query["documento"].text().simplified() + ".";
}

void TSTAPREVCLI::parte_nome_pdf(const QString& impostazione) {
    const QString parte = ARC.dit[impostazione].text();
    if (parte == "nessuno")
        return;
    if (!nome_file_email_pdf.isEmpty())
        nome_file_email_pdf += "_";
    const auto aggiungi = [this](const QString& etichetta, const QString& valore) {
        nome_file_email_pdf += (ARC.dit["descrizione_campi_pdf"] == "si" ? etichetta : "") + valore;
    };
    const qint64 numero = query["numero_documento"].value().integer64();

    if (parte == "tipo documento")
        aggiungi("documento_", tipo_documento.left(30));
    else if (parte == "intestatario")
        aggiungi("intestatario_", query["cli_codice"].text().left(8) + "_" +
                                      query["nom_descrizione"].text().trimmed().replace(' ', '_').left(80));
    else if (parte == "data documento")
        aggiungi("data_", query["data_documento"].date().text("yyyy_MM_dd"));
    else if (parte == "numero documento")
        aggiungi(numero == 0 ? "" : "numero_", intero_con_zeri(numero == 0 ? progressivo : numero, 9));
    else if (parte == "serie documento")
        aggiungi("serie_", query["serie_documento"].text().left(4));
    else if (parte == "progressivo")
        aggiungi("progressivo_", intero_con_zeri(progressivo, 10));
    else if (parte == "documento origine")
        aggiungi("", documento_origine());
}

QString TSTAPREVCLI::documento_origine() const {
    const auto riga = ARC.arcdit.select(
        "select documento_origine, doc_progressivo_origine from " + tabella_righe_documento(tipo_documento) +
            " where progressivo = :progressivo and documento_origine <> '' order by riga limit 1",
        progressivo);
    const QString origine = riga["documento_origine"].text();
    const QString testata = origine.startsWith("preventivo") ? "pvt" : origine.startsWith("ordine") ? "ovt" : "";
    if (testata.isEmpty())
        return {};
    return ARC.arcdit
        .value("select concat_ws('_', tipo_documento, date_format(data_documento, '%Y%m%d'), numero_documento, "
               "serie_documento) from " +
                   testata + " where progressivo = :progressivo",
               riga["doc_progressivo_origine"].value())
        .text();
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
