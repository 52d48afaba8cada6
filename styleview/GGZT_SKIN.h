#pragma once

#include "framework/controlli.h"
#include "platform/sql/dataset.h"

namespace zt {

/// The window of ZT_SKIN: the suite's controls under one visual style, to look at before choosing it.
class TForm2 : public ui::Form {
public:
    /// The style's file is `cartella_stili` + `skin` + ".vsf", with no separator added. When it is missing or is no
    /// style, the creation says so and ends with `Abort`.
    TForm2(QString cartella_stili, QString skin);

private:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;

    void carica_stile();
    ui::Layout controlli_campione(int gruppo);
    ui::Layout bottoni_chiudi();

    QString cartella_stili;
    QString skin;

    sql::MemoryTable vt{{{"codice", sql::FieldKind::text, 10},
                         {"descrizione", sql::FieldKind::text, 40},
                         {"riga", sql::FieldKind::integer},
                         {"quantita", sql::FieldKind::number},
                         {"data", sql::FieldKind::date}}};
    trzdbgrid_zt& v_griglia = add<trzdbgrid_zt>(
        "v_griglia", {.dataset = &vt,
                      .columns = {{.field = "codice", .title_color = Qt::green},
                                  {.field = "descrizione", .width = 28, .title_color = Qt::yellow},
                                  {.field = "riga", .color = Qt::cyan, .title_color = Qt::yellow},
                                  {.field = "quantita", .title_color = Qt::yellow},
                                  {.field = "data", .alignment = Qt::AlignHCenter, .title_color = Qt::yellow}},
                      .rows = 6});
};

} // namespace zt
