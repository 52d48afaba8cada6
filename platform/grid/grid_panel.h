#pragma once

#include "platform/grid/grid_table.h"

class QCheckBox;
class QHBoxLayout;
class QToolButton;

namespace zt::grid {

/// The widgets of a rich grid, from the top: find panel, grouping box, table, footer, and a bar with the filter box and
/// the navigator. They only show things; RichGrid gives them their behaviour. Private to zt::grid.
class GridPanel : public QWidget {
public:
    GridPanel();
    ~GridPanel() override;

    /// Shows a button for each grouped column in the grouping box.
    void show_grouping(const std::function<void(const QString& field)>& on_click);

    GridModel model;
    QLineEdit* find_edit;
    QWidget* group_box;
    Table* table;
    Footer* footer;
    QToolButton* clear_filter;
    QCheckBox* filter_active;
    QLabel* filter_text;
    QToolButton* edit_filter;
    QToolButton* first_row;
    QToolButton* last_row;
    QLabel* position;

private:
    QLayout* make_bar();

    QLabel* group_hint_;
    QHBoxLayout* group_buttons_;
};

} // namespace zt::grid
