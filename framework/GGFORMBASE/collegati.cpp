// The archive linked to a field: its lookup (F4), its maintenance program (F5) and its record menu (F6).

#include "framework/GGFORMBASE.h"

#include "core/lookup.h"
#include "core/testi.h"
#include "framework/diritti.h"
#include "platform/io/paths.h"

namespace zt {
namespace {

TMyConnection_zt& connessione_di(const collegamento_archivio& archivio) {
    return archivio.di_sistema() ? ARC.arc : ARC.arcdit;
}

/// As if the user had typed it.
void scrivi_scelta(trzedit_zt& campo, const Variant& scelta) {
    if (scelta.is_null() || scelta.is_list() || campo.read_only() || scelta == campo.value())
        return;
    campo.set_value(scelta);
    campo.on_change();
}

/// The columns of the table's business key, separated by ";".
QString chiave_archivio(TMyConnection_zt& connessione, const QString& archivio) {
    return connessione
        .value("select group_concat(column_name order by seq_in_index separator ';')"
               " from information_schema.statistics"
               " where table_schema = database() and table_name = :tabella and index_name = :indice",
               archivio, archivio.toUpper() + "_CODICE")
        .text();
}

void aggiungi_programmi_derivati(ui::Menu& popup, const QString& menu, const Variant& codice_record) {
    const auto programmi =
        ARC.arc.select("select prg.codice, prg.descrizione from mnu join prg on prg.codice = mnu.prg_codice_figlio"
                       " where mnu.prg_codice_padre = :menu order by mnu.sequenza",
                       menu.toUpper());
    for (const auto& riga : programmi) {
        const QString derivato = riga["codice"].text();
        if (esiste_programma(derivato) && programma_consentito(derivato))
            popup.add_item(riga["descrizione"].text(), [=] { esegui_programma(derivato, codice_record); });
    }
}

void apri_cartella_documenti(const QString& archivio, const QString& codice_record) {
    const QString cartella = io::join_path(io::join_path(sessione.cartella_documenti_ditta, archivio),
                                           io::safe_file_name(normalizza_codice(codice_record, true)));
    io::make_folder(cartella);
    apri_documento(cartella);
}

} // namespace

void TFORMBASE::abilita_strumenti_campo() {
    const trzedit_zt* campo = campo_attivo();
    const collegamento_archivio archivio = campo ? campo->lookcoll : collegamento_archivio{};
    tool_f4.set_enabled(!archivio.table.isEmpty());
    tool_f5.set_enabled(!archivio.program.isEmpty());
    tool_f6.set_enabled(!archivio.table.isEmpty() && !archivio.popupmenu.isEmpty());
}

void TFORMBASE::visualizza_collegato(bool obbligatorio) {
    trzedit_zt* campo = campo_attivo();
    if (!campo || !tool_f4.enabled())
        return;
    codice_archivio = campo->value();
    set_codice_archivio();

    const collegamento_archivio archivio = campo->lookcoll;
    lookup_archivio_obbligatorio(connessione_di(archivio), archivio.table,
                                 archivio.visname.isEmpty() ? archivio.table : archivio.visname, codice_archivio,
                                 {.filtro_01 = visarc_filtro_01,
                                  .filtro_02 = visarc_filtro_02,
                                  .filtro_03 = visarc_filtro_03,
                                  .programma_gestione = archivio.program,
                                  .obbligatorio = obbligatorio});
    scrivi_scelta(*campo, codice_archivio);
    get_codice_archivio();
    campo->select_all();
}

void TFORMBASE::get_codice_archivio() {
    mostra_descrizioni_parte_attiva();
}

void TFORMBASE::mostra_descrizioni_parte_attiva() {
    if (parte_attiva.endsWith("_righe"))
        visualizza_descrizioni_righe();
    else if (parte_attiva.endsWith("_iva"))
        visualizza_descrizioni_iva();
    else if (parte_attiva.endsWith("_dettaglio"))
        visualizza_descrizioni_dettaglio();
    else
        visualizza_descrizioni();
    visualizza_stampa_elabora();
    visualizza_descrizioni_tabella_lookup_collegato();
}

void TFORMBASE::gestione_collegato() {
    trzedit_zt* campo = campo_attivo();
    if (!campo || !tool_f5.enabled())
        return;
    codice_archivio = "";
    set_codice_archivio();
    if (codice_archivio.is_text() && codice_archivio.is_blank())
        codice_archivio = campo->value();

    sessione.codice_record_inserito = {};
    esegui_programma(campo->lookcoll.program, codice_archivio);
    if (const Variant inserito = std::exchange(sessione.codice_record_inserito, {}); !inserito.is_blank())
        scrivi_scelta(*campo, inserito);
    mostra_descrizioni_parte_attiva();
}

void TFORMBASE::dati_aggiuntivi_collegato() {
    if (trzedit_zt* campo = campo_attivo(); campo && tool_f6.enabled())
        apri_menu_collegato(*campo);
}

bool TFORMBASE::menu_archivio_campo(trzedit_zt& campo) {
    if (ARC.utn["menu_popup_archivi"] != "si" || campo.text().isEmpty() || campo.lookcoll.table.isEmpty() ||
        campo.lookcoll.popupmenu.isEmpty())
        return false;
    apri_menu_collegato(campo);
    return true;
}

void TFORMBASE::apri_menu_collegato(trzedit_zt& campo) {
    codice_archivio = campo.value();
    if (campo.focused())
        set_codice_archivio();

    const QString archivio = campo.lookcoll.table.toLower();
    TMyConnection_zt& connessione = connessione_di(campo.lookcoll);
    const QString campi = chiave_archivio(connessione, archivio);
    const bool trovato = !campi.isEmpty() && campi.count(';') + 1 == codice_archivio.size() &&
                         cerca_record(connessione, archivio, campi, codice_archivio);
    const TMyQuery_zt& record = campo.lookcoll.di_sistema() ? ARC.query_record_arc : ARC.query_record_ditta;
    if (const auto dati = trovato ? esiste_dati_aggiuntivi_archivio(record, archivio) : std::nullopt)
        popup_dati_aggiuntivi(archivio, campo.lookcoll.popupmenu, record, *dati).popup(campo);
    else
        messaggio(msg::informazione, "non ci sono dati aggiuntivi per il codice [" + campo.text() + "]");
}

ui::Menu& TFORMBASE::popup_dati_aggiuntivi(const QString& archivio, const QString& menu, const TMyQuery_zt& record,
                                           const dati_aggiuntivi& dati) {
    const QString nome = archivio.toLower();
    const Variant id = record["id"];
    const Variant codice_record = record.has_field("codice") ? record["codice"].value() : Variant();

    popup_archivio.clear();
    popup_archivio.add_item("Tabella: " + archivio.toUpper() + "  id " + id.text());
    popup_archivio.add_item("Creazione: " + dati.data_creazione.text() + "  " + dati.creatore);
    popup_archivio.add_item("Ultima modifica: " + dati.data_modifica.text() + "  " + dati.ultimo_utente);
    if (&record.connection() != &ARC.arcdit)
        return popup_archivio;

    popup_archivio.add_separator();
    popup_archivio.add_item(
        "Post-it", [=] { apri_postit(nome, id); }, "sticky");
    if (menu != pop_arc && !menu.isEmpty() && !codice_record.is_blank()) {
        popup_archivio.add_item(
            "Cartella dei documenti", [=] { apri_cartella_documenti(nome, codice_record.text()); }, "folder2-open");
        aggiungi_programmi_derivati(popup_archivio, menu, codice_record);
    }
    return popup_archivio;
}

} // namespace zt
