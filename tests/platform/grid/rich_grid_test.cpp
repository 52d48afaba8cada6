#include "platform/grid/rich_grid.h"

#include "platform/grid/filter_builder.h"
#include "platform/io/files.h"
#include "platform/sql/dataset.h"
#include "tests/kit/python/python.h"
#include "tests/kit/user/random_user.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gmock/gmock.h>

namespace zt::grid {
namespace {

using enum Operator;
using enum sql::FieldKind;

class Sales : public ui::Form {
public:
    sql::MemoryTable rows{{{"codice", text, 6}, {"città", text, 20}, {"importo", number}, {"data", date}}};
    int choices = 0;
    RichGrid& grid = add<RichGrid>(
        "grid", {.dataset = &rows, .filter_row_hint = "clicca per filtrare", .find_hint = "cerca", .on_choose = [this] {
                     ++choices;
                 }});

private:
    void FormCreate() override {
        rows.add({"A1", "Roma", 10.5, Date(2026, 3, 1)});
        rows.add({"b2", "FORLÌ", 2, Date(2026, 1, 15)});
        rows.add({"C3", "Roma", 1000, {}});
        rows.add({"=D<4", "Forlì", -1.25, Date(2025, 12, 31)});
        rows.first();
        grid.set_popup_menu(&add<ui::Menu>("popup"));
        set_layout(grid);
        set_window_size(800, 500);
    }
};

class RichGridTest : public testing::Test {
protected:
    std::string codes() const {
        QStringList shown;
        for (const auto& row : form.rows)
            shown << row["codice"].text();
        return shown.join(' ').toStdString();
    }
    QTableView& table() const { return *grid.widget().findChild<QTableView*>(); }
    QWidget* titles() const { return table().horizontalHeader()->viewport(); }
    QPoint title(int section) const { return {table().columnViewportPosition(section) + 20, 8}; }
    void click_title(int section, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::mouseClick(titles(), Qt::LeftButton, modifiers, title(section));
    }
    void drag_title(int section, QPoint to) const {
        QTest::mousePress(titles(), Qt::LeftButton, {}, title(section));
        for (const QPoint step : {title(section) + QPoint(30, 0), to}) {
            QMouseEvent move(QEvent::MouseMove, step, titles()->mapToGlobal(step), Qt::NoButton, Qt::LeftButton, {});
            QApplication::sendEvent(titles(), &move);
        }
        QTest::mouseRelease(titles(), Qt::LeftButton, {}, to);
    }
    test::User& title_menu(int section) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, title(section), titles()->mapToGlobal(title(section)));
        QApplication::sendEvent(titles(), &event);
        return user;
    }
    void click_line(int line, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::mouseClick(table().viewport(), Qt::LeftButton, modifiers, {10, table().rowViewportPosition(line) + 5});
    }

    QTemporaryDir folder;
    test::User user;
    Sales& form = user.open<Sales>();
    RichGrid& grid = form.grid;
};

TEST_F(RichGridTest, ConditionsSuitTheKindOfTheirColumn) {
    const std::pair<Condition, const char*> cases[] = {
        {{"città", equal, "forlì"}, "b2 =D<4"},
        {{"città", like, "r%a"}, "A1 C3"},
        {{"città", like, "rom"}, ""},
        {{"città", like, "roma%a"}, ""},
        {{"codice", like, "_1"}, ""},
        {{"codice", not_like, "%2"}, "A1 C3 =D<4"},
        {{"codice", greater, "B"}, "b2 C3"},
        {{"importo", at_least, "10,5"}, "A1 C3"},
        {{"importo", equal, "1.000,00"}, "C3"},
        {{"importo", equal, "molto"}, ""},
        {{"importo", like, "%,2%"}, "=D<4"},
        {{"data", greater, "1/1/2026"}, "A1 b2"},
        {{"data", like, "%/03/%"}, "A1"},
        {{"data", blank}, "C3"},
        {{"scomparso", equal, "x"}, "A1 b2 C3 =D<4"},
    };
    for (const auto& [condition, expected] : cases) {
        grid.set_filter({.conditions = {condition}});
        EXPECT_EQ(codes(), expected) << qPrintable(grid.filter().text());
    }
    grid.set_case_sensitive(true);
    grid.set_filter({Junction::any, {{"città", equal, "Forlì"}, {"codice", like, "A%"}}});
    EXPECT_EQ(codes(), "A1 =D<4");
}

TEST_F(RichGridTest, FilterRowAndFindPanelWorkTogether) {
    user.press("Up Tab").type("%o%").press("Tab").type("2").press("Enter");
    EXPECT_EQ(codes(), "b2");
    EXPECT_EQ(grid.filter().text(), "(città come %o%) e (importo uguale a 2)");
    user.screenshot("grid_filter");

    user.press("Backspace Enter Ctrl+F").type("2026 ROM").press("Enter");
    EXPECT_EQ(codes(), "A1");
    EXPECT_EQ(form.choices, 0);
    user.press("Enter");
    EXPECT_EQ(form.choices, 1);
}

TEST_F(RichGridTest, AHiddenFindPanelStopsSearching) {
    user.press("Ctrl+F").type("roma").press("Enter");
    EXPECT_EQ(codes(), "A1 C3");
    grid.set_find_panel_visible(false);
    EXPECT_FALSE(grid.find_panel_visible());
    EXPECT_EQ(codes(), "A1 b2 C3 =D<4");
    grid.set_find_panel_visible(true);
    EXPECT_TRUE(grid.find_panel_visible());
}

TEST_F(RichGridTest, EditedCellsReachTheDatasetAndLinksAndColoursAreTheCallers) {
    const auto cell = [&](int line, int section) {
        return table().visualRect(table().model()->index(line, section)).center();
    };
    grid.set_editable(true);
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(1, 2));
    EXPECT_EQ(grid.current_field(), "importo");
    user.press("F2").type("7,25").press("Enter");
    EXPECT_EQ(form.rows.row(1)["importo"].number(), 7.25);
    EXPECT_EQ(form.choices, 0);
    user.press("Enter");
    EXPECT_EQ(form.choices, 1);

    QStringList clicked;
    grid.on_link_click.connect([&](const QString& text) { clicked << text; });
    grid.set_link_fields({"codice"});
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(2, 0));
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(2, 1));
    EXPECT_THAT(clicked, testing::ElementsAre("C3"));

    grid.set_cell_colors([](const sql::Record& row, const QString& field) {
        return field == "importo" && row["importo"].number() > 100 ? QColor(Qt::red) : QColor();
    });
    EXPECT_EQ(table().model()->index(2, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(table().model()->index(2, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    EXPECT_FALSE(table().model()->index(2, 1).data(Qt::BackgroundRole).isValid());
}

TEST_F(RichGridTest, ReadOnlyEditorsLetCellsBeReadButNotChanged) {
    const auto cell = [&](int line, int section) { return table().visualRect(table().model()->index(line, section)); };
    grid.set_read_only_editors(true, {"città"});
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(1, 2).center());
    user.press("F2");
    ASSERT_TRUE(grid.is_editing());
    user.screenshot("grid_read_only_editor");
    user.type("7").press("Enter");
    EXPECT_EQ(form.rows.row(1)["importo"].number(), 2);

    // The button shows on every line, not only on the current cell.
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(3, 1).topRight() + QPoint(-4, 4));
    QWidget* drop_down = QApplication::activePopupWidget();
    ASSERT_NE(drop_down, nullptr);
    const QPlainTextEdit& text = *drop_down->findChild<QPlainTextEdit*>();
    EXPECT_EQ(text.toPlainText(), "Forlì");
    EXPECT_TRUE(text.isReadOnly());
    user.screenshot("grid_drop_down");
    drop_down->close();
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(3, 0).topRight() + QPoint(-4, 4));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // Editing, switched on and off again, leaves the read-only editors.
    grid.set_editable(true);
    QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, cell(1, 2).center());
    user.press("F2").type("7").press("Enter");
    EXPECT_EQ(form.rows.row(1)["importo"].number(), 7);
    grid.set_editable(false);
    user.press("F2");
    EXPECT_TRUE(grid.is_editing());
    user.press("Escape");
    grid.set_read_only_editors(false);
    user.press("F2");
    EXPECT_FALSE(grid.is_editing());
}

TEST_F(RichGridTest, TitlesSortOnSeveralColumns) {
    click_title(1);
    click_title(2, ui::Shift);
    EXPECT_EQ(codes(), "=D<4 b2 A1 C3");
    click_title(2, ui::Shift);
    EXPECT_EQ(codes(), "b2 =D<4 C3 A1");
    click_title(1, ui::Ctrl);
    EXPECT_EQ(codes(), "C3 A1 b2 =D<4");
    EXPECT_EQ(form.rows["codice"], "A1");
    user.press("Down");
    EXPECT_EQ(form.rows["codice"], "b2");
}

TEST_F(RichGridTest, ADraggedTitleGroupsAndEnterOpensAGroup) {
    drag_title(1, {60, -15});
    ASSERT_EQ(grid.arrangement().grouping, QStringList{"città"});
    EXPECT_TRUE(grid.arrangement().sorting.empty());
    grid.go_to_top();
    EXPECT_FALSE(grid.has_current_row());

    user.press("Enter Down Down Enter").screenshot("grid_groups");
    EXPECT_EQ(form.choices, 1);
    EXPECT_EQ(form.rows["codice"], "=D<4");
    EXPECT_EQ(table().model()->index(3, 2).data(), "0,75");

    form.rows.locate("codice", "C3");
    EXPECT_TRUE(grid.has_current_row());
}

TEST_F(RichGridTest, RowsAreSelectedInTheOrderOfTheClicks) {
    grid.set_multiselect(true);
    EXPECT_TRUE(grid.selected_rows().empty());
    click_line(3, ui::Ctrl);
    click_line(1, ui::Ctrl);
    EXPECT_THAT(grid.selected_rows(), testing::ElementsAre(3, 1));
}

TEST_F(RichGridTest, ALayoutBringsBackWhatTheUserArranged) {
    drag_title(0, title(2) + QPoint(70, 0));
    title_menu(3).choose("nascondi");
    title_menu(1).choose("massimo");
    title_menu(1).choose("decrescente");
    table().setColumnWidth(0, 77);
    grid.set_filter({.conditions = {{"città", equal, "roma"}}});
    const QByteArray plain = grid.store_layout();
    const QByteArray whole = grid.store_layout(RichGrid::Stored::with_filter_and_summaries);
    grid.set_filter({});

    grid.reset_columns();
    grid.restore_layout(plain);
    EXPECT_EQ(codes(), "C3 A1 b2 =D<4");
    EXPECT_EQ(table().model()->columnCount(), 3);
    EXPECT_EQ(table().model()->headerData(2, Qt::Horizontal), "codice");
    EXPECT_EQ(table().columnWidth(0), 77);
    EXPECT_TRUE(grid.arrangement().columns[1].summaries.empty());

    grid.restore_layout(whole);
    EXPECT_EQ(codes(), "C3 A1");
    EXPECT_EQ(grid.arrangement().columns[1].summaries, std::set{Summary::maximum});
    EXPECT_THROW(grid.restore_layout("\x01rubbish"), Error);
}

TEST_F(RichGridTest, TheBuilderChecksValuesAndKeepsFiltersInFiles) {
    const QString file = folder.filePath("a.flt");
    user.expect_form<FilterBuilder>([&](FilterBuilder&) {
        user.fill("junction", "almeno una condizione").fill("value_1", "a1").click("add");
        user.fill("field_2", "importo").fill("operator_2", "minore di").fill("value_2", "x");
        user.screenshot("grid_builder").expect_message("non è un numero").click("ok");
        user.fill("value_2", "0").expect_file_dialog(file).click("save").click("cancel");
    });
    grid.edit_filter();
    EXPECT_EQ(form.rows.record_count(), 4);

    user.expect_form<FilterBuilder>([&](FilterBuilder&) { user.expect_file_dialog(file).click("open").click("ok"); });
    grid.edit_filter();
    EXPECT_EQ(codes(), "A1 =D<4");
}

TEST_F(RichGridTest, EveryExportOpensInAnIndependentReader) {
    grid.rearrange([](Arrangement& a) {
        a.grouping = {"città"};
        a.find("città")->visible = false;
    });
    const auto exported = [&](const QString& format) {
        grid.export_to(folder.filePath("a." + format), format);
        return folder.filePath("a." + format);
    };

    for (const char* format : {"xls", "xlsx"})
        EXPECT_EQ(test::workbook_rows(exported(format)),
                  (QStringList{"'codice'|'importo'|'data'", "'città: FORLÌ (2)'||", "'b2'|2|2026-01-15",
                               "'=D<4'|-1.25|2025-12-31", "|0.75|", "'città: Roma (2)'||", "'A1'|10.5|2026-03-01",
                               "'C3'|1000|", "|1010.5|", "|1011.25|"}));
    EXPECT_EQ(test::python(R"(
import csv
rows = list(csv.reader(open(sys.argv[1], encoding="cp1252", newline=""), delimiter="\t"))
print(rows[1], rows[3], rows[-1]))",
                           {exported("txt")}),
              "['città: FORLÌ (2)'] ['=D<4', '-1,25', '31/12/2025'] ['', '1.011,25', '']");
    EXPECT_EQ(test::python(R"(
import xml.etree.ElementTree as tree
root = tree.parse(sys.argv[1]).getroot()
print([field.text for field in root.findall("gruppo/riga")[1]], [total.text for total in root.iter("totale")]))",
                           {exported("xml")}),
              "['=D<4', '-1.25', '2025-12-31'] ['0.75', '1010.5', '1011.25']");
    EXPECT_EQ(test::python(R"(
import html.parser
class Cells(html.parser.HTMLParser):
    def handle_data(self, text):
        if self.lasttag == "td" and text.strip():
            print(text, end="|")
Cells().feed(open(sys.argv[1], encoding="utf-8").read()))",
                           {exported("html")}),
              "città: FORLÌ (2)|b2|2|15/01/2026|=D<4|-1,25|31/12/2025|0,75|città: Roma (2)|A1|10,5|01/03/2026|C3|1000|"
              "1.010,50|1.011,25|");
}

TEST_F(RichGridTest, SurvivesRandomUseAndADatasetThatChangesUnderIt) {
    grid.rearrange([](Arrangement& a) { a.grouping = {"città", "data"}; });
    test::act_at_random(user, {.texts = {"%o%", "roma"}, .keys = {"Ctrl+F", "Up"}});

    grid.set_filter({.conditions = {{"data", blank}}});
    form.rows.close();
    user.screenshot("grid_closed");
    form.rows.open({{"codice", text, 6}});
    form.rows.add({"N"});
    user.press("Ctrl+F Ctrl+A Delete Enter");
    EXPECT_EQ(codes(), "N");
}

} // namespace
} // namespace zt::grid
