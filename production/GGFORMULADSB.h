#pragma once

#include "framework/GGDIALOGO.h"

#include <optional>

namespace zt {

/// The values of a production order's formula variables, typed as "L=1,2;H=0,8;" beside the list of the variables
/// that the article declares (`arv`). Entering the empty text fills it with those names, and Enter goes from one
/// value's place to the next. "Conferma" takes an empty text, or one that ends by ";" and gives every variable a
/// number; any other way out leaves `formula` as it was.
class TFORMULADSB : public TDIALOGO {
public:
    explicit TFORMULADSB(sql::Connection& connessione);

    /// The order's finished article.
    QString art_codice;
    /// Going in, the order's variables; coming out, those confirmed.
    QString formula;
    /// Only shows the text.
    bool visualizza = false;

private:
    trzedit_zt& v_formula =
        add<trzedit_zt>("v_formula", {.label = "formula",
                                      .hint = "valore delle variabili per calcolo fabbisogni distinta base",
                                      .width = 60,
                                      .max_length = 256,
                                      .grows = true,
                                      .on_enter = [this] { v_formulaEnter(); },
                                      .on_key_down = [this](ui::Key& key) { v_formulaKeyDown(key); }});
    TMyQuery_zt arv;
    trzdbgrid_zt& v_griglia_righe = add<trzdbgrid_zt>(
        "v_griglia_righe", {.dataset = &arv,
                            .columns = {{.field = "variabile", .width = 12}, {.field = "descrizione", .width = 48}},
                            .rows = 8,
                            .tab_stop = false});

    void FormCreate() override;
    void FormShow() override;
    void v_formulaEnter();
    void v_formulaKeyDown(ui::Key& key);
    void v_confermaClick() override;
};

/// Shows TFORMULADSB for the article and the order's variables. The text confirmed, which is empty or ends by ";"
/// with numbers as values; nullopt when the user left without confirming. With `formula_visualizza` the text is
/// only shown.
std::optional<QString> chiedi_formula_distinta(sql::Connection& connessione, const QString& art_codice,
                                               const QString& formula, bool formula_visualizza);

} // namespace zt
