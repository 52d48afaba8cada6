#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

namespace zt::ui {

class Control;

/// One element of a layout expression: a control, a fixed text, or a nested expression.
///
///     pannello.set_layout(Column{Row{v_codice, v_descrizione},
///                                Group{"validità", Row{v_dal, v_al}},
///                                v_griglia,
///                                Row{Stretch{}, v_conferma, v_esci}});
///
/// A control brings its own label. The order of the expression is the tab order. Hidden controls take no room.
/// Spare room goes to what can use it (grids, memos, descriptions, and containers that hold them).
struct Layout {
    enum class Kind { control, text, row, column, table, labels_above, group, stretch, grow };

    Layout(Control& control) : kind(Kind::control), control(&control) {}
    Layout(const char* text) : kind(Kind::text), text(QString::fromUtf8(text)) {}
    Layout(QString text) : kind(Kind::text), text(std::move(text)) {}

    /// Adds an element, for expressions built in a loop.
    void add(Layout item) { items.push_back(std::move(item)); }

    Kind kind;
    Control* control = nullptr;
    QString text;
    std::vector<Layout> items;

protected:
    Layout(Kind kind, std::initializer_list<Layout> items, QString text = {})
        : kind(kind), text(std::move(text)), items(items) {}
};

/// Side by side, each label to the left of its control.
struct Row : Layout {
    Row(std::initializer_list<Layout> items = {}) : Layout(Kind::row, items) {}
};

/// One under the other. The first label of every line has the same width, so the first fields line up.
struct Column : Layout {
    Column(std::initializer_list<Layout> items = {}) : Layout(Kind::column, items) {}
};

/// A Column in which the second, third... labelled controls of the Rows line up too.
struct Table : Layout {
    Table(std::initializer_list<Layout> items = {}) : Layout(Kind::table, items) {}
};

/// A Row with each label over its control: for a run of amounts, or where width is short.
struct LabelsAbove : Layout {
    LabelsAbove(std::initializer_list<Layout> items = {}) : Layout(Kind::labels_above, items) {}
};

/// A titled frame that needs no name. One that code hides, disables or leaves is a GroupBox.
struct Group : Layout {
    Group(QString title, Layout content) : Layout(Kind::group, {std::move(content)}, std::move(title)) {}
};

/// Empty room that pushes its neighbours apart.
struct Stretch : Layout {
    Stretch() : Layout(Kind::stretch, {}) {}
};

/// Gives spare room, along the enclosing Row or Column, to something that would not ask for it.
struct Grow : Layout {
    explicit Grow(Layout item) : Layout(Kind::grow, {std::move(item)}) {}
};

} // namespace zt::ui
