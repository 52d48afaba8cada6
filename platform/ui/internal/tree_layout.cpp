#include "platform/ui/internal/tree_layout.h"

#include "platform/base/error.h"
#include "platform/ui/buttons.h"
#include "platform/ui/displays.h"
#include "platform/ui/fields.h"
#include "platform/ui/form.h"

#include <QLabel>

#include <algorithm>
#include <set>
#include <span>

namespace zt::ui {
namespace {

using Kind = Layout::Kind;
using Appetite = TreeLayout::Appetite;
using Extent = TreeLayout::Extent;

constexpr int line_gap = 6;
constexpr int label_gap = 8;
constexpr int label_above_gap = 3;

template <class T>
bool is(const Control* control) {
    return dynamic_cast<const T*>(control) != nullptr;
}

bool is_column(Kind kind) {
    return kind == Kind::column || kind == Kind::table;
}

bool is_row(Kind kind) {
    return kind == Kind::row || kind == Kind::labels_above;
}

/// Shares `room` out: what is spare goes to the hungriest, what is missing is taken from those that can shrink.
std::vector<int> share(const std::vector<Extent>& extents, int room) {
    int wanted = 0;
    int slack = 0;
    Appetite hungriest = Appetite::weak;
    for (const Extent& extent : extents) {
        wanted += extent.wanted;
        slack += extent.wanted - extent.least;
        hungriest = std::max(hungriest, extent.appetite);
    }
    int spare = std::max(room - wanted, -slack);
    auto takers = static_cast<int>(std::ranges::count(extents, hungriest, &Extent::appetite));
    std::vector<int> sizes;
    for (const Extent& extent : extents) {
        int change = 0;
        if (spare > 0 && extent.appetite == hungriest)
            change = spare / takers--;
        if (spare < 0 && slack > 0) {
            change = spare * (extent.wanted - extent.least) / slack;
            slack -= extent.wanted - extent.least;
        }
        spare -= change;
        sizes.push_back(extent.wanted + change);
    }
    return sizes;
}

void add_along(Extent& total, const Extent& item, int gap) {
    total.least += item.least + gap;
    total.wanted += item.wanted + gap;
}

void add_across(Extent& total, const Extent& item, int extra = 0) {
    total.least = std::max(total.least, item.least + extra);
    total.wanted = std::max(total.wanted, item.wanted + extra);
    total.appetite = std::max(total.appetite, item.appetite);
}

} // namespace

std::vector<TreeLayout::Node*> TreeLayout::Node::shown_items() {
    std::vector<Node*> found;
    for (Node& item : items)
        if (item.shown)
            found.push_back(&item);
    return found;
}

TreeLayout::TreeLayout(Container& owner, int margin, Kind flow)
    : QLayout(&owner.widget()), owner_(owner), root_{.kind = flow} {
    setContentsMargins(margin, margin, margin, margin);
}

// Building

void TreeLayout::clear() {
    for (Control* child : std::vector(owner_.children()))
        owner_.release(*child);
    root_.items.clear();
    invalidate();
}

void TreeLayout::append(const Layout& layout) {
    // Built apart first: adopting a control that is here already edits the tree.
    Node added{.kind = root_.kind};
    add_to(added, layout);
    std::ranges::move(added.items, std::back_inserter(root_.items));
    invalidate();
}

void TreeLayout::forget(const Control& control) {
    const auto prune = [&](const auto& self, Node& node) -> void {
        std::erase_if(node.items, [&](const Node& item) { return item.control == &control; });
        for (Node& item : node.items)
            self(self, item);
    };
    prune(prune, root_);
    invalidate();
}

void TreeLayout::add_to(Node& parent, const Layout& layout) {
    if (layout.kind == parent.kind || (is_column(layout.kind) && is_column(parent.kind))) {
        const size_t first = parent.items.size();
        for (const Layout& item : layout.items)
            add_to(parent, item);
        if (layout.kind == Kind::table) {
            ++tables_;
            for (Node& line : std::span(parent.items).subspan(first))
                line.table = tables_;
        }
        return;
    }
    Node node = make_node(layout);
    if (is_column(parent.kind) && node.control) {
        Node line{.kind = Kind::row, .grows = std::exchange(node.grows, false), .implicit = true};
        line.items.push_back(std::move(node));
        node = std::move(line);
    }
    parent.items.push_back(std::move(node));
}

TreeLayout::Node TreeLayout::make_node(const Layout& layout) {
    switch (layout.kind) {
    case Kind::control: return make_leaf(*layout.control);
    case Kind::text: return make_leaf(owner_.form().add<Label>({}, {.caption = layout.text}));
    case Kind::group: {
        auto& group = owner_.form().add<GroupBox>({}, {.caption = layout.text});
        group.set_layout(layout.items.front());
        return make_leaf(group);
    }
    case Kind::grow: {
        Node node = make_node(layout.items.front());
        node.grows = true;
        return node;
    }
    default: {
        Node node{.kind = layout.kind};
        add_to(node, layout);
        return node;
    }
    }
}

TreeLayout::Node TreeLayout::make_leaf(Control& control) {
    if (owner_.is_within(control) || is<Page>(&control))
        throw Error("il controllo non può essere disposto qui: " + control.name());
    owner_.adopt(control);
    control.widget().setParent(&owner_.widget());
    control.widget().setVisible(control.visible());
    control.set_label(control.label());
    return {.kind = Kind::control, .control = &control};
}

// Measuring

QLabel* TreeLayout::label_of(const Node& node) const {
    return node.control ? node.control->label_widget_.data() : nullptr;
}

int TreeLayout::gap_before(const Node& item) const {
    if (is<ToolBar>(&owner_))
        return 2;
    return label_of(item) || is<CheckBox>(item.control) || is_column(item.kind) ? 14 : 6;
}

/// A tool bar that comes first, or a status bar that comes last, touches the edge.
QMargins TreeLayout::outer_margins() const {
    QMargins margins = contentsMargins();
    const std::vector<Node*> lines = root_.shown_items();
    if (!lines.empty() && lines.front()->implicit && is<ToolBar>(lines.front()->items.front().control))
        margins.setTop(0);
    if (!lines.empty() && lines.back()->implicit && is<StatusBar>(lines.back()->items.front().control))
        margins.setBottom(0);
    return margins;
}

std::array<Appetite, 2> TreeLayout::appetites(const Control& control) {
    const auto* container = dynamic_cast<const Container*>(&control);
    if (container && container->layout_) {
        container->layout_->measure();
        const Node& root = container->layout_->root_;
        return {std::max(root.x.appetite, Appetite::weak), root.y.appetite};
    }
    if (is<Pages>(&control)) {
        std::array wanted{Appetite::weak, Appetite::weak};
        for (const Control* page : container->children()) {
            const auto [x, y] = appetites(*page);
            if (page->visible())
                wanted = {std::max(wanted[0], x), std::max(wanted[1], y)};
        }
        return wanted;
    }
    const Qt::Orientations expands = control.widget().sizePolicy().expandingDirections();
    return {expands.testFlag(Qt::Horizontal) ? Appetite::strong : Appetite::none,
            expands.testFlag(Qt::Vertical) ? Appetite::strong : Appetite::none};
}

void TreeLayout::measure() const {
    if (std::exchange(measured_, true))
        return;
    measure(root_);
    if (is_row(root_.kind))
        sum_row(root_);
}

/// A row is summed by what holds it, once its labels have been lined up with those of its neighbours.
void TreeLayout::measure(Node& node) const {
    node.x = node.y = {};
    node.lead = node.trail = 0;
    if (node.control)
        return measure_control(node);
    for (Node& item : node.items)
        measure(item);
    node.shown = node.kind == Kind::stretch || !node.shown_items().empty();
    if (is_column(node.kind))
        align_labels(node);
    for (Node& item : node.items)
        if (is_row(item.kind))
            sum_row(item);
    if (is_column(node.kind))
        sum_column(node);
}

void TreeLayout::measure_control(Node& node) const {
    node.shown = node.control->visible();
    if (!node.shown)
        return;
    const QWidget& widget = node.control->widget();
    const auto bounded = [&](QSize size) {
        return size.expandedTo({0, 0}).expandedTo(widget.minimumSize()).boundedTo(widget.maximumSize());
    };
    const QSize wanted = bounded(widget.sizeHint());
    const QSize least = bounded(widget.minimumSizeHint()).boundedTo(wanted);
    const auto [x, y] = appetites(*node.control);
    const bool shrinks = y != Appetite::none;
    node.x = {least.width(), wanted.width(), x};
    node.y = {shrinks ? least.height() : wanted.height(), wanted.height(), y};
    if (const QLabel* label = label_of(node))
        node.lead = label->sizeHint().width() + label_gap;
}

void TreeLayout::align_labels(Node& column) const {
    std::vector<Node*> firsts;
    std::set<int> tables;
    for (Node* line : column.shown_items())
        if (line->kind == Kind::row) {
            firsts.push_back(line->shown_items().front());
            tables.insert(line->table);
        }
    share_lead(firsts);
    tables.erase(0);
    for (const int table : tables)
        align_cells(column, table);
}

/// Check boxes and unlabelled fields are indented too, so that they stand under the other fields.
void TreeLayout::share_lead(const std::vector<Node*>& items) const {
    int lead = 0;
    for (const Node* item : items)
        lead = std::max(lead, item->lead);
    for (Node* item : items)
        if (label_of(*item) || (is<Field>(item->control) && item->y.appetite == Appetite::none))
            item->lead = lead;
}

void TreeLayout::align_cells(Node& column, int table) const {
    // A cell is a labelled control, or a check box, with the unlabelled ones after it.
    using Cell = std::vector<Node*>;
    std::vector<std::vector<Cell>> lines;
    for (Node* line : column.shown_items()) {
        if (line->kind != Kind::row || line->table != table)
            continue;
        std::vector<Cell>& cells = lines.emplace_back();
        for (Node* item : line->shown_items()) {
            if (cells.empty() || label_of(*item) || is<CheckBox>(item->control))
                cells.emplace_back();
            cells.back().push_back(item);
        }
    }
    const auto width_of = [this](const Cell& cell) {
        int width = -gap_before(*cell.front());
        for (const Node* item : cell)
            width += gap_before(*item) + item->lead + item->x.wanted;
        return width;
    };
    for (size_t index = 0; !lines.empty(); ++index) {
        std::erase_if(lines, [&](const auto& cells) { return cells.size() == index + 1; });
        int width = 0;
        for (const auto& cells : lines)
            width = std::max(width, width_of(cells[index]));
        std::vector<Node*> next_firsts;
        for (const auto& cells : lines) {
            Node& last = *cells[index].back();
            (last.x.appetite == Appetite::none ? last.trail : last.x.wanted) += width - width_of(cells[index]);
            for (Node* item : cells[index])
                item->x = {item->x.wanted, item->x.wanted, Appetite::none};
            next_firsts.push_back(cells[index + 1].front());
        }
        share_lead(next_firsts);
    }
}

void TreeLayout::sum_row(Node& row) const {
    row.x = row.y = {};
    bool first = true;
    for (Node* item : row.shown_items()) {
        int above = 0;
        if (const QLabel* label = label_of(*item); label && row.kind == Kind::labels_above) {
            above = label->sizeHint().height() + label_above_gap;
            item->trail = std::max(0, label->sizeHint().width() - item->x.wanted);
            item->x.least = std::max(item->x.least, std::min(item->x.wanted, label->sizeHint().width()));
            item->lead = 0;
        }
        if (item->grows || item->kind == Kind::stretch)
            item->x.appetite = Appetite::strong;
        add_along(row.x, item->x, item->lead + item->trail + (std::exchange(first, false) ? 0 : gap_before(*item)));
        row.x.appetite = std::max(row.x.appetite, item->kind == Kind::stretch ? Appetite::weak : item->x.appetite);
        add_across(row.y, item->y, above);
    }
}

void TreeLayout::sum_column(Node& column) const {
    bool first = true;
    for (Node* line : column.shown_items()) {
        if (line->grows || line->kind == Kind::stretch)
            line->y.appetite = Appetite::strong;
        add_along(column.y, line->y, std::exchange(first, false) ? 0 : line_gap);
        column.y.appetite =
            std::max(column.y.appetite, line->kind == Kind::stretch ? Appetite::weak : line->y.appetite);
        add_across(column.x, line->x);
    }
}

QSize TreeLayout::sizeHint() const {
    measure();
    return QSize(root_.x.wanted, root_.y.wanted).grownBy(outer_margins());
}

QSize TreeLayout::minimumSize() const {
    measure();
    return QSize(root_.x.least, root_.y.least).grownBy(outer_margins());
}

void TreeLayout::invalidate() {
    measured_ = false;
    QLayout::invalidate();
    if (QWidget* widget = parentWidget())
        widget->updateGeometry();
}

// Placing

void TreeLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    measure();
    // On a copy: resizing a child can invalidate this layout and have it measured again.
    Node root = root_;
    place(root, rect.marginsRemoved(outer_margins()));
}

void TreeLayout::place(Node& node, const QRect& rect) {
    if (node.control)
        node.control->widget().setGeometry(rect);
    else if (is_row(node.kind))
        place_row(node, rect);
    else if (is_column(node.kind))
        place_column(node, rect);
}

void TreeLayout::place_column(Node& column, const QRect& rect) {
    const std::vector<Node*> lines = column.shown_items();
    std::vector<Extent> extents;
    extents.reserve(lines.size());
    for (const Node* line : lines)
        extents.push_back(line->y);
    const std::vector<int> heights = share(extents, rect.height() - line_gap * (static_cast<int>(lines.size()) - 1));
    int top = rect.top();
    for (size_t i = 0; i < lines.size(); ++i) {
        QRect area(rect.left(), top, rect.width(), heights[i]);
        const Control* alone = lines[i]->implicit ? lines[i]->items.front().control : nullptr;
        if (is<ToolBar>(alone) || is<StatusBar>(alone))
            area.adjust(-contentsMargins().left(), 0, contentsMargins().right(), 0);
        if (is<StatusBar>(alone) && i + 1 == lines.size())
            area.moveBottom(std::max(area.bottom(), rect.bottom()));
        place(*lines[i], area);
        top += heights[i] + line_gap;
    }
}

void TreeLayout::place_row(Node& row, const QRect& rect) {
    const std::vector<Node*> items = row.shown_items();
    const int one_line = 3 * owner_.widget().fontMetrics().height();
    const auto fills_height = [&](const Node& item) {
        return !item.control || is<Container>(item.control) || item.y.appetite != Appetite::none ||
               (row.implicit && row.grows);
    };
    std::vector<Extent> extents;
    int room = rect.width();
    int line_height = 0;
    int above = 0;
    for (const Node* item : items) {
        extents.push_back(item->x);
        if (row.implicit && !is<Field>(item->control))
            extents.back().appetite = Appetite::strong;
        room -= item->lead + item->trail + (item == items.front() ? 0 : gap_before(*item));
        if (!fills_height(*item) && item->y.wanted <= one_line)
            line_height = std::max(line_height, item->y.wanted);
        if (const QLabel* label = label_of(*item); label && row.kind == Kind::labels_above)
            above = std::max(above, label->sizeHint().height() + label_above_gap);
    }
    const std::vector<int> widths = share(extents, room);
    int left = rect.left();
    for (size_t i = 0; i < items.size(); ++i) {
        Node& item = *items[i];
        left += (i == 0 ? 0 : gap_before(item)) + item.lead;
        QRect area(left, rect.top() + above, widths[i], rect.height() - above);
        if (!fills_height(item))
            area = {left, area.top() + std::max(0, line_height - item.y.wanted) / 2, widths[i], item.y.wanted};
        place(item, area);
        if (QLabel* label = label_of(item); label && above > 0)
            label->setGeometry(left, rect.top(), widths[i] + item.trail, above - label_above_gap);
        else if (label)
            label->setGeometry(left - item.lead, rect.top(), item.lead - label_gap,
                               std::max(line_height, label->sizeHint().height() + 10));
        left += widths[i] + item.trail;
    }
}

} // namespace zt::ui
