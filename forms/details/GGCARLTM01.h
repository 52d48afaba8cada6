#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// A run of serial numbers: a common beginning, then the numbers from one to the other, all of one length.
struct serie_matricole {
    QString valore_base, valore_inizio, valore_fine;

    /// The run from one code to another. Nothing unless they are of one length, begin alike and differ in a number.
    static std::optional<serie_matricole> tra(const QString& primo, const QString& ultimo);
    /// In ascending order; none when the last number is below the first.
    void per_ogni_codice(const std::function<void(const QString&)>& azione) const;
};

/// Asks for the first and last code of a run. For a load it proposes the company's automatic codes.
class TCARLTM01 : public TDIALOGO {
public:
    QString art_codice;
    /// The movement's effect on stock.
    QString esistenza;
    double quantita = 0;
    /// Nothing unless it was confirmed.
    std::optional<serie_matricole> serie;

private:
    trzedit_zt& v_valore_inizio = add<trzedit_zt>(
        "v_valore_inizio",
        {.label = "progressivo inizio", .hint = "radice comune del numero del lotto", .max_length = 30});
    trzedit_zt& v_valore_fine = add<trzedit_zt>("v_valore_fine", {.label = "progressivo fine",
                                                                  .hint = "radice comune del numero del lotto",
                                                                  .max_length = 30,
                                                                  .on_enter = [this] { v_valore_fineEnter(); }});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void v_valore_fineEnter();
};

} // namespace zt
