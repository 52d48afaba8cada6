#include "core/finestre.h"
#include "core/programmi.h"
#include "platform/grid/pivot_grid.h"
#include "platform/io/files.h"
#include "results/finestra_query.h"
#include "tests/kit/company/company.h"
#include "tests/kit/python/python.h"
#include "tests/kit/user/user.h"

#include <gmock/gmock.h>

namespace zt {
namespace {

using grid::PivotArea;

class PivotView : public test::CompanyTest {
protected:
    grid::PivotGrid& open(const QString& code) {
        auto view = crea_finestra<finestra_query>("PIVOTQUERY");
        view->query_staquery = &rows;
        dynamic_cast<programma_eseguibile&>(*view.form).codice = code;
        user.open(std::move(view.form));
        return user.control<grid::PivotGrid>("v_griglia");
    }

    TMyQuery_zt rows{ARC.arcdit, "select 1 progressivo, 'A' `nome cliente`, 120.50 importo union all "
                                 "select 2, 'A', 79.50 union all select 3, 'B', 300.00 order by progressivo"};
    test::User user;
};

TEST_F(PivotView, SumsTheRowsOfTheStatementByAField) {
    grid::PivotGrid& pivot = open("SITVEN");
    EXPECT_EQ(user.form().caption(), "PIVOTQUERY Gestione griglia pivot per analisi OLAP   SITVEN");
    QStringList names;
    for (const grid::PivotField& field : pivot.layout().fields)
        names << field.name + ':' + field.caption;
    EXPECT_EQ(names, (QStringList{"v_griglia_progressivo:progressivo", "v_griglia_nomecliente:nome cliente",
                                  "v_griglia_importo:importo", "v_griglia_conta:numero record"}));

    pivot.rearrange([](grid::PivotLayout& l) {
        l.move("v_griglia_nomecliente", PivotArea::rows);
        l.move("v_griglia_importo", PivotArea::data);
    });
    QStringList lines;
    for (const auto& line : pivot.table().cells()) {
        QStringList texts;
        for (const grid::PivotTable::Cell& cell : line)
            texts << cell.text();
        lines << texts.join('|');
    }
    EXPECT_THAT(lines, ::testing::ElementsAre("nome cliente|numero record|importo", "A|2|200,00", "B|1|300,00",
                                              "Totale complessivo|3|500,00"));
    user.screenshot("pivotquery");

    // The menu's export writes the file, says so and opens it.
    const QString file = home("SITVEN.html");
    user.expect_file_dialog(file).right_click(pivot).choose("esportazione dati in formato HTML");
    EXPECT_THAT(io::read_text(file).toStdString(), ::testing::HasSubstr("<td class=\"number\">500,00</td>"));
    EXPECT_EQ(user.control<ui::StatusBar>("statusbar").text(), "scritto il file " + file);
    EXPECT_THAT(opened_documents(), ::testing::ElementsAre(file));

    // A layout comes back in the next run of the same program, through its file.
    const QString layout = home("SITVEN_.ini");
    user.expect_file_dialog(layout).right_click(pivot).choose("salva impostazione");
    user.press("Esc");
    grid::PivotGrid& again = open("SITVEN");
    user.expect_file_dialog(layout).right_click(again).choose("carica impostazione");
    EXPECT_EQ(again.layout().in_area(PivotArea::rows).front()->name, "v_griglia_nomecliente");
    EXPECT_EQ(again.table().cells().back().back().text(), "500,00");

    // The amounts have their format, a number that counts reads as it is.
    again.rearrange([](grid::PivotLayout& l) { l.move("v_griglia_progressivo", PivotArea::columns); });
    EXPECT_EQ(again.table().cells()[0][1].text(), "1");
}

} // namespace
} // namespace zt
