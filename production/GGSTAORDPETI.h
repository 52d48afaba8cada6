#pragma once

#include "forms/GGSTAMPA.h"

namespace zt {

/// "Stampa etichetta ordini di produzione": the label of one production order, for its customer and destination,
/// with its weights, packages, article and quantity. The first print gives the order its label number of the day,
/// drawn under a lock so that two users never print the same; a reprint keeps number and date.
class TSTAORDPETI : public TSTAMPA {
public:
    /// The order, set by a caller before the form shows; when 0 the form takes `codice`.
    int progressivo = 0;

private:
    TMyQuery_zt opt{ARC.arcdit,
                    "select concat('ordine ', coalesce(top.descrizione, ''), ' num. ', opt.numero_documento,"
                    " ' del ', trim(opt.serie_documento), ' ', date_format(opt.data_documento, '%d/%m/%Y'))"
                    " descrizione from opt left join top on top.codice = opt.top_codice"
                    " where opt.progressivo = :codice"};

    ui::Label& v_titolo =
        add<ui::Label>("v_titolo", {.caption = "Stampa etichetta ordine di produzione", .bold = true});
    trznumericedit_zt& v_opt_progressivo = add<trznumericedit_zt>(
        "v_opt_progressivo", {.label = "progressivo ordine",
                              .hint = "progressivo dell'ordine di produzione [F4 F5]",
                              .width = 10,
                              .format = "0;0;#",
                              .lookcoll = {.table = "opt", .visname = "OPT", .program = "GESORDP"},
                              .on_exit = [this] { controlla_ordine(true); }});
    trzedit_zt& v_opt_descrizione = descrizione("v_opt_descrizione", opt);

    void FormCreate() override;
    void FormShow() override;
    void controllo_campi() override;
    void visualizza_stampa_elabora() override;
    void v_confermaClick() override;
    void stampa() override;
    void ppReport_etichetteBeforePrint() override;

    bool controlla_ordine(bool blocco);
};

} // namespace zt
