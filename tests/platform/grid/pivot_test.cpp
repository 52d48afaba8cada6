#include "platform/grid/pivot_grid.h"

#include "platform/grid/filter_builder.h"
#include "platform/io/files.h"
#include "platform/sql/dataset.h"
#include "tests/kit/python/python.h"
#include "tests/kit/user/user.h"

#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

namespace zt::grid {
namespace {

using enum sql::FieldKind;
using ::testing::ElementsAre;

class Sales : public ui::Form {
public:
    sql::MemoryTable rows{{{"città", text, 20}, {"cliente", text, 6}, {"anno", integer}, {"importo", number}}};
    PivotGrid& pivot = add<PivotGrid>("pivot", {.dataset = &rows});

private:
    void FormCreate() override {
        rows.add({"Roma", "A", 2025, 120.5});
        rows.add({"Roma", "A", 2026, 79.5});
        rows.add({"Roma", "B", 2026, 300});
        rows.add({"Forlì", "C", 2026, -1.25});
        PivotLayout layout;
        for (const sql::Column& column : rows.columns())
            layout.fields.push_back({.name = "p_" + column.name,
                                     .field = column.name,
                                     .caption = column.name,
                                     .format = column.name == "importo" ? ",0.00" : ""});
        layout.fields.push_back({.name = "p_conta", .caption = "numero record", .area = PivotArea::data});
        pivot.set_layout(layout);
        set_layout(pivot);
        set_window_size(900, 500);
    }
};

class PivotTest : public testing::Test {
protected:
    /// The lines of the table, their cells joined by "|".
    QStringList lines() const {
        QStringList shown;
        for (const auto& line : pivot.table().cells()) {
            QStringList texts;
            for (const PivotTable::Cell& cell : line)
                texts << cell.text();
            shown << texts.join('|');
        }
        return shown;
    }
    QTableView& table() const { return *pivot.widget().findChild<QTableView*>(); }
    void click_cell(int line, int column) const {
        QTest::mouseClick(table().viewport(), Qt::LeftButton, {},
                          table().visualRect(table().model()->index(line, column)).center());
    }
    QToolButton& button(const QString& caption) const {
        for (QToolButton* found : pivot.widget().findChildren<QToolButton*>())
            if (found->text() == caption && !found->isHidden())
                return *found;
        throw Error("no field button " + caption);
    }
    test::User& field_menu(const QString& caption) {
        QToolButton& field = button(caption);
        QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, field.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&field, &event);
        return user;
    }
    /// Drags a field's button onto a point of another widget.
    void drag(const QString& caption, QWidget& onto, QPoint at) const {
        QToolButton& field = button(caption);
        QTest::mousePress(&field, Qt::LeftButton, {}, {5, 5});
        QMouseEvent release(QEvent::MouseButtonRelease, field.mapFromGlobal(onto.mapToGlobal(at)), onto.mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, {});
        QApplication::sendEvent(&field, &release);
    }
    void arrange(const std::vector<std::pair<QString, PivotArea>>& moves) {
        pivot.rearrange([&](PivotLayout& l) {
            for (const auto& [name, area] : moves)
                l.move(name, area);
        });
    }

    QTemporaryDir folder;
    test::User user;
    Sales& form = user.open<Sales>();
    PivotGrid& pivot = form.pivot;
};

TEST_F(PivotTest, CrossesRowsAndColumnsWithTheirTotals) {
    arrange({{"p_città", PivotArea::rows},
             {"p_cliente", PivotArea::rows},
             {"p_anno", PivotArea::columns},
             {"p_importo", PivotArea::data},
             {"p_conta", PivotArea::data}});
    EXPECT_THAT(lines(), ElementsAre("||2025||2026||Totale complessivo|",
                                     "città|cliente|importo|numero record|importo|numero record|importo|numero record",
                                     "Forlì||||-1,25|1|-1,25|1", "Roma||120,50|1|379,50|2|500,00|3",
                                     "Totale complessivo||120,50|1|378,25|3|498,75|4"));

    // A click on a group's title opens it; the group's values move into its members and its total line.
    click_cell(3, 0);
    EXPECT_THAT(lines().mid(3), ElementsAre("Roma|A|120,50|1|79,50|1|200,00|2", "|B|||300,00|1|300,00|1",
                                            "Totale Roma||120,50|1|379,50|2|500,00|3",
                                            "Totale complessivo||120,50|1|378,25|3|498,75|4"));
    user.screenshot("pivot_open");
    click_cell(3, 0);
    EXPECT_EQ(lines().size(), 5);

    // Descending values, and another summary.
    pivot.rearrange([](PivotLayout& l) {
        l.find("p_città")->descending = true;
        l.find("p_importo")->summary = Summary::maximum;
        l.move("p_conta", PivotArea::none);
        l.move("p_anno", PivotArea::none);
    });
    EXPECT_THAT(lines(), ElementsAre("città|cliente|massimo di importo", "Roma||300,00", "Forlì||-1,25",
                                     "Totale complessivo||300,00"));
}

TEST_F(PivotTest, TheUserArrangesTheFieldsWithTheMouse) {
    EXPECT_EQ(lines(), QStringList({"|numero record", "Totale complessivo|4"}));

    // Dragged from the list of fields onto the rows' area, then moved to the columns, then summed.
    QWidget& data_area = *button("numero record").parentWidget();
    drag("città", data_area, {data_area.width() - 5, 5});
    EXPECT_EQ(pivot.layout().find("p_città")->area, PivotArea::data);
    field_menu("conteggio di città").choose("sposta nelle righe");
    field_menu("cliente").choose("sposta nelle colonne");
    drag("importo", data_area, {2, 5});
    field_menu("importo").choose("media");
    ASSERT_EQ(pivot.table().cells().size(), 5U);
    EXPECT_EQ(lines()[0], "|A||B||C||Totale complessivo|");
    EXPECT_EQ(lines()[3], "Roma|100,00|2|300,00|1|||166,67|3");
    user.screenshot("pivot_arranged");

    field_menu("media di importo").choose("sposta dopo");
    EXPECT_EQ(pivot.layout().in_area(PivotArea::data).back()->name, "p_importo");
    field_menu("numero record").choose("togli dalla griglia");
    EXPECT_EQ(pivot.layout().in_area(PivotArea::data).size(), 1U);
}

TEST_F(PivotTest, ThePrefilterChoosesTheRecordsThatCount) {
    arrange({{"p_città", PivotArea::rows}, {"p_importo", PivotArea::data}});
    user.expect_form<FilterBuilder>([&](FilterBuilder&) {
        user.fill("field_1", "anno").fill("operator_1", "maggiore o uguale a").fill("value_1", "2026").click("ok");
    });
    QTest::mouseClick(&button("personalizza..."), Qt::LeftButton);
    EXPECT_THAT(lines(), ElementsAre("città|numero record|importo", "Forlì|1|-1,25", "Roma|2|379,50",
                                     "Totale complessivo|3|378,25"));
    EXPECT_THAT(pivot.layout().prefilter.text(), "(anno maggiore o uguale a 2026)");
    user.screenshot("pivot_prefilter");

    pivot.set_prefilter_active(false);
    EXPECT_EQ(lines().back(), "Totale complessivo|4|498,75");
    pivot.set_prefilter({});
    EXPECT_TRUE(pivot.layout().prefilter.conditions.empty());
}

TEST_F(PivotTest, ExportsHoldEveryGroupOpen) {
    arrange({{"p_città", PivotArea::rows},
             {"p_cliente", PivotArea::rows},
             {"p_anno", PivotArea::columns},
             {"p_importo", PivotArea::data},
             {"p_conta", PivotArea::none}});
    const auto exported = [&](const QString& format) {
        QString path = folder.filePath("pivot." + format);
        pivot.export_to(path, format);
        return path;
    };
    EXPECT_EQ(
        test::workbook_rows(exported("xls")),
        (QStringList{"'importo'||'2025'|'2026'|'Totale complessivo'", "'città'|'cliente'|||",
                     "'Forlì'|'C'||-1.25|-1.25", "'Totale Forlì'|||-1.25|-1.25", "'Roma'|'A'|120.5|79.5|200",
                     "|'B'||300|300", "'Totale Roma'||120.5|379.5|500", "'Totale complessivo'||120.5|378.25|498.75"}));
    EXPECT_EQ(test::python(R"(
import csv
rows = list(csv.reader(open(sys.argv[1], encoding="cp1252", newline=""), delimiter="\t"))
print(rows[4], rows[-1]))",
                           {exported("txt")}),
              "['Roma', 'A', '120,50', '79,50', '200,00'] ['Totale complessivo', '', '120,50', '378,25', '498,75']");
    EXPECT_EQ(test::python(R"(
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
print([(line.get("titolo"), [(v.get("colonna"), v.text) for v in line]) for line in root.findall("riga")[2:4]]))",
                           {exported("xml")}),
              "[('Roma / A', [('2025', '120.5'), ('2026', '79.5'), ('Totale complessivo', '200')]), ('Roma / B', "
              "[('2026', '300'), ('Totale complessivo', '300')])]");
    EXPECT_EQ(test::python(R"(
import html.parser
class Cells(html.parser.HTMLParser):
    def handle_data(self, text):
        if self.lasttag in ("td", "th") and text.strip():
            print(text, end="|")
Cells().feed(open(sys.argv[1], encoding="utf-8").read()))",
                           {exported("html")}),
              "importo|2025|2026|Totale complessivo|città|cliente|Forlì|C|-1,25|-1,25|Totale Forlì|-1,25|-1,25|Roma|A|"
              "120,50|79,50|200,00|B|300,00|300,00|Totale Roma|120,50|379,50|500,00|Totale complessivo|120,50|378,25|"
              "498,75|");
    // What shows stays collapsed.
    EXPECT_EQ(lines().size(), 5);
}

TEST_F(PivotTest, ALayoutFileRestoresWhatStillMatches) {
    arrange({{"p_cliente", PivotArea::columns}, {"p_città", PivotArea::rows}, {"p_importo", PivotArea::data}});
    pivot.rearrange([](PivotLayout& l) {
        l.find("p_città")->descending = true;
        l.find("p_importo")->summary = Summary::minimum;
        l.prefilter = {.conditions = {{"anno", Operator::equal, "2026"}}};
    });
    const QString file = folder.filePath("PRG_.ini");
    pivot.save_layout(file);
    const PivotLayout saved = pivot.layout();

    // The same fields come back as they were; a field that the file lacks keeps its place, and one that the
    // dataset lacks is skipped.
    PivotLayout other;
    for (const char* name : {"p_importo", "p_nuovo", "p_città", "p_cliente"})
        other.fields.push_back({.name = name, .field = QString(name).mid(2), .caption = QString(name).mid(2)});
    pivot.set_layout(other);
    pivot.restore_layout(file);
    QStringList restored;
    for (const PivotField& field : pivot.layout().fields)
        restored << QString("%1:%2:%3").arg(field.name).arg(static_cast<int>(field.area)).arg(field.descending);
    EXPECT_EQ(restored, (QStringList{"p_cliente:2:0", "p_città:1:1", "p_importo:3:0", "p_nuovo:0:0"}));
    EXPECT_EQ(pivot.layout().find("p_importo")->summary, Summary::minimum);
    EXPECT_EQ(pivot.layout().prefilter, saved.prefilter);
    EXPECT_EQ(lines().back(), "Totale complessivo|79,5|300|-1,25|-1,25");

    io::write_text(folder.filePath("rubbish.ini"), "\x01 nothing here");
    EXPECT_THROW(pivot.restore_layout(folder.filePath("rubbish.ini")), Error);
}

} // namespace
} // namespace zt::grid
