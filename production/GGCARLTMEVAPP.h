#pragma once

#include "forms/details/dettagli.h"
#include "framework/GGFORMBASE.h"
#include "production/evasione_ordine.h"

#include <optional>

namespace zt {

/// Shares out the lots prepared ("approntato") for a component row among what a new unload row takes: for each
/// prepared lot movement the user may lower the quantity the row takes. It runs before the fulfilment's transaction
/// and writes nothing: the fulfilment applies the choice under lock.
///
/// Nullopt when the user may not run the program (CARLTMEVAPP); else one entry per prepared lot movement, in the order
/// of its lot. The dialog has no cancel: it closes, however it is closed, only with a total within `quantita`.
std::optional<std::vector<lotto_scelto>> ripartisci_lotti_approntati(const origine_riga& sorgente,
                                                                     const QString& art_codice, double quantita,
                                                                     const QString& saldo_acconto);

/// The dialog of ripartisci_lotti_approntati(). The caller sets the fields below, shows it modally, and reads
/// `lotti`.
class TCARLTMEVAPP : public TFORMBASE {
public:
    TCARLTMEVAPP();

    /// The component row whose prepared lots are shown.
    origine_riga sorgente;
    QString art_codice;
    /// What the new unload row takes, and so what the lots may cover at most.
    double quantita = 0;
    /// With "acconto" a single prepared lot movement larger than `quantita` starts cut to it.
    QString saldo_acconto;
    /// Out: the choice.
    std::vector<lotto_scelto> lotti;

private:
    TMyQuery_zt art{ARC.arcdit, "select concat(trim(descrizione1), ' ', descrizione2) descrizione from art"
                                " where codice = :codice"};
    /// The prepared lot movements as read, with `quantita` as the user lowers it.
    sql::MemoryTable lotti_approntati;

    trzedit_zt& v_art_codice = add<trzedit_zt>("v_art_codice", {.label = "articolo", .width = 20, .read_only = true});
    trzedit_zt& v_art_descrizione = descrizione("v_art_descrizione", art);
    trzdbgrid_zt& v_griglia;
    trznumericedit_zt& v_quantita_totale =
        add<trznumericedit_zt>("v_quantita_totale", {.label = "quantità totale", .width = 14, .read_only = true});
    trznumericedit_zt& v_quantita_evasa =
        add<trznumericedit_zt>("v_quantita_evasa", {.label = "quantità evasa", .width = 14, .read_only = true});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma i lotti e le quantità [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { Close(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

    /// Reads the prepared lot movements of `sorgente` into the grid.
    void carica_lotti();
    /// A quantity typed in the grid: refused above what the lot movement had prepared, and below 0.
    void controlla_quantita(int colonna);
    void aggiorna_totale();
    double totale() const;
    /// Posts a pending edit, and refuses a total above `quantita`.
    bool FormCloseQuery() override;
};

} // namespace zt
