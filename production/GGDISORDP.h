#pragma once

#include "forms/GGSTAMPA.h"

namespace zt {

/// "Distinta prelievo da ordini produzione": the pick list of one production order's components, with what the
/// warehouse holds, has committed and has on order for each, so that a warehouse worker can collect them. The order is
/// the passed value; Conferma writes the user's rows of `disordp` and prints them, sorted as "ordinamento" says
/// unless the program's query sorts them itself.
class TDISORDP : public TSTAMPA {
public:
    /// The order; when 0 the form takes `codice`.
    int progressivo = 0;

private:
    TMyQuery_zt opt{ARC.arcdit, "select concat('ordine num. ', opt.numero_documento, ' del ',"
                                " date_format(opt.data_documento, '%d/%m/%Y'), '  ', opt.art_codice, ' ',"
                                " trim(coalesce(art.descrizione1, ''))) descrizione"
                                " from opt left join art on art.codice = opt.art_codice"
                                " where opt.progressivo = :progressivo"};

    ui::Label& v_titolo = add<ui::Label>("v_titolo", {.caption = "Distinta di prelievo", .bold = true});
    ui::Label& v_ordine = add<ui::Label>("v_ordine");
    trzcombobox_zt& v_ordinamento = add<trzcombobox_zt>("v_ordinamento", {.label = "ordinamento",
                                                                          .hint = "tipo di ordinamento in stampa",
                                                                          .width = 20,
                                                                          .items = {"codice articolo", "ubicazione "}});

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void stampa() override;
    void ppReportBeforePrint() override;

    /// Writes the user's rows of `disordp` for the order; false, with a message, when it has no components.
    bool scrivi_distinta();
};

} // namespace zt
