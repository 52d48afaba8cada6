#pragma once

#include "framework/GGBASE.h"

namespace zt {

/// Builds a condition over the columns of an archive, one comparison at a time. `tasto_esc` is true unless it was
/// left with "Conferma".
class TFILTROARC : public TBASE {
public:
    /// Open; its fields are offered.
    const sql::Dataset* tabella = nullptr;
    /// The condition so far, which the user may edit.
    trzedit_zt& v_filtro_gesarc = add<trzedit_zt>("v_filtro_gesarc", {.label = "filtro", .width = 60, .grows = true});

private:
    trzcombobox_zt& v_campo =
        add<trzcombobox_zt>("v_campo", {.label = "campo", .width = 30, .on_change = [this] { v_campoChange(); }});
    trzcombobox_zt& v_operazione = add<trzcombobox_zt>("v_operazione", {.label = "tipo filtro"});
    trzedit_zt& v_alfa = add<trzedit_zt>("v_alfa", {.label = "valore confronto", .width = 30});
    trzedit_zt& v_numero = add<trznumericedit_zt>(
        "v_numero", {.label = "valore confronto", .decimals = 6, .format = ",0.000000;-,0.000000;#"});
    trzedit_zt& v_intero = add<trznumericedit_zt>("v_intero", {.label = "valore confronto"});
    trzedit_zt& v_data =
        add<trzdatetimeedit_zt>("v_data", {.label = "valore confronto", .hint = "Alt+Giù per aprire il calendario"});
    trzedit_zt& v_data_ora = add<trzdatetimeedit_zt>(
        "v_data_ora", {.label = "valore confronto", .hint = "Alt+Giù per aprire il calendario"});
    ui::Button& v_aggiorna = add<ui::Button>(
        "v_aggiorna", {.caption = "Aggiorna filtro", .icon = "funnel", .on_click = [this] { v_aggiornaClick(); }});
    ui::Button& v_azzera = add<ui::Button>("v_azzera", {.caption = "Azzera filtro",
                                                        .hint = "azzera il filtro impostato",
                                                        .icon = "eraser",
                                                        .on_click = [this] { v_azzeraClick(); }});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Esci", .hint = "esci dal programma", .icon = "x-lg", .on_click = [this] { Close(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void v_campoChange();
    void v_aggiornaClick();
    void v_azzeraClick();
    void v_confermaClick();
    void ricomincia();
    /// The edit for a value of that kind; null for the kinds that cannot be compared.
    trzedit_zt* campo_valore(sql::FieldKind tipo) const;
};

} // namespace zt
