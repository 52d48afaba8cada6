#pragma once

#include "framework/GGFORMBASE.h"
#include "production/conto_lavoro.h"
#include "selection/criteri.h"

#include <map>
#include <vector>

namespace zt {

/// One external phase as the issue writes it: the phase, its order, its supplier and the documents it goes to.
struct fase_esterna {
    int id = 0, progressivo = 0;
    QString frn_codice, tma_codice_conto_terzi, inf_codice;
    QString art_codice, art_descrizione1, art_descrizione2;
    double quantita = 0, costo_totale = 0;
    Date data_consegna;
    QString cms_codice, cmt_codice, tma_codice_finiti;
    QString fas_codice, fas_descrizione;
    /// The DDT reason: that of the phase's supplier order, else the company's subcontracting order reason's.
    QString tdo_codice_presso_terzi;
    QString note_apertura, note_chiusura;
    /// "si": the DDT writes the supplier-order row too, when the phase has none (`id_oar` 0).
    QString creazione_ddt_ordini;
    int id_oar = 0;
    /// The phase's own supplier order.
    double oat_numero_documento = 0;
    QString oat_serie_documento;
    Date oat_data_documento;
};

/// What a run of the issue wrote and what it has to tell once it is committed.
struct esito_ddt_fasi {
    /// Suppliers that got a DDT; the DDT of the last, and the purchase order created last (0 when none was).
    int fornitori = 0, progressivo_ddt = 0, progressivo_ordine = 0;
    /// False when a purchase order was created for the last supplier.
    bool esiste_ordine = true;
    /// The information on a DDT header whose movement kinds or warehouses are empty, one for each.
    QStringList avvisi;
    /// What each supplier got, one line for each: its DDT and the subcontracting order its phases went on.
    QStringList documenti;
    /// Phases that another user sent since they were listed: not written.
    std::vector<fase_esterna> saltate;
};

/// The phases selected, in the order of the list: one supplier's follow one another. Each supplier's DDT reason is
/// given in `causali` by supplier code, already asked of the user where the phase gave none.
struct richiesta_ddt_fasi {
    std::vector<fase_esterna> fasi;
    std::map<QString, QString> causali;
};

/// Opens `query` on the open external phases of phase-tracked orders that can be sent: of order `progressivo` when
/// not 0, phase `id` when not 0, and the suppliers of `selezione` when given; one supplier's phases follow one
/// another.
void apri_fasi_esterne(TMyQuery_zt& query, int progressivo, int id, const selezione_archivio* selezione = nullptr);
/// The current row of that query.
fase_esterna leggi_fase_esterna(const sql::Dataset& query);

/// The error of a supplier whose phases name no DDT reason, nor does the user.
QString causale_mancante(const QString& frn_codice);

/// Writes, inside the caller's transaction, one DDT for each supplier of `richiesta` (today's open DDT of that reason
/// and supplier extended, else a new one), a row for each phase and, for the phases whose production type asks for
/// it and that have no supplier-order row yet, a row of the supplier's open subcontracting order (else a new one).
/// Each phase is read again under lock: one that has a DDT row by now is skipped. Asks nothing.
esito_ddt_fasi scrivi_ddt_fasi(const richiesta_ddt_fasi& richiesta);

/// DDTLAVFAS: the DDTs that send the goods of external phases of phase-tracked production orders to their
/// subcontractors, one for each supplier, and, when the order's type asks for it, the subcontracting purchase orders
/// with them. The list holds the open external phases that have no DDT row yet; Enter selects, "conferma" writes the
/// selected ones in one transaction. Phase recording opens it on one phase's order and supplier.
class TDDTLAVFAS : public TFORMBASE, public emissione_fasi_fornitore {
public:
    /// The rows of the list, `situazione` "selezionata" for the selected ones; `fas_codice` names the phase in
    /// messages.
    const sql::Dataset& fasi() const { return vt; }

private:
    selezione_archivio selezione_frn;

    sql::MemoryTable vt{{{"id", sql::FieldKind::integer},
                         {"frn_codice", sql::FieldKind::text, 8},
                         {"frn_descrizione", sql::FieldKind::text, 72},
                         {"art_codice", sql::FieldKind::text, 50},
                         {"art_descrizione", sql::FieldKind::text, 81},
                         {"quantita", sql::FieldKind::number},
                         {"data_documento", sql::FieldKind::date},
                         {"numero_documento", sql::FieldKind::number},
                         {"cms_codice", sql::FieldKind::text, 20},
                         {"cmt_codice", sql::FieldKind::text, 20},
                         {"cli_codice", sql::FieldKind::text, 8},
                         {"cli_descrizione", sql::FieldKind::text, 72},
                         {"data_consegna", sql::FieldKind::date},
                         {"progressivo", sql::FieldKind::integer},
                         {"situazione", sql::FieldKind::text, 20},
                         {"fas_codice", sql::FieldKind::text, 20}}};
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>(
        "v_griglia", {.hint = "[Invio = seleziona riga per creazione DDT] [doppio click = esegui gestione movimento "
                              "selezionato]",
                      .dataset = &vt,
                      .rows = 16,
                      .on_double_click = [this] { apri_ordine(); },
                      .on_draw_cell = [this](ui::GridCell& cella) { v_grigliaDrawCell(cella); }});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "conferma",
                                                            .hint = "emissione dei ddt delle fasi selezionate",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "esci", .hint = "esci senza emettere", .icon = "x-lg", .on_click = [this] { Close(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

    void carica_fasi();
    void v_grigliaDrawCell(ui::GridCell& cella);
    void apri_ordine();
    void v_confermaClick();
    /// The selected phases as read now, each supplier's reason asked where the phase gives none; false when a
    /// supplier is left without one, which the user has been told.
    bool prepara_richiesta(richiesta_ddt_fasi& richiesta);
};

} // namespace zt
