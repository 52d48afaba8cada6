// What the user of the result window stores, loads and exports.

#include "results/GGVISESEGUI.h"

#include "core/controlli.h"
#include "core/excel.h"
#include "core/testi.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

#include <QWidget>

namespace zt {

void TVISESEGUI::prepara_menu() {
    for (const auto& [estensione, voce] : voci_esportazione)
        popup_griglia.add_item(voce, [this, formato = QString(estensione)] { esporta(formato); });
    popup_griglia.add_separator();
    popup_griglia.add_item("salva impostazione come default", [this] { salvaimpostazionecomedefault1Click(); });
    popup_griglia.add_item("salva impostazione", [this] { salvaimpostazione1click(); });
    popup_griglia.add_item("carica impostazione", [this] { caricaimpostazione1click(); });
    popup_griglia.add_separator();
    popup_griglia.add_item("sintassi SQL", [this] { sintassiSQL1Click(); });
    cx_griglia.set_popup_menu(&popup_griglia);
}

void TVISESEGUI::salvaimpostazionecomedefault1Click() {
    TMyQuery_zt laydx(ARC.arc, "select * from laydx where utn_codice = :utn_codice and prg_codice = :prg_codice "
                               "and que_codice = :que_codice order by id");
    if (laydx.open(sessione.utente_corrente, programma_base, codice_query)) {
        laydx.edit();
    } else {
        laydx.append();
        laydx["utn_codice"] = sessione.utente_corrente;
        laydx["prg_codice"] = programma_base;
        laydx["que_codice"] = codice_query;
    }
    laydx["layout"] = cx_griglia.store_layout();
    laydx.post();
}

void TVISESEGUI::salvaimpostazione1click() {
    const QString file =
        ui::choose_file_to_save({.path = io::join_path(sessione.cartella_documenti_ditta, cod_programma + '_'),
                                 .filter = "file ini (*.ini)",
                                 .default_suffix = "ini"});
    if (file.isEmpty())
        return;
    io::write_file(file, cx_griglia.store_layout(grid::RichGrid::Stored::with_filter_and_summaries));
    statusbar.set_text(0, "scritto il file " + file);
}

void TVISESEGUI::caricaimpostazione1click() {
    const QString file = ui::choose_file_to_open(
        {.path = io::join_path(sessione.cartella_documenti_ditta, cod_programma + '_'), .filter = "file ini (*.ini)"});
    if (!file.isEmpty())
        cx_griglia.restore_layout(io::read_file(file));
}

void TVISESEGUI::esporta(const QString& estensione) {
    QString file;
    try {
        file = esporta_in_formato(
            sessione.utente_corrente + '_' + cod_programma, estensione,
            [this, &estensione](const QString& scelto) { cx_griglia.export_to(scelto, estensione); });
    } catch (const Error& errore) {
        messaggio(msg::avviso, "si è verificato il seguente problema:\r\n\r\n" + errore.message());
        return;
    }
    if (!file.isEmpty())
        statusbar.set_text(0, "scritto il file " + file);
}

void TVISESEGUI::sintassiSQL1Click() {
    edit_note(query_vis.sql(), false, window().font().pointSize());
}

} // namespace zt
