#pragma once

#include "core/chiamanti.h"
#include "framework/GGFORMBASE.h"

namespace zt {

/// The time of an operation on a phase, as a total or per piece. F10 in either time reads it as hours and sixtieths.
class TGESDIPTEMP : public TFORMBASE, public solo_da_chiamante {
public:
    QString si_apre_da() const override {
        return "da EVAFAS, quando si registra la quantità prodotta di una fase o si sospende il lavoro";
    }
    /// The unit of the times ("secondi", "minuti"...).
    QString specifica_tum;
    /// "no" makes both times read-only.
    QString variazione_tempi_lavorazione;
    /// In: what the caller proposes; out: what the user confirmed.
    double tempo_totale = 0;
    double tempo_unitario = 0;
    double numero_pezzi = 0;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    static constexpr auto aiuto_f10 = "tempo unitario [F10=converte sessantesimi in centesimi]";

    ui::Label& v_unita = add<ui::Label>("v_unita", {.bold = true});
    trznumericedit_zt& v_consuntivo =
        add<trznumericedit_zt>("v_consuntivo", {.label = "lavorazione (tempo totale)", .hint = aiuto_f10, .width = 14});
    trznumericedit_zt& v_tempo_unitario = add<trznumericedit_zt>(
        "v_tempo_unitario",
        {.label = "lavorazione (tempo unitario)", .hint = aiuto_f10, .width = 14, .on_exit = [this] {
             ricalcola_totale();
         }});
    trznumericedit_zt& v_numero_pezzi =
        add<trznumericedit_zt>("v_numero_pezzi", {.label = "numero pezzi", .width = 14, .read_only = true});
    ui::Button& v_conferma = add<ui::Button>("v_conferma", {.caption = "conferma",
                                                            .hint = "conferma il tempo [Ctrl+Invio]",
                                                            .icon = "check-lg",
                                                            .primary = true,
                                                            .on_click = [this] { v_confermaClick(); }});

    /// The unit time as last seen: leaving it unchanged keeps a total typed since.
    double unitario_mostrato = 0;

    void ricalcola_totale();
    void v_confermaClick();
};

} // namespace zt
