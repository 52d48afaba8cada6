#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// DELORDP: deletes the production orders opened for a semi-finished component row, which is to be bought instead,
/// and level by level the sub-orders of their own rows, as long as none of them has started. It lists the orders it
/// had to leave, each with its reason, and the component row is no longer semi-finished in every case.
///
/// Everything runs, in one transaction, when the form shows. Opened by code, the order's key is the passed value and
/// the row the 30th of `sessione.valori_passati`; a caller that creates the form may set `progressivo` and `riga`.
class TDELORDP : public TFORMBASE {
public:
    /// The component row whose sub-orders go.
    int progressivo = 0, riga = 0;

    /// Deletes, inside the caller's transaction, every sub-order of row `riga` of order `progressivo` that may go,
    /// with its rows after the sub-orders of each of them, and lists in `vt` those that stay. Reads under lock what it
    /// judges and asks nothing.
    void cancella_sottordini(int progressivo, int riga);

private:
    sql::MemoryTable vt{{{"progressivo", sql::FieldKind::integer},
                         {"numero_documento", sql::FieldKind::number},
                         {"serie_documento", sql::FieldKind::text, 4},
                         {"data_documento", sql::FieldKind::date},
                         {"art_codice", sql::FieldKind::text, 50},
                         {"art_descrizione", sql::FieldKind::text, 120},
                         {"descrizione", sql::FieldKind::text, 120}}};
    trzdbgrid_zt& v_griglia =
        add<trzdbgrid_zt>("v_griglia", {.hint = "[Invio o doppio click = esegui gestione ordini selezionato]",
                                        .dataset = &vt,
                                        .rows = 16,
                                        .on_double_click = [this] { apri_ordine(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    void apri_ordine();
};

} // namespace zt
