#pragma once

#include "framework/GGFORMBASE.h"

namespace zt {

/// Asks for the values of a stored filter of a print query.
class TPARSTAMPA : public TFORMBASE {
public:
    /// The filter: "name,caption,operator,type" for each parameter, separated by ";". The operator "%" means
    /// "contains"; the type is "data", "numero" or anything else for a text.
    QString testo;

    /// From `testo`, once the form has shown.
    QStringList nome_parametri, tipo_parametri, operatore_parametri;
    /// One for each parameter after "Conferma", in SQL's notation and empty where nothing was entered; none after Esc.
    QStringList valore_parametri;

    /// " and (...)" for the values entered; empty when there are none.
    QString condizione() const;

private:
    std::vector<trzedit_zt*> campo;
    ui::Button& v_conferma = add<ui::Button>(
        "v_conferma",
        {.caption = "Conferma", .icon = "check-lg", .primary = true, .on_click = [this] { v_confermaClick(); }});

    void FormShow() override;
    void v_confermaClick();
    trzedit_zt& aggiungi_campo(const QString& didascalia, const QString& tipo);
};

} // namespace zt
