#include "framework/controlli.h"
#include "platform/sql/dataset.h"
#include "tests/kit/user/random_user.h"

#include <random>

namespace zt {
namespace {

using sql::FieldKind;

/// A small archive form: every kind of control, bound, in a panel that posts when it is left.
class Articles : public ui::Form {
public:
    sql::MemoryTable rows{{{"codice", FieldKind::text, 6},
                           {"prezzo", FieldKind::number},
                           {"data", FieldKind::date},
                           {"tipo", FieldKind::text, 1},
                           {"attivo", FieldKind::text, 2},
                           {"note", FieldKind::memo}}};
    ui::ToolBar& tools = add<ui::ToolBar>("tools");
    ui::ToolButton& save = add<ui::ToolButton>("save", {.icon = "save", .on_click = [this] { rows.post(); }});
    ui::ToolButton& insert = add<ui::ToolButton>("insert", {.icon = "plus-lg", .on_click = [this] { rows.append(); }});
    ui::Panel& fields = add<ui::Panel>("fields", {.on_exit = [this] { rows.post(); }});
    ui::Pages& pages = add<ui::Pages>("pages");
    ui::Page& general = add<ui::Page>("general", {.pages = pages, .caption = "generale"});
    ui::Page& more = add<ui::Page>("more", {.pages = pages, .caption = "note"});
    trzdbedit_zt& code = add<trzdbedit_zt>("code", {.label = "articolo", .data = {rows, "codice"}, .upper_case = true});
    trzdbeditdescrizione_zt& description = add<trzdbeditdescrizione_zt>("description", {.data = {rows, "note"}});
    trzdbnumericedit_zt& price = add<trzdbnumericedit_zt>(
        "price", {.label = "prezzo di listino", .data = {rows, "prezzo"}, .format = ",0.00;-,0.00;#"});
    trzdbdatetimeedit_zt& date = add<trzdbdatetimeedit_zt>("date", {.label = "dal", .data = {rows, "data"}});
    trzdbcombobox_zt& kind = add<trzdbcombobox_zt>(
        "kind", {.label = "tipo", .data = {rows, "tipo"}, .items = {"cliente", "fornitore"}, .values = {"C", "F"}});
    ui::CheckBox& active = add<ui::CheckBox>("active", {.caption = "attivo", .data = {rows, "attivo"}});
    trzdbmemo_zt& notes = add<trzdbmemo_zt>("notes", {.data = {rows, "note"}, .lines = 3, .grows = false});
    trzdbgrid_zt& grid = add<trzdbgrid_zt>("grid", {.dataset = &rows, .multiselect = true});
    trzedit_zt& plain = add<trzedit_zt>("plain", {.label = "filtro", .max_length = 3});
    trznumericedit_zt& total = add<trznumericedit_zt>("total", {.label = "totale", .decimals = 2, .read_only = true});
    ui::Button& confirm = add<ui::Button>("confirm", {.caption = "Conferma", .icon = "check-lg", .primary = true});
    ui::StatusBar& status = add<ui::StatusBar>("status", {.panels = {16, 0}});

private:
    void FormCreate() override {
        for (int n = 1; n <= 4; ++n)
            rows.add({"A" + QString::number(n), n * 1000.5, Date(2026, n, 1), "C", n == 2 ? "si" : "no", "riga"});
        rows.first();
        tools.append(Row{save, insert});
        general.set_layout(Column{Row{code, description}, Table{Row{price, date}, Row{kind, active}}});
        more.set_layout(notes);
        fields.set_layout(pages);
        status.set_text(0, "visualizzazione");
        set_layout(
            Column{tools, fields, grid, Group{"totali", LabelsAbove{plain, total}}, Row{Stretch{}, confirm}, status});
    }
    void FormKeyDown(ui::Key& key) override {
        if (key.take(Qt::Key_Escape))
            rows.cancel();
    }
};

class Controls : public testing::Test {
protected:
    QRect place_of(const ui::Control& control) {
        return {control.widget().mapTo(&form.window(), QPoint()), control.widget().size()};
    }

    FixedClock clock{Date(2026, 3, 15)};
    test::User user;
    Articles& form = user.open<Articles>();
    sql::MemoryTable& rows = form.rows;
};

TEST_F(Controls, TypingEditsTheRowAndIsStoredBeforeTheExitHandlerAndBeforeAPost) {
    form.code.on_exit.connect([&] { EXPECT_EQ(rows["codice"].text(), "B7"); });
    user.enter("b7  ").type("12.345");
    EXPECT_TRUE(rows.editing());
    rows["note"] = "another field changes meanwhile";
    user.click(form.save);
    EXPECT_FALSE(rows.editing());
    EXPECT_EQ(rows["prezzo"].number(), 12.34);

    user.fill(form.kind, "fornitore")
        .click(form.active)
        .click(form.more)
        .fill(form.notes, "uno\ndue")
        .click(form.plain);
    EXPECT_FALSE(rows.editing());
    EXPECT_EQ(rows["tipo"].text() + rows["attivo"].text() + rows["note"].text(), "Fsiuno\r\ndue");
}

TEST_F(Controls, PassingThroughEditsNothingAndCancelDropsTypedText) {
    rows.before_edit.connect([] { FAIL(); });
    user.press("Enter Enter Enter Enter Enter");
    EXPECT_EQ(user.focus(), "grid");
    EXPECT_EQ(form.price.text(), "1.000,50");
    rows.append();
    user.fill(form.code, "zz").press("Esc");
    EXPECT_EQ(form.code.text(), "A1");
}

TEST_F(Controls, AChangeThatTheDatasetRefusesIsUndone) {
    rows.state_changed.connect([&] {
        if (rows.editing()) {
            rows.cancel();
            throw Abort{};
        }
    });
    form.active.on_click.connect([] { FAIL(); });
    user.type("x").click(form.active).fill(form.kind, "fornitore");
    EXPECT_EQ(form.code.text() + form.active.text() + form.kind.text(), "A1nocliente");
}

TEST_F(Controls, CodeRaisesNoChangeButACheckBoxsClickAndIgnoresTheMaximumLength) {
    int changes = 0;
    int clicks = 0;
    form.plain.on_change.connect([&] { ++changes; });
    form.kind.on_change.connect([&] { ++changes; });
    form.active.on_click.connect([&] { ++clicks; });
    form.plain.set_text("lunghissimo");
    form.kind.set_index(1);
    form.active.set_checked(true);
    EXPECT_EQ(form.plain.text() + rows["tipo"].text(), "lunghissimoF");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(clicks, 1);

    user.fill(form.plain, "abcde").fill(form.code, "12345678");
    EXPECT_EQ(form.plain.text() + form.code.text(), "abc123456");
    EXPECT_EQ(changes, 3);
}

TEST_F(Controls, ReadOnlyFieldsRefuseEveryChange) {
    for (ui::Field* field : form.components<ui::Field>())
        field->set_read_only(true);
    user.type("x").click(form.kind).press("Down").click(form.active).press("Space").click(form.date).press("Alt+Down");
    EXPECT_FALSE(rows.editing());
    EXPECT_EQ(form.code.text() + form.kind.text() + form.active.text(), "A1clienteno");
}

TEST_F(Controls, NumbersAndDatesAreTypedTheItalianWay) {
    const std::tuple<trzedit_zt*, const char*, const char*> cases[] = {
        {&form.price, "1234.5", "1.234,50"},    {&form.price, "-,5", "-0,50"},
        {&form.price, "1x2,,3-", "12,30"},      {&form.price, "", ""},
        {&form.date, "7", "07/03/2026"},        {&form.date, "3112", "31/12/2026"},
        {&form.date, "010227", "01/02/2027"},   {&form.date, "29022024", "29/02/2024"},
        {&form.date, "1-2-2025", "01/02/2025"}, {&form.date, "", ""}};
    for (const auto& [edit, typed, shown] : cases)
        EXPECT_EQ(user.fill(*edit, typed).press("Enter").text(edit->name()), shown) << typed;
    EXPECT_TRUE(rows["data"].is_null());

    user.fill(form.date, "31/02").expect_error("[31/02] non è valida").press("Enter");
    EXPECT_EQ(user.focus(), "date");
    user.press("Alt+Down").screenshot("calendar").press("Right Enter");
    EXPECT_EQ(rows["data"].date(), Date(2026, 3, 16));
}

TEST_F(Controls, ADatasetMayCloseOrDieBeforeItsControls) {
    auto other = std::make_unique<sql::MemoryTable>();
    other->copy_from(rows);
    form.code.bind({*other, "codice"});
    form.grid.set_dataset(other.get());
    other->close();
    EXPECT_EQ(user.type("x").text("code"), "");
    other->copy_from(rows);
    other.reset();
    user.enter("y").click(form.grid).press("Down").screenshot("unbound");
}

TEST_F(Controls, TheGridMovesTheDatasetAndMarksRows) {
    QStringList events;
    form.grid.on_title_click.connect([&](int column) { events << form.grid.column(column).field; });
    form.grid.on_double_click.connect([&] { events << form.code.text(); });
    user.click_title(form.grid, 1).double_click_cell(form.grid, 2).press("Up");
    EXPECT_EQ(events.join(' '), "prezzo A3");
    EXPECT_EQ(rows.position(), 1);
    EXPECT_THAT(form.grid.marked_rows(), testing::IsEmpty());

    user.click_cell(form.grid, 3).click_cell(form.grid, 0, 0, ui::Ctrl);
    EXPECT_THAT(form.grid.marked_rows(), testing::ElementsAre(0, 3));
    user.press("Shift+Down Shift+Down");
    EXPECT_THAT(form.grid.marked_rows(), testing::ElementsAre(0, 1, 2));
    rows.sort_by("codice desc");
    EXPECT_THAT(form.grid.marked_rows(), testing::IsEmpty());
}

TEST_F(Controls, TheGridReadsOnlyTheRowsOnScreenAndKeepsItsWidths) {
    form.grid.set_column_width(1, 77);
    form.grid.edit_column(1).format = ",0.0";
    std::set<int> drawn;
    form.grid.on_draw_cell.connect([&](ui::GridCell& cell) { drawn.insert(cell.row); });
    for (int n = 0; n < 5000; ++n)
        rows.add({"B", n, {}, {}, {}, {}});
    user.screenshot("many_rows");
    EXPECT_LT(drawn.size(), 30);
    EXPECT_TRUE(drawn.contains(5003));
    EXPECT_EQ(form.grid.column_width(1), 77);
    EXPECT_EQ(form.grid.cell_text(5003, 1), "4.999,0");
}

TEST_F(Controls, AFormattedNumberFitsItsColumnWhateverWidthItWasGiven) {
    form.grid.edit_column(1).width = 4;
    form.grid.edit_column(1).format = ",0.0000;-,0.0000";
    rows.add({"B", -654321.5, {}, {}, {}, {}});
    user.screenshot("grid_numbers");
    const QFontMetrics metrics = form.grid.widget().fontMetrics();
    EXPECT_EQ(form.grid.cell_text(4, 1), "-654.321,5000");
    EXPECT_GT(form.grid.column_width(1), metrics.horizontalAdvance("-654.321,5000") + 8);
}

TEST_F(Controls, AnEditableGridStoresCellsAndRefusesBadOnes) {
    form.grid.set_read_only(false);
    user.click_cell(form.grid, 0, 1).type("x").expect_error("").press("Down");
    EXPECT_EQ(rows.position(), 0);
    user.press("Esc").type("7,5").press("Down");
    EXPECT_EQ(rows.position(), 1);
    EXPECT_EQ(rows.row(0)["prezzo"].number(), 7.5);
}

TEST_F(Controls, FieldsLineUpAndSpareRoomGoesToTheGrid) {
    form.grid.edit_column(0).title_color = Qt::green;
    user.screenshot("controls");
    EXPECT_EQ(place_of(form.price).left(), place_of(form.kind).left());
    EXPECT_EQ(place_of(form.price).left(), place_of(form.code).left());
    EXPECT_EQ(place_of(form.date).left(), place_of(form.active).left());

    const QRect grid = place_of(form.grid);
    const int fields_height = place_of(form.fields).height();
    form.window().resize(form.window().size() + QSize(50, 60));
    user.screenshot("controls");
    EXPECT_EQ(place_of(form.grid).size(), grid.size() + QSize(50, 60));
    form.fields.set_visible(false);
    user.screenshot("controls_hidden");
    EXPECT_GT(place_of(form.grid).height(), grid.height() + 60 + fields_height);
}

TEST_F(Controls, RandomKeysAndClicksKeepEntersAndExitsPairedAndFieldsInStep) {
    form.grid.set_read_only(false);
    std::set<const ui::Control*> entered{&form.fields, &form.pages, &form.general, &form.code};
    std::mt19937 random(7);
    const std::vector<ui::Control*> all = form.components<ui::Control>();
    for (ui::Control* control : all) {
        control->on_enter.connect([&, control] { entered.insert(control); });
        control->on_exit.connect([&, control] {
            const auto mischief = random() % 16;
            if (mischief == 0 && ui::show_message({ui::Severity::question, "esco?"}).answer == ui::Answer::no)
                throw Abort{};
            EXPECT_EQ(entered.erase(control), 1) << qPrintable(control->name());
            if (mischief == 1)
                all[random() % all.size()]->set_focus();
        });
    }
    const auto invariant = [&] {
        for (const ui::Control* control : all)
            ASSERT_EQ(entered.contains(control), form.active_control()->is_within(*control))
                << qPrintable(control->name());
        ASSERT_TRUE(form.code.modified() || form.code.text() == rows["codice"].text());
    };
    test::act_at_random(user, {.seed = 1, .steps = 1500, .keys = {"Alt+Down", "Enter"}, .invariant = invariant});
}

} // namespace
} // namespace zt
