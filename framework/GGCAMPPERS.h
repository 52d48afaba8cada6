#pragma once

#include "framework/GGFORMBASE.h"

#include <list>

namespace zt {

/// The custom fields of a record: columns that an installation added to an archive and described in `cpd`.
class TCAMPPERS : public TFORMBASE {
public:
    /// Its connection is used, and its read-only right holds here too.
    TFORMBASE* form_chiamante = nullptr;
    /// Open, with `cpr.tabella` and the columns of `cpd` for each field.
    TMyQuery_zt* query_campi_personalizzati = nullptr;
    /// The record's `id`.
    Variant codice_tabella;

private:
    std::map<QString, TMyQuery_zt> record;
    std::list<TMyQuery_zt> descrizioni;
    std::vector<std::function<void(bool blocco)>> controlli_codici;
    ui::Button& v_conferma = add<ui::Button>(
        "v_conferma",
        {.caption = "Conferma", .icon = "check-lg", .primary = true, .on_click = [this] { v_confermaClick(); }});
    ui::ToolButton& v_annulla =
        add<ui::ToolButton>("v_annulla", {.caption = "Annulla", .icon = "x-lg", .on_click = [this] { Close(); }});

    void FormShow() override;
    void controllo_campi() override;
    void visualizza_stampa_elabora() override;
    void v_confermaClick();
    TMyQuery_zt& record_di(const QString& archivio);
    ui::Layout crea_campo(sql::Record cpd, bool solo_lettura);
    ui::Layout crea_campo_collegato(sql::Record cpd, opzioni_campo opzioni);
};

} // namespace zt
