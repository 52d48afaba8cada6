#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// The navigator: beside a maintenance form, the records that share the value of one field. The form keeps it, and
/// shows it with Show(); while the form is in its code panel it follows the navigator's current row.
class TNAVIGA : public TBASE {
public:
    TFORMBASE* form_chiamante = nullptr;
    /// The query that reads a record by `chiave`, its key fields separated by ";".
    TMyQuery_zt* tabella = nullptr;
    QString chiave;
    /// The further columns: "data_registrazione,registrazione;tmo_codice,causale".
    QString campi_navigatore;
    /// The field, as "table.field", and the value that it must have, of kind "alfa", "numero" or "data".
    QString filtro_navigatore;
    Variant variabile_navigatore;
    QString tipo_variabile;
    /// An SQL condition that always applies.
    QString filtro_base;
    /// When empty, the caption names the field and the value.
    QString titolo;
    /// Where the window starts on the screen and how tall it is, in pixels; 0 leaves them to the window.
    int margine_superiore = 0, altezza = 0;

private:
    TMyQuery_zt query;
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>(
        "v_griglia", {.hint = "[Invio=torna al programma]", .dataset = &query, .rows = 16, .on_double_click = [this] {
                          torna_al_programma();
                      }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void apri_elenco();
    void mostra_record();
    void torna_al_programma();
};

} // namespace zt
