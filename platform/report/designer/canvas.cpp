#include "platform/report/designer/canvas.h"

#include "platform/report/painting.h"
#include "platform/report/properties.h"
#include "platform/report/typeface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <ranges>

namespace zt::report {

namespace {

constexpr double grid_mm = 0.5;
constexpr double caption_mm = 4.5;
constexpr int border = 16;
constexpr int handle = 4;
const QColor desk_color(0x8a, 0x90, 0x99);
const QColor caption_color(0xdf, 0xe3, 0xe8);
const QColor guide_color(0xc8, 0xcd, 0xd4);

double snapped(double length) {
    return std::round(length / grid_mm) * grid_mm;
}

QString stand_in_text(const Component& component) {
    for (const QString& text : {component.field, component.text, component.name})
        if (!text.isEmpty())
            return text;
    return kind_caption(component.kind);
}

/// What stands for a component while there are no data.
void sketch(const Component& component, const QRectF& box, std::vector<Item>& items) {
    if (is_band(component.kind)) {
        const QRectF strip(box.left(), box.top() - caption_mm, box.width(), caption_mm);
        items.emplace_back(Rectangle{.box = strip, .fill = caption_color});
        items.emplace_back(Text{.box = strip.adjusted(1, 0.8, 0, 0),
                                .text = kind_caption(component.kind) + "  " + component.field,
                                .font = {.size = 7, .style = {.bold = true}, .color = Qt::darkGray}});
        items.emplace_back(
            Rectangle{.box = box, .fill = component.background.isValid() ? component.background : Qt::white});
        return;
    }
    if (component.kind == Kind::line) {
        items.emplace_back(
            Rectangle{.box = QRectF(box.topLeft(), box.size().expandedTo({component.line_width, component.line_width})),
                      .fill = component.line_color.isValid() ? component.line_color : Qt::black});
        return;
    }
    items.emplace_back(Rectangle{box, component.background,
                                 component.line_color.isValid() ? component.line_color : guide_color,
                                 component.line_color.isValid() ? component.line_width : 0.1, component.radius});
    if (!component.picture.isNull()) {
        items.emplace_back(Picture{box, component.picture});
    } else if (component.kind != Kind::shape && component.kind != Kind::region && component.kind != Kind::sub_report) {
        Font font = component.font;
        if (!component.visible)
            font.color = guide_color;
        items.emplace_back(Text{box, Typeface::of(font).elided(stand_in_text(component).simplified(), box.width()),
                                font, component.align});
    }
}

} // namespace

DesignCanvas::DesignCanvas() {
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalScrollBar()->setSingleStep(2 * border);
}

void DesignCanvas::attach(DesignEditor& editor) {
    editor_ = &editor;
    subscription_ = editor.changed.subscribe([this] { arrange(); });
    arrange();
}

void DesignCanvas::set_percentage(int percentage) {
    percentage_ = std::clamp(percentage, 50, 400);
    arrange();
}

QTransform DesignCanvas::transform() const {
    const double scale = logicalDpiX() / mm_per_inch * percentage_ / 100;
    return QTransform::fromTranslate(border - horizontalScrollBar()->value(), border - verticalScrollBar()->value())
        .scale(scale, scale);
}

/// Returns where the last band ends.
double DesignCanvas::place(const std::vector<Component>& components, const ComponentPath& parent, QRectF area) {
    double bottom = area.top();
    for (int index = 0; const Component& component : components) {
        ComponentPath path = parent;
        path.push_back(index++);
        QRectF box = component.box().translated(area.topLeft());
        if (is_band(component.kind))
            box = {area.left(), bottom + caption_mm, area.width(), component.height};
        placed_.push_back({path, &component, box});
        bottom = std::max({bottom, box.bottom(), place(component.children, path, box)});
    }
    return bottom;
}

void DesignCanvas::arrange() {
    if (!editor_)
        return;
    placed_.clear();
    const double width = editor_->design().printable_area().width();
    const double height = place(editor_->design().bands, {}, {0, 0, width, 0});
    const QSize size = transform().mapRect(QRectF(0, 0, width, height)).size().toSize() + QSize(border, border) * 2;
    horizontalScrollBar()->setRange(0, size.width() - viewport()->width());
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, size.height() - viewport()->height());
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

QRect DesignCanvas::selection_rectangle() const {
    const auto found = editor_ ? std::ranges::find(placed_, editor_->selection(), &Placed::path) : placed_.end();
    return found == placed_.end() ? QRect() : transform().mapRect(found->box).toAlignedRect();
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), desk_color);
    Page page;
    for (const Placed& placed : placed_)
        sketch(*placed.component, placed.box, page.items);
    painter.translate(transform().map(QPointF()));
    paint_page(painter, page, transform().m11() * mm_per_inch);
    painter.resetTransform();

    if (const QRect selection = selection_rectangle(); !selection.isNull()) {
        painter.setPen(QPen(palette().highlight(), 2));
        painter.drawRect(selection);
        painter.fillRect(QRect(selection.bottomRight() - QPoint(handle, handle), QSize(handle, handle) * 2),
                         palette().highlight());
    }
}

void DesignCanvas::resizeEvent(QResizeEvent*) {
    arrange();
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    if (!editor_ || event->button() != Qt::LeftButton)
        return;
    const QRect selection = selection_rectangle();
    const bool resizing =
        !selection.isNull() && (event->pos() - selection.bottomRight()).manhattanLength() <= 2 * handle;
    if (!resizing) {
        const QPointF point = transform().inverted().map(event->position());
        const auto hit = std::ranges::find_if(placed_.rbegin(), placed_.rend(), [&](const Placed& placed) {
            const double above = is_band(placed.component->kind) ? caption_mm : grid_mm;
            return placed.box.adjusted(-grid_mm, -above, grid_mm, grid_mm).contains(point);
        });
        editor_->select(hit == placed_.rend() ? ComponentPath() : hit->path);
    }
    if (const Component* selected = editor_->selected())
        drag_ = Drag{.start = event->position(), .box = selected->box(), .resizing = resizing};
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_ || !editor_->selected() || (is_band(editor_->selected()->kind) && !drag_->resizing))
        return;
    const QPointF travel = (event->position() - drag_->start) / transform().m11();
    const QPointF change(snapped(travel.x()), snapped(travel.y()));
    if (drag_->moved || !change.isNull())
        reshape(drag_->box, change, drag_->resizing, std::exchange(drag_->moved, true));
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*) {
    drag_.reset();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    static const std::map<int, QPointF> arrows = {
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Down, {0, 1}}};
    const Component* selected = editor_ ? editor_->selected() : nullptr;
    if (!selected || !arrows.contains(event->key()))
        return QAbstractScrollArea::keyPressEvent(event);
    const bool resizing = event->modifiers().testFlag(Qt::ShiftModifier) || is_band(selected->kind);
    reshape(selected->box(), arrows.at(event->key()) * grid_mm, resizing, false);
}

void DesignCanvas::reshape(QRectF box, QPointF change, bool resizing, bool continued) {
    if (resizing)
        box.setSize((box.size() + QSizeF(change.x(), change.y())).expandedTo({0, 0}));
    else
        box.moveTo(std::max(0.0, box.left() + change.x()), std::max(0.0, box.top() + change.y()));
    const auto tidy = [](double length) { return std::round(length * 100) / 100; };
    box = {tidy(box.left()), tidy(box.top()), tidy(box.width()), tidy(box.height())};
    editor_->change_selected([&](Component& component) { component.set_box(box); }, continued);
}

} // namespace zt::report
