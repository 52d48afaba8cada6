// What the frames get before and while they print: headings, margins, row colours, copies, filler lines.

#include "forms/GGSTAMPA.h"

#include <algorithm>

namespace zt {

namespace {

using report::Kind;

constexpr double margine_predefinito = 0.25;
constexpr double passo_linee_registro = 3;
constexpr double spessore_linee_registro = 0.1;
const QColor azzurro_cielo(0xA6, 0xCA, 0xF0);

QString dit(const char* campo) {
    return ARC.dit[campo].text();
}

/// Writes the labels whose names are `prefisso` + key + `suffisso`.
void scrivi(report::Report& frame, const QString& prefisso, const std::map<QString, QString>& testi,
            const QString& suffisso = {}) {
    for (const auto& [nome, testo] : testi)
        frame[prefisso + nome + suffisso].text = testo;
}

void nascondi(report::Report& frame, const std::function<bool(const report::Component&)>& da_nascondere) {
    frame.for_each([&](report::Component& componente) {
        if (da_nascondere(componente))
            componente.visible = false;
    });
}

void margini_stampante(report::Report& frame) {
    const auto prt = ARC.arc.select("select * from prt where stampante = :stampante order by codice",
                                    frame.printer.name.isEmpty() ? "Default" : frame.printer.name);
    const QString verso = frame.design.is_landscape() ? "orizzontale" : "verticale";
    const auto margine = [&](const QString& lato) {
        return (prt.empty() ? margine_predefinito : prt["margine_" + lato + "_" + verso].number()) * unita_report;
    };
    frame.design.margins = {margine("sinistro"), margine("alto"), margine("destro"), margine("basso")};
}

void margini_stampante_se_assenti(report::Report& frame) {
    if (frame.design.margins == report::Margins())
        margini_stampante(frame);
}

/// False when the company has no logo that can be read. Without a stored size it keeps the template's place.
bool carica_marchio(report::Component& marchio) {
    if (!marchio.load_picture(sessione.marchio_ditta))
        return false;
    marchio.transparent = ARC.dit["marchio_trasparente"] == "si";
    const auto misura = [](const char* campo) { return ARC.dit[campo].number() / 100 * unita_report; };
    const QRectF posto(misura("marchio_sinistra"), misura("marchio_superiore"), misura("marchio_larghezza"),
                       misura("marchio_altezza"));
    if (!posto.isEmpty())
        marchio.set_box(posto);
    return true;
}

void sostituisci_didascalia(report::Component& etichetta, const QString& vecchia, const QString& nuova) {
    if (etichetta.text.trimmed() == vecchia)
        etichetta.text = nuova;
}

} // namespace

void TSTAMPA::collega_eventi_report() {
    for (report::Report* frame : {&ppReport, &ppReport_registri_fiscali, &ppReport_documenti, &ppReport_etichette}) {
        frame->template_loaded.connect([this, frame] { imposta_report(*frame); });
        frame->no_data.connect([] { messaggio(msg::informazione, "non ci sono dati da stampare"); });
    }
    ppReport.before_print.connect([this] { ppReportBeforePrint(); });
    ppReport_etichette.before_print.connect([this] { ppReport_etichetteBeforePrint(); });

    report::Report& documenti = ppReport_documenti;
    documenti.copies_differ = true;
    documenti.before_print.connect([this] { ppReport_documentiBeforePrint(); });
    documenti.on_before_print("ppHeaderBand_documenti_01", [this] { ppHeaderBand_documenti_01BeforePrint(); });
    documenti.on_before_print("pp_documenti_dit_capitale_sociale", [this] {
        if (descrizione_documenti != "prestampato")
            ppReport_documenti["pp_documenti_dit_capitale_sociale"].value = ARC.dit["capitale_sociale"];
    });

    report::Report& registri = ppReport_registri_fiscali;
    registri.before_print.connect([this] { ppReport_registri_fiscaliBeforePrint(); });
    registri.on_before_print("ppHeaderBand2_registri_fiscali", [this] { ppHeaderBand2_registri_fiscaliBeforePrint(); });
    registri.start_page.connect([this] { fine_gruppo_registro.reset(); });
    registri.on_after_print("ppGroupFooterBand1_registri_fiscali",
                            [this] { fine_gruppo_registro = ppReport_registri_fiscali.position(); });
    registri.end_page.connect([this] { ppReport_registri_fiscaliEndPage(); });
}

void TSTAMPA::imposta_intestazione() {
    if (pp_report == &ppReport)
        intestazione_tabulato();
    else if (pp_report == &ppReport_documenti)
        intestazione_documento();
    else if (pp_report == &ppReport_registri_fiscali)
        intestazione_registro();
}

void TSTAMPA::intestazione_tabulato() {
    for (const QString pagina : {"", "_parametri"}) {
        ppReport["pp_logo" + pagina].load_picture(installazione.bitmap_tabulati);
        scrivi(ppReport, "pp_",
               {{"programma", programma},
                {"descrizione_programma", descrizione_programma},
                {"modello", nome_modello()},
                {"dit_codice", sessione.ditta_corrente},
                {"dit_descrizione", dit("descrizione1") + " / " + sessione.esercizio_corrente},
                {"dit_citta", dit("citta")}},
               pagina);
    }
    ppReport["pp_logo_parametri"].transparent = false;
    ppReport["pp_utente"].text = sessione.utente_corrente;
}

bool TSTAMPA::prestampato() const {
    return descrizione_documenti != "marchio" && descrizione_documenti != "descrizione";
}

void TSTAMPA::mostra_marchio(bool con_logo) {
    if (prestampato())
        return;
    ppReport_documenti["pp_documenti_dit_descrizione1"].visible = !con_logo;
    ppReport_documenti["pp_documenti_dit_descrizione2"].visible = !con_logo;
    ppReport_documenti["pp_documenti_dit_descrizione"].visible = con_logo;
}

void TSTAMPA::intestazione_documento() {
    report::Report& frame = ppReport_documenti;
    const bool marchio = descrizione_documenti == "marchio";
    if (prestampato())
        return nascondi(frame, [](const report::Component& componente) {
            return componente.kind == Kind::shape || componente.kind == Kind::line ||
                   componente.name.startsWith("pp_documenti_") || componente.name == "pp_label_spettabile";
        });

    mostra_marchio(marchio && carica_marchio(frame["pp_documenti_marchio"]));
    const QString codice_iso =
        ARC.arcdit.value("select codice_iso from tna where codice = :codice", dit("tna_codice")).text();
    scrivi(frame, "pp_documenti_dit_",
           {{"descrizione", dit("descrizione1").trimmed() + " " + dit("descrizione2").trimmed()},
            {"via", dit("via_fiscale")},
            {"citta",
             dit("cap_fiscale") + (marchio ? "  " : " ") + dit("citta_fiscale") + "  " + dit("provincia_fiscale")},
            {"partita_iva", codice_iso + dit("partita_iva")}});
    for (const char* campo :
         {"descrizione1", "descrizione2", "codice_fiscale", "registro_imprese", "telefono", "fax", "web", "e_mail"})
        frame[QString("pp_documenti_dit_") + campo].text = dit(campo);
}

bool TSTAMPA::registro_intestato() const {
    return ARC.dit["registri_prenumerati"] == "no" || programma == "STAREG";
}

void TSTAMPA::intestazione_registro() {
    if (!registro_intestato())
        return nascondi(ppReport_registri_fiscali,
                        [](const report::Component& componente) { return componente.name.startsWith("pp_registri_"); });
    scrivi(ppReport_registri_fiscali, "pp_registri_dit_",
           {{"descrizione1", dit("descrizione1")},
            {"descrizione2", dit("descrizione2")},
            {"via", dit("via_fiscale")},
            {"citta", dit("citta_fiscale")},
            {"codice_fiscale", dit("codice_fiscale")},
            {"partita_iva", dit("partita_iva")}});
}

void TSTAMPA::evidenzia_righe(report::Report& frame) const {
    frame.for_each([this](report::Component& banda) {
        if (banda.kind == Kind::detail && print_righe_evidenziate == "si") {
            banda.background = Qt::white;
            banda.alternate_background = azzurro_cielo;
        }
    });
}

void TSTAMPA::ppReportBeforePrint() {
    evidenzia_righe(ppReport);
    margini_stampante(ppReport);
    componi_pagina_selezioni();
}

void TSTAMPA::ppReport_registri_fiscaliBeforePrint() {
    margini_stampante_se_assenti(ppReport_registri_fiscali);
}

void TSTAMPA::ppReport_etichetteBeforePrint() {
    ppReport_etichette.design.margins = {};
}

void TSTAMPA::ppReport_documentiBeforePrint() {
    report::Report& frame = ppReport_documenti;
    evidenzia_righe(frame);
    if (ARC.dit["capitale_interamente_versato"] == "si")
        sostituisci_didascalia(frame["pp_documenti_label_capitale_sociale"], "capitale sociale:", "cap. sociale i.v.:");
    sostituisci_didascalia(frame["pp_documenti_label_registro_imprese"], "C.C.I.A.A.:", "R.E.A.:");
    sostituisci_didascalia(frame["pp_documenti_label_fax"], "telefax:", "fax:");
    margini_stampante_se_assenti(frame);
}

void TSTAMPA::ppHeaderBand_documenti_01BeforePrint() {
    report::Report& frame = ppReport_documenti;
    frame["ppnumero_pagina"].text = QString::number(frame.page_number());
    if (!frame.second_pass())
        return;
    ultima_pagina_documento = frame.page_number() == frame.page_count() ? 1 : 2;
    if (frame.device == report::Device::screen)
        return;
    if (frame.page_number() == 1)
        ++tabella_nmc[nmc_codice_documento];
    if (const auto copia = tabella_nmc.find(nmc_codice_documento); copia != tabella_nmc.end()) {
        const QStringList didascalie = {nmc_descrizione_01, nmc_descrizione_02, nmc_descrizione_03, nmc_descrizione_04};
        frame["pp_label_copia_interna"].text = didascalie.value(copia->second - 1, didascalie.last());
    }
}

void TSTAMPA::ppHeaderBand2_registri_fiscaliBeforePrint() {
    if (!registro_intestato())
        return;
    if (indice_tipo_stampa == 1)
        ppReport_registri_fiscali["pp_registri_pagina"].text = QString::number(++pagina_registro);
    scrivi(ppReport_registri_fiscali, "pp_registri_", {{"descrizione", descrizione_registro}, {"anno", anno_registro}});
}

/// Rules off the rest of the page, so that nothing can be written there afterwards.
void TSTAMPA::ppReport_registri_fiscaliEndPage() {
    if (programma == "STAREG" || !fine_gruppo_registro)
        return;
    report::Report& frame = ppReport_registri_fiscali;
    const QRectF area = frame.design.printable_area();
    const int linee = static_cast<int>(std::ceil((frame.page_bottom() - *fine_gruppo_registro) / passo_linee_registro));
    for (int linea = 0; linea < linee; ++linea)
        frame.draw(report::Rectangle{.box = {area.left(), frame.page_bottom() - linea * passo_linee_registro,
                                             area.width(), spessore_linee_registro},
                                     .fill = Qt::black});
}

} // namespace zt
