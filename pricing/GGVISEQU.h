#pragma once

#include "framework/GGFORMBASE.h"

#include <QTreeWidget>

namespace zt {

/// The equivalents of an article as a tree that the user unfolds level by level, and picks from. The article comes in
/// `codice`, and the chosen equivalent goes back there; with nothing chosen `codice` keeps the article.
class TVISEQU : public TFORMBASE {
public:
    TVISEQU();

    /// Adds the equivalents of `art_codice` under `padre`, or as the first level when it is null.
    void aggiungi_nodi(const QString& art_codice, QTreeWidgetItem* padre);
    static bool ha_equivalenti(const QString& art_codice);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(ui::Key& key) override;

private:
    TMyQuery_zt art{ARC.arcdit, "select codice, concat(trim(descrizione1), ' ', descrizione2) descrizione from art"
                                " where codice = :codice"};
    TMyQuery_zt equivalenti{ARC.arcdit,
                            "select distinct equ.art_codice, equ.art_codice_equivalente,"
                            " concat(trim(art.descrizione1), ' ', art.descrizione2) descrizione from equ"
                            " join art on art.codice = equ.art_codice_equivalente where equ.art_codice = :codice"
                            " order by equ.art_codice_equivalente"};

    trzedit_zt& v_art_codice = add<trzedit_zt>("v_art_codice", {.label = "articolo", .width = 20, .read_only = true});
    trzedit_zt& v_art_descrizione = add<trzedit_zt>("v_art_descrizione", {.grows = true, .read_only = true});
    ui::Button& Button1 = add<ui::Button>(
        "Button1",
        {.caption = "seleziona", .hint = "seleziona codice", .icon = "check-lg", .on_click = [this] { seleziona(); }});
    ui::Button& Button2 = add<ui::Button>("Button2", {.caption = "espandi nodi",
                                                      .hint = "espandi tutti i nodi della struttura",
                                                      .icon = "arrows-expand",
                                                      .on_click = [this] { espandi_tutto(); }});
    ui::Button& Button3 = add<ui::Button>("Button3", {.caption = "comprimi nodi",
                                                      .hint = "comprimi tutti i nodi della struttura",
                                                      .icon = "arrows-collapse",
                                                      .enabled = false,
                                                      .on_click = [this] { comprimi_tutto(); }});
    ui::Host<QTreeWidget>& v_griglia = add<ui::Host<QTreeWidget>>(
        "v_griglia", {.hint = "[Invio = selziona] [tasti destro e sinistro per espandere e comprimere la struttura]"});

    void nodo_espanso(QTreeWidgetItem& nodo);
    void nodo_compresso(QTreeWidgetItem& nodo);
    /// Expands the node and all below it, but not an article already on its path: equivalences may loop.
    void espandi_ramo(QTreeWidgetItem& nodo, QStringList percorso);
    void espandi_tutto();
    void comprimi_tutto();
    void seleziona();
};

} // namespace zt
