#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Picks an open return for a document: for a purchase of the customer's or of the supplier's returns, for a sale of
/// the customer's, for production any. The list narrows to a stage of the return's way back.
class TEVARMA : public TSCELTA {
public:
    /// "acquisti", "vendite" or "produzione".
    QString modulo;
    /// The kind of the calling document, and its customer or supplier.
    QString tipo_documento, cfg_codice;
    /// Going in, the only article to list, if any; coming out, that of the choice.
    QString art_codice;
    /// 0 when nothing was chosen.
    int progressivo = 0;
    QString lot_codice, note_documento, note_interne;

    trzcombobox_zt& v_stato = add<trzcombobox_zt>(
        "v_stato", {.label = "stato articoli",
                    .hint = "il punto del percorso di reso a cui sono giunti gli articoli",
                    .items = {"tutti", "reso da cliente", "reso da fornitore", "inviato a fornitore"},
                    .on_change = [this] { carica(); }});

private:
    TMyQuery_zt query{ARC.arcdit};

    void FormCreate() override;
    void FormShow() override;
    void v_confermaClick() override;
    void carica();
};

} // namespace zt
