// Where the keyboard is in a rich grid, and what its keys do.

#include "platform/base/scoped.h"
#include "platform/grid/grid_panel.h"
#include "platform/grid/rich_grid.h"

#include <QLineEdit>

namespace zt::grid {

RichGrid::Zone RichGrid::zone() const {
    if (panel().table->header().focused_cell() >= 0)
        return Zone::filter_row;
    return widget().window()->focusWidget() == panel().find_edit ? Zone::find_panel : Zone::rows;
}

void RichGrid::focus_rows() {
    if (set_focus())
        panel().table->setFocus();
}

void RichGrid::focus_next_filter_cell() {
    const int focused = panel().table->header().focused_cell();
    focus_filter_cell(focused >= 0 ? focused + 1 : std::max(panel().table->currentIndex().column(), 0));
}

void RichGrid::focus_filter_cell(int section) {
    const int count = panel().model.columnCount();
    if (count == 0 || !set_focus())
        return;
    section = (section + count) % count;
    panel().table->scroll_to_column(section);
    panel().table->header().filter_cell(section).setFocus(Qt::TabFocusReason);
}

QString RichGrid::filter_cell_text() const {
    const Header& header = panel().table->header();
    return header.focused_cell() < 0 ? QString() : header.filter_cell(header.focused_cell()).text();
}

void RichGrid::apply_filter_cell(const QString& text) {
    const Header& header = panel().table->header();
    const int section = header.focused_cell();
    if (section < 0)
        return;
    header.filter_cell(section).setText(text);
    apply_filter_cell_of(section);
}

void RichGrid::apply_filter_cell_of(int section) {
    filter_.junction = Junction::all;
    filter_.set_cell_text(panel().model.column(section).field, panel().table->header().filter_cell(section).text());
    set_filter_active(true);
}

void RichGrid::activate_line() {
    const QModelIndex current = panel().table->currentIndex();
    if (!current.isValid())
        return;
    const Outline& outline = panel().model.outline();
    if (const Line line = outline.line(current.row()); line.kind == Line::Kind::row)
        on_choose();
    else if (line.kind == Line::Kind::group_title)
        set_expanded(line.index, !outline.group(line.index).expanded);
}

void RichGrid::set_expanded(int group, bool expanded) {
    const ScopedValue quiet(updating_, true);
    const QModelIndex title = panel().table->currentIndex();
    panel().model.change_outline([&](Outline& outline) { outline.set_expanded(group, expanded); });
    panel().table->go_to(title.row(), title.column());
}

void RichGrid::default_key(ui::Key& key) {
    if (is_editing())
        return;
    if (!panel().find_edit->isHidden() && key.take(Qt::Key_F, ui::Ctrl)) {
        panel().find_edit->setFocus(Qt::ShortcutFocusReason);
    } else if (zone() == Zone::rows) {
        key_in_rows(key);
    } else if (key.take(Qt::Key_Down)) {
        focus_rows();
    } else if (zone() == Zone::find_panel) {
        if (key.take(Qt::Key_Return)) {
            find_text_ = panel().find_edit->text();
            apply_view(true, false);
            focus_rows();
        }
    } else if (key.take(Qt::Key_Return)) {
        apply_filter_cell(filter_cell_text());
    } else if (key.take(Qt::Key_Tab)) {
        focus_next_filter_cell();
    } else if (key.take(Qt::Key_Tab, ui::Shift)) {
        focus_filter_cell(panel().table->header().focused_cell() - 1);
    }
}

void RichGrid::key_in_rows(ui::Key& key) {
    const int index = panel().table->currentIndex().row();
    if (key.take(Qt::Key_Return)) {
        activate_line();
    } else if (index <= 0 && key.take(Qt::Key_Up)) {
        focus_next_filter_cell();
    } else if (index >= 0 && panel().model.outline().line(index).kind == Line::Kind::group_title) {
        const bool expand = key.take(Qt::Key_Right);
        if (expand || key.take(Qt::Key_Left))
            set_expanded(panel().model.outline().line(index).index, expand);
    }
}

} // namespace zt::grid
