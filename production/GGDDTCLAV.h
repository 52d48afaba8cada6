#pragma once

#include "forms/GGGESGRD.h"
#include "production/ZZCREA_DDT_CL.h"

#include <memory>

namespace zt {

/// The choice of what a delivery note sends to a subcontractor: the components of a production order, each with the
/// quantity to send (`opr.ddtclav_quantita`, 0 for a row not sent). Enter in the grid gives a row what it still needs,
/// or takes it away; the quantity may then be typed. The form holds the order's claim while it is open, so no other
/// user chooses for that order meanwhile. The caller reads `evasione` and the rows' quantities once it closes.
class TDDTCLAV : public TGESGRD {
public:
    /// The production order.
    int progressivo = 0;
    /// The delivery note's reason, whose stock checks the quantities go through.
    QString tdo_codice;
    /// The warehouse whose stock is tested.
    QString tma_codice_controllo;
    /// "nessuna" (nothing to send), "includi", "escludi" or "totale": the button that closed the form.
    QString evasione = "nessuna";

private:
    /// The current row's `riga`, kept across the grid's refreshes.
    int salva_codice_02 = 0;
    std::unique_ptr<riserva_materiali_conto_lavoro> riserva;

    TMyQuery_zt tdo{ARC.arcdit, "select * from tdo where codice = :codice"};
    TMyQuery_zt mag{ARC.arcdit,
                    "select esistenza from mag where art_codice = :art_codice and tma_codice = :tma_codice"};

    trznumericedit_zt& v_ddtclav_quantita =
        add<trzdbnumericedit_zt>("v_ddtclav_quantita", {.label = "quantità in spedizione",
                                                        .hint = "quantità da spedire",
                                                        .data = {tabella, "ddtclav_quantita"},
                                                        .width = 14,
                                                        .on_exit = [this] { v_ddtclav_quantitaExit(); }});
    ui::ToolButton& v_evasione_riga =
        add<ui::ToolButton>("v_evasione_riga", {.caption = "includi righe [F2]",
                                                .hint = "inclusione delle righe selezionate",
                                                .icon = "check-lg",
                                                .on_click = [this] { includi_righe(); }});
    ui::ToolButton& v_esclusione_riga =
        add<ui::ToolButton>("v_esclusione_riga", {.caption = "escludi righe [F3]",
                                                  .hint = "esclusione delle righe selezionate",
                                                  .icon = "dash-lg",
                                                  .on_click = [this] { escludi_righe(); }});
    ui::ToolButton& v_evasione_globale =
        add<ui::ToolButton>("v_evasione_globale", {.caption = "spedisci tutto [F4]",
                                                   .hint = "evasione di tutte le righe del documento",
                                                   .icon = "check-all",
                                                   .on_click = [this] { spedisci_tutto(); }});

    void FormCreate() override;
    /// Takes the order's claim; refused, the form closes without showing.
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;
    /// Asks before rows that were given a quantity are dropped by a close without a button.
    bool FormCloseQuery() override;
    void FormDestroy() override;

    void assegna_codice() override;
    void controllo_codice() override {}
    /// The stock check of the row being stored.
    void controllo_campi() override;
    void visualizza_descrizioni() override {}
    void abilitazioni() override;
    void esegui_query_codice() override;
    void v_grigliaExit() override;
    void v_grigliaDrawColumnCell(ui::GridCell& cella) override;

    /// Enter on a row: gives it what it still needs, or takes it away.
    void inverti_riga();
    void v_ddtclav_quantitaExit();
    /// Rounds `valore` up to whole packs of the current row's article, when the user agrees.
    double controllo_confezioni(double valore);
    /// `quantita` of the current row, checked against the stock when the reason asks: with a block on missing
    /// stock, what the stock allows.
    double controllo_esistenza(double quantita);
    /// Sets the current row's quantity, as checked, and shows the grid again on that row.
    void assegna_quantita(double quantita);

    /// The buttons act from the grid: a quantity being typed is stored first. False when its store was refused.
    bool torna_alla_griglia();
    void includi_righe();
    void escludi_righe();
    void spedisci_tutto();
    /// Sets every row's quantity in one statement: `espressione` of `quantita`, `quantita_spedita` and
    /// `ddtclav_quantita`, with the rounding decimals as :decimali.
    void assegna_tutte(const QString& espressione);
    bool righe_selezionate() const;
};

} // namespace zt
