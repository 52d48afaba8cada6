// The smaller tools: the archive's lookup, the record menu, the print, custom fields, the record count.

#include "core/lookup.h"
#include "forms/GGGESARC.h"
#include "framework/GGCAMPPERS.h"
#include "platform/base/number.h"

namespace zt {

void TGESARC::visualizza_archivio() {
    if (!tool_f2.enabled())
        return;
    assegna_codice();
    refresh_record();
    if (const trzedit_zt* campo = campo_attivo()) {
        const collegamento_archivio& archivio = campo->lookup;
        lookup_archivio(archivio.di_sistema() ? ARC.arc : ARC.arcdit, archivio.table, archivio.visname, codice,
                        {.filtro_01 = visarc_filtro_01, .filtro_02 = visarc_filtro_02, .filtro_03 = visarc_filtro_03});
    }
    if (!carica_parametro_query(tabella, codice) && campi_chiave == 1)
        assegna_gesdoc();
}

void TGESARC::dati_aggiuntivi_archivio() {
    if (tool_f3.enabled() && active_control())
        apri_dati_aggiuntivi(*active_control());
}

void TGESARC::apri_dati_aggiuntivi(ui::Control& origine) {
    const auto parte = sezione_attiva();
    if (!parte || (parte_attiva != "pannello_codice" && !parte_attiva.startsWith("griglia_")))
        return;
    assegna_codice();
    if (parte->dati.state() != sql::State::browse)
        carica_parametro_query(parte->dati, codice);
    const auto dati = esiste_dati_aggiuntivi_archivio(parte->dati, parte->archivio);
    if (!dati || dynamic_cast<ui::ComboBox*>(&origine))
        return;
    if (const auto* campo = dynamic_cast<trzedit_zt*>(&origine))
        popup_dati_aggiuntivi(campo->lookup.table.toUpper(), campo->lookup.popupmenu, parte->dati, *dati).popup(*campo);
    else
        popup_dati_aggiuntivi(parte->archivio.toUpper(), pop_arc, parte->dati, *dati).popup(tool_f3);
}

bool TGESARC::menu_archivio_campo(trzedit_zt& campo) {
    static const QStringList menu_principali{pop_arc_art, pop_arc_cli, pop_arc_frn, pop_arc_nom,
                                             pop_arc_gen, pop_arc_cms, pop_arc_cen, pop_arc_csp};
    if (ARC.utn["menu_popup_archivi"] != "si")
        return false;
    if (campo.text().isEmpty() || !campo.lookcoll.popupmenu.isEmpty() ||
        !menu_principali.contains(campo.lookup.popupmenu))
        return TFORMBASE::menu_archivio_campo(campo);
    apri_dati_aggiuntivi(campo);
    return true;
}

void TGESARC::stampa() {
    if (programma_stampa == "nessuno") {
        messaggio(msg::informazione, "la stampa dell'archivio non è prevista");
    } else if (tool_ctrl_f1.enabled()) {
        if (programma_stampa.isEmpty())
            programma_stampa = "STA" + class_name().mid(qstrlen("TGES"));
        esegui_programma(programma_stampa, codice_archivio);
    }
}

void TGESARC::esegui_campi_personalizzati() {
    const auto parte = sezione_attiva();
    if (!parte || parte_attiva == "pannello_codice" || parte_attiva.startsWith("griglia_") ||
        parte->dati.state() != sql::State::browse)
        return;
    TMyQuery_zt query_campi_personalizzati =
        ARC.arc.select("select cpr.tabella, cpd.* from cpt inner join cpr on cpr.progressivo = cpt.progressivo "
                       "inner join cpd on cpd.progressivo = cpt.progressivo and cpd.riga = cpr.riga "
                       "where cpt.prg_codice = :prg_codice and cpr.tipo_tabella = :tipo_tabella order by cpd.sequenza",
                       programma, parte->tipo);
    if (query_campi_personalizzati.empty()) {
        messaggio(msg::errore, "non sono stati definiti campi personalizzati");
        return;
    }
    const auto campi = ui::create<TCAMPPERS>();
    campi->form_chiamante = this;
    campi->query_campi_personalizzati = &query_campi_personalizzati;
    campi->codice_tabella = parte->dati["id"].integer();
    if (campi->esegui_form)
        campi->ShowModal();
}

void TGESARC::gestione_campi_personalizzati() {
    const auto parte = sezione_attiva();
    if (!parte)
        return;
    sessione.valori_passati[0] = programma;
    sessione.valori_passati[1] = parte->tipo;
    sessione.valori_passati[2] = parte->archivio;
    // They must not reach the next program when this one is missing, or refuses the user.
    const auto ritira = qScopeGuard([] { sessione.valori_passati = {}; });
    esegui_programma("GESCPR", QString());
}

void TGESARC::v_tool_numero_recordClick() {
    static const QStringList attorno_al_codice{"pannello_codice_base", "pannello_padre", "pannello_albero"};
    const auto parte =
        attorno_al_codice.contains(parte_attiva) ? sezione{tabella, tabella_tablename, "testata"} : sezione_attiva();
    if (!parte) {
        messaggio(msg::avviso, "in questa posizione della gestione non è possibile determinare\r"
                               "l'archivio di cui controllare il numero dei record presenti");
        return;
    }
    const Variant numero = parte->dati.connection().value("select count(*) numero_record from " + parte->archivio);
    messaggio(msg::informazione, "l'archivio " + parte->archivio +
                                     (parte->tipo == "testata" ? " contiene in totale" : " contiene") + '\r' +
                                     format_number(numero.number(), u",0") + " record");
}

} // namespace zt
