#pragma once

#include "framework/GGDIALOGO.h"

namespace zt {

/// Opens `ARC.pit` on the post-its of a company record that the user may read; true when there is one.
bool leggi_postit(const QString& tabella, const Variant& id_archivio);

/// The post-its of a record: the user's own, which an empty text removes, under those that others made public.
class TPOSTIT : public TDIALOGO {
public:
    TPOSTIT(const QString& tabella, Variant id_archivio)
        : tabella(tabella.toLower()), id_archivio(std::move(id_archivio)) {}

private:
    trzmemo_zt& v_note_altri = add<trzmemo_zt>("v_note_altri", {.width = 60, .lines = 6, .read_only = true});
    ui::GroupBox& gruppo_altri = add<ui::GroupBox>("gruppo_altri", {.caption = "note degli altri utenti"});
    trzmemo_zt& v_note = add<trzmemo_zt>("v_note", {.width = 60, .lines = 6});
    ui::CheckBox& v_privato =
        add<ui::CheckBox>("v_privato", {.caption = "privato", .hint = "gli altri utenti non vedono questa nota"});

    void FormShow() override;
    void v_confermaClick() override;

    QString tabella;
    Variant id_archivio;
    /// Of the user's own row; null when there is none.
    Variant id_postit;
};

} // namespace zt
