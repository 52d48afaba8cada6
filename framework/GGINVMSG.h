#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// A document that an internal message may refer to; none while `progressivo` is 0.
struct riferimento_documento {
    QString modulo, tipo;
    int progressivo = 0;
};

/// The internal messages (table `msg`): writes one to another user, and shows those received, which it marks as read.
class TINVMSG : public TDIALOGO {
public:
    explicit TINVMSG(riferimento_documento documento = {}) : documento(std::move(documento)) {}

private:
    riferimento_documento documento;
    TMyQuery_zt ricevuti{ARC.arc, "select * from " + ARC.tabella_riservata("msg") +
                                      " where utn_codice_destinatario = :utn_codice"
                                      " order by data_invio desc, id desc limit 200"};

    ui::Pages& tab_control = add<ui::Pages>("tab_control", {.on_change = [this] { segna_letto(); }});
    ui::Page& tab_nuovo = add<ui::Page>("tab_nuovo", {.pages = tab_control, .caption = "nuovo messaggio"});
    trzcombobox_zt& v_destinatario = add<trzcombobox_zt>("v_destinatario", {.label = "destinatario", .width = 40});
    trzmemo_zt& v_testo = add<trzmemo_zt>("v_testo", {.label = "testo", .lines = 8});
    ui::CheckBox& v_allega_riferimento =
        add<ui::CheckBox>("v_allega_riferimento", {.caption = "allega riferimento documento"});

    ui::Page& tab_ricevuti = add<ui::Page>("tab_ricevuti", {.pages = tab_control, .caption = "ricevuti"});
    trzdbgrid_zt& v_ricevuti = add<trzdbgrid_zt>(
        "v_ricevuti", {.dataset = &ricevuti,
                       .columns = {{.field = "data_invio", .title = "inviato"},
                                   {.field = "mittente", .width = 10},
                                   {.field = "tipo_documento", .title = "documento", .width = 20},
                                   {.field = "progressivo_documento", .title = "numero", .format = "#"},
                                   {.field = "letto", .width = 6}},
                       .rows = 6});
    trzmemo_zt& v_testo_ricevuto =
        add<trzdbmemo_zt>("v_testo_ricevuto", {.data = {ricevuti, "descrizione"}, .read_only = true});

    void FormCreate() override;
    void v_confermaClick() override;
    void carica_destinatari();
    void segna_letto();
};

} // namespace zt
