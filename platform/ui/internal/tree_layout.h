#pragma once

#include "platform/ui/layout.h"

#include <QLayout>

#include <array>

class QLabel;

namespace zt::ui {

class Container;

/// Places a container's controls and their labels by a layout expression.
class TreeLayout : public QLayout {
public:
    /// How much something wants spare room. The room goes to those that want it most.
    enum class Appetite { none, weak, strong };

    /// What something needs along one axis.
    struct Extent {
        int least = 0;
        int wanted = 0;
        Appetite appetite = Appetite::none;
    };

    TreeLayout(Container& owner, int margin, Layout::Kind flow);

    void clear();
    /// Adds to the outermost row or column, and makes the expression's controls the owner's children.
    void append(const Layout& layout);
    void forget(const Control& control);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

    // It holds controls, not Qt's layout items.
    void addItem(QLayoutItem* item) override { delete item; }
    QLayoutItem* itemAt(int) const override { return nullptr; }
    QLayoutItem* takeAt(int) override { return nullptr; }
    int count() const override { return 0; }

private:
    struct Node {
        Layout::Kind kind;
        Control* control = nullptr;
        std::vector<Node> items;
        /// Wrapped in a Grow.
        bool grows = false;
        /// A row made to hold a control that stood alone in a column.
        bool implicit = false;
        /// For a line of a column: the number of the Table that it came from, or 0.
        int table = 0;

        // Set by measure().
        bool shown = false;
        Extent x;
        Extent y;
        /// The room for the label before it, and the padding after it that lines up the next cell of a Table.
        int lead = 0;
        int trail = 0;

        std::vector<Node*> shown_items();
    };

    void add_to(Node& parent, const Layout& layout);
    Node make_node(const Layout& layout);
    Node make_leaf(Control& control);

    void measure() const;
    void measure(Node& node) const;
    void measure_control(Node& node) const;
    void align_labels(Node& column) const;
    void share_lead(const std::vector<Node*>& items) const;
    void align_cells(Node& column, int table) const;
    void sum_row(Node& row) const;
    void sum_column(Node& column) const;
    static std::array<Appetite, 2> appetites(const Control& control);

    void place(Node& node, const QRect& rect);
    void place_row(Node& row, const QRect& rect);
    void place_column(Node& column, const QRect& rect);

    QLabel* label_of(const Node& node) const;
    QMargins outer_margins() const;
    int gap_before(const Node& item) const;

    Container& owner_;
    int tables_ = 0;
    mutable Node root_;
    mutable bool measured_ = false;
};

} // namespace zt::ui
