#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// Asks, for the fulfilment of one production order, the quantity produced, the date of the movements and the kind of
/// fulfilment. It writes nothing.
///
/// The caller creates it with `crea_finestra<TGESORDPEV>("GESORDPEV")` (null for a user who may not run it), sets
/// `quantita` and `cifre_decimali_quantita`, shows it modally and reads the rest when `conferma` is true. A quantity
/// of 0 or less is refused: "Conferma" leaves the dialog open.
class TGESORDPEV : public TFORMBASE {
public:
    /// In: the order's quantity still to produce; out: the quantity produced, more than 0.
    double quantita = 0;
    /// In: the finished article's quantity decimals.
    using TFORMBASE::cifre_decimali_quantita;
    /// Out: "saldo" or "acconto".
    QString saldo_acconto = "saldo";
    /// Out: unload each component's whole remaining quantity.
    bool saldo_materie_prime = false;
    /// Out: the quantity not produced is not valued.
    bool scarti = false;
    /// Out: the orders linked to the semi-finished rows are fulfilled too.
    bool evasione_collegati = false;
    /// Out: the date of the movements, within the fiscal year.
    Date data_registrazione;
    /// In: false makes "evasione ordini collegati" read-only (the interactive component unload).
    bool evasione_collegati_abilitata = true;
    /// Out: the dialog was closed by "Conferma".
    bool conferma = false;

private:
    /// The proposed quantity, against which the typed one decides the kind.
    double quantita_proposta = 0;

    trznumericedit_zt& v_quantita = add<trznumericedit_zt>("v_quantita", {.label = "quantità",
                                                                          .hint = "quantità prodotta da evadere",
                                                                          .width = 14,
                                                                          .decimals = 4,
                                                                          .format = ",0.0000;-,0.0000;#",
                                                                          .on_exit = [this] { v_quantitaExit(); },
                                                                          .on_change = [this] { v_quantitaChange(); }});
    trzdatetimeedit_zt& v_data = add<trzdatetimeedit_zt>(
        "v_data", {.label = "data", .hint = "data di registrazione dei movimenti di magazzino", .on_exit = [this] {
                       v_dataExit();
                   }});
    trzcombobox_zt& v_saldo_acconto =
        add<trzcombobox_zt>("v_saldo_acconto", {.label = "tipo evasione",
                                                .hint = "saldo chiude l'ordine, acconto lo lascia aperto",
                                                .items = {"saldo", "acconto"},
                                                .on_exit = [this] { v_saldo_accontoExit(); },
                                                .on_change = [this] { v_saldo_accontoChange(); }});
    ui::CheckBox& v_saldo_materie_prime =
        add<ui::CheckBox>("v_saldo_materie_prime", {.caption = "saldo materie prime",
                                                    .hint = "scarica di ogni componente tutta la quantità residua"});
    ui::CheckBox& v_scarti =
        add<ui::CheckBox>("v_scarti", {.caption = "non considerare il valore dello scarto",
                                       .hint = "il valore dello scarto non si carica e le materie prime vanno a saldo",
                                       .on_click = [this] { v_scartiClick(); }});
    ui::CheckBox& v_evasione_collegati =
        add<ui::CheckBox>("v_evasione_collegati", {.caption = "evasione ordini collegati",
                                                   .hint = "evade anche gli ordini dei semilavorati collegati"});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "Conferma",
                                                            .hint = "conferma l'evasione [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); },
                                                            .on_enter = [this] { v_confermaEnter(); }});
    ui::Button& v_esci = add<ui::Button>(
        "v_esci", {.caption = "Esci", .hint = "esce senza evadere", .icon = "x-lg", .on_click = [this] { Close(); }});

    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

    /// The typed quantity is at least the proposed one.
    bool tutta_la_proposta() const;
    /// The date moved into the fiscal year.
    void v_dataExit();
    void v_quantitaChange();
    void v_quantitaExit();
    void v_saldo_accontoChange();
    void v_saldo_accontoExit();
    void v_scartiClick();
    void v_confermaEnter();
    void v_confermaClick();
    /// The two boxes that only "saldo" allows: editable, or unticked and read-only.
    void abilita_saldo(bool saldo);
};

} // namespace zt
