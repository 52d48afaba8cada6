#pragma once

#include "framework/GGFORMBASE.h"
#include "production/ZZCREA_ORDA_CL.h"
#include "production/conto_lavoro.h"
#include "selection/criteri.h"

namespace zt {

/// ORDLAVFAS: subcontracting orders for the external phases of orders with phase progress.
///
/// It lists, by supplier and article, every phase of an order "inserito" that has a supplier and no supplier-order
/// row yet, among the suppliers and job orders chosen (`cfg_codice_passato` and `cms_codice_passato` choose them
/// without their dialogs; a non-zero `progressivo` lists only that order's phases). Enter selects or releases a
/// phase, asking first for the supplier of a phase whose supplier may change; "conferma" asks the reason and writes
/// one supplier-order row per selected phase, all in one transaction, in which each phase is read again under lock:
/// one that another user has ordered meanwhile is left out and named afterwards. The supplier orders written open
/// once the transaction is committed, and the form closes.
class TORDLAVFAS : public TFORMBASE, public emissione_fasi_fornitore {
public:
    TORDLAVFAS();

    /// A job order: the job selection takes it without its dialog.
    QString cms_codice_passato;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    TCREA_ORDA_CL crea_orda_cl;
    selezione_archivio selezione_frn, selezione_cms;

    sql::MemoryTable vt{{{"id", sql::FieldKind::integer},
                         {"frn_codice", sql::FieldKind::text, 8},
                         {"frn_descrizione", sql::FieldKind::text, 80},
                         {"art_codice", sql::FieldKind::text, 50},
                         {"art_descrizione", sql::FieldKind::text, 90},
                         {"fas_codice", sql::FieldKind::text, 20},
                         {"quantita", sql::FieldKind::number},
                         {"data_documento", sql::FieldKind::date},
                         {"numero_documento", sql::FieldKind::number},
                         {"cms_codice", sql::FieldKind::text, 20},
                         {"cmt_codice", sql::FieldKind::text, 20},
                         {"cli_codice", sql::FieldKind::text, 8},
                         {"cli_descrizione", sql::FieldKind::text, 80},
                         {"data_consegna", sql::FieldKind::date},
                         {"progressivo", sql::FieldKind::integer},
                         {"fornitore_modificabile", sql::FieldKind::text, 2},
                         {"situazione", sql::FieldKind::text, 12}}};
    trzdbgrid_zt& v_griglia;
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "conferma",
                                                            .hint = "conferma l'elaborazione",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "esci", .hint = "esci dal programma", .icon = "x-lg", .on_click = [this] { Close(); }});

    /// Fills `vt` with the phases to order, none selected.
    void carica_fasi();
    /// Enter on a row: the supplier of a modifiable phase, then the selection toggles.
    void seleziona_riga();
    void v_grigliaDrawCell(ui::GridCell& cella);
    void v_grigliaDoubleClick();
    void v_confermaClick();
};

} // namespace zt
