// What the user of the newer lookup stores and exports.

#include "lookup/GGVIS20.h"

#include "core/excel.h"
#include "core/testi.h"
#include "platform/io/paths.h"

namespace zt {

void TVIS20::salva_definizione_utente() {
    salva_riga_utente(
        {{"testo_sql", definizione.testo_select() + "\r\nwhere " + definizione.espressione(colonna_ricerca())},
         {"maiuscolo_minuscolo", v_maiuscolo_minuscolo.value()},
         {"tipo_filtro", v_filtro_apertura.checked() ? tipo_filtro::completo : tipo_filtro::nessuno},
         {"layout_dx", cx_griglia.store_layout()}});
    cx_griglia.focus_rows();
}

QString TVIS20::file_filtro() const {
    return io::join_path(installazione.cartella_filtri_vis,
                         io::safe_file_name(sessione.ditta_corrente + '_' + vis["id"].text() + "_filtro_dx.flt"));
}

void TVIS20::salva_filtro_griglia() {
    salva_definizione_utente();
    io::make_folder(installazione.cartella_filtri_vis);
    grid::save_filter(file_filtro(), cx_griglia.filter());
}

void TVIS20::carica_filtro_griglia() {
    if (io::file_exists(file_filtro()))
        cx_griglia.set_filter(grid::load_filter(file_filtro()));
}

void TVIS20::gestione_colonne() {
    if (!query_attiva("la variazione va eseguita con la query attiva (griglia con dati presenti)"))
        return;
    scegli_colonne({}, nullptr);
    riapri_lookup();
}

void TVIS20::esporta_griglia(const QString& estensione) {
    const QString file = esporta_in_formato(caption(), estensione, [this, &estensione](const QString& scelto) {
        cx_griglia.export_to(scelto, estensione);
    });
    if (!file.isEmpty())
        statusbar.set_text(0, "scritto il file " + file);
}

} // namespace zt
