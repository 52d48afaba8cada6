#include "platform/report/page_viewer.h"

#include "platform/base/scoped.h"
#include "platform/report/painting.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace zt::report {

namespace {

constexpr int gap = 16;
constexpr int scroll_step = 40;
constexpr int wheel_zoom_step = 10;
const QColor desk_color(0x8a, 0x90, 0x99);
const QColor match_color(255, 200, 0, 110);

} // namespace

PageViewer::PageViewer() {
    setFrameShape(QFrame::NoFrame);
    // A scroll bar that came and went would change the width that "page width" has just fitted.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    verticalScrollBar()->setSingleStep(scroll_step);
    horizontalScrollBar()->setSingleStep(scroll_step);
}

void PageViewer::show_document(const Document* document) {
    document_ = document;
    current_ = 0;
    found_.reset();
    arrange();
}

void PageViewer::set_single_page(bool single) {
    single_page_ = single;
    arrange();
}

int PageViewer::page_count() const {
    return document_ ? static_cast<int>(document_->pages.size()) : 0;
}

void PageViewer::go_to_page(int page) {
    current_ = std::clamp(page, 0, std::max(0, page_count() - 1));
    const ScopedValue scrolling(scrolling_to_page_, true);
    verticalScrollBar()->setValue(page_top(current_) - gap);
    viewport()->update();
    changed();
}

void PageViewer::set_zoom(Zoom zoom) {
    zoom_ = zoom;
    arrange();
}

void PageViewer::set_percentage(int percentage) {
    percentage_ = percentage;
    set_zoom(Zoom::percentage);
}

double PageViewer::pixels_per_mm() const {
    return logicalDpiX() / mm_per_inch * percentage_ / 100;
}

QSize PageViewer::page_size() const {
    return document_ ? (document_->paper * pixels_per_mm()).toSize() : QSize(0, 0);
}

int PageViewer::page_top(int page) const {
    return gap + (single_page_ ? 0 : page * (page_size().height() + gap));
}

QRect PageViewer::page_rectangle(int page) const {
    const int left = std::max(gap, (viewport()->width() - page_size().width()) / 2);
    return {QPoint(left - horizontalScrollBar()->value(), page_top(page) - verticalScrollBar()->value()), page_size()};
}

void PageViewer::arrange() {
    if (document_ && zoom_ != Zoom::percentage) {
        const QSizeF actual = document_->paper * logicalDpiX() / mm_per_inch;
        const double across = (viewport()->width() - 2 * gap) / actual.width();
        const double down = (viewport()->height() - 2 * gap) / actual.height();
        percentage_ = 100 * (zoom_ == Zoom::actual_size  ? 1
                             : zoom_ == Zoom::page_width ? across
                                                         : std::min(across, down));
    }
    percentage_ = std::clamp<double>(percentage_, least_percentage, greatest_percentage);

    const ScopedValue scrolling(scrolling_to_page_, true);
    const int height = page_top(std::max(0, page_count() - 1)) + page_size().height() + gap;
    verticalScrollBar()->setRange(0, height - viewport()->height());
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, page_size().width() + 2 * gap - viewport()->width());
    horizontalScrollBar()->setPageStep(viewport()->width());
    go_to_page(current_);
}

bool PageViewer::find(const QString& text, bool backwards) {
    std::vector<Place> matches;
    for (int page = 0; page < page_count() && !text.isEmpty(); ++page)
        for (int index = 0; const Item& item : document_->pages[page].items) {
            if (const auto* line = std::get_if<Text>(&item); line && line->text.contains(text, Qt::CaseInsensitive))
                matches.push_back({page, index});
            ++index;
        }
    const Place from = found_ && found_->page == current_ ? *found_ : Place{current_};
    found_.reset();
    viewport()->update();
    if (matches.empty())
        return false;

    if (backwards) {
        const auto after = std::ranges::lower_bound(matches, from);
        found_ = after == matches.begin() ? matches.back() : *(after - 1);
    } else {
        const auto next = std::ranges::upper_bound(matches, from);
        found_ = next == matches.end() ? matches.front() : *next;
    }
    go_to_page(found_->page);
    const ScopedValue scrolling(scrolling_to_page_, true);
    const int top = qRound(box_of(document_->pages[found_->page].items[found_->item]).top() * pixels_per_mm());
    verticalScrollBar()->setValue(page_top(current_) + std::max(-gap, top - viewport()->height() / 2));
    return true;
}

void PageViewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), desk_color);
    const int first = single_page_ ? current_ : verticalScrollBar()->value() / (page_size().height() + gap);
    const int last = single_page_ ? current_ : page_count() - 1;
    for (int page = first; page <= last && page < page_count(); ++page) {
        const QRect sheet = page_rectangle(page);
        if (sheet.top() > viewport()->height())
            break;
        painter.save();
        painter.fillRect(sheet.translated(2, 2), desk_color.darker(130));
        painter.fillRect(sheet, Qt::white);
        painter.setClipRect(sheet);
        painter.translate(sheet.topLeft());
        paint_page(painter, document_->pages[page], pixels_per_mm() * mm_per_inch);
        if (found_ && found_->page == page) {
            painter.scale(pixels_per_mm(), pixels_per_mm());
            painter.fillRect(ink_box(std::get<Text>(document_->pages[page].items[found_->item])), match_color);
        }
        painter.restore();
    }
}

void PageViewer::resizeEvent(QResizeEvent*) {
    arrange();
}

void PageViewer::wheelEvent(QWheelEvent* event) {
    const int direction = event->angleDelta().y() > 0 ? -1 : 1;
    const QScrollBar& bar = *verticalScrollBar();
    const bool at_end = bar.value() == (direction < 0 ? bar.minimum() : bar.maximum());
    const bool can_turn = current_ + direction >= 0 && current_ + direction < page_count();
    if (event->angleDelta().y() != 0 && event->modifiers() == Qt::ControlModifier)
        set_percentage(percentage() - direction * wheel_zoom_step);
    else if (event->angleDelta().y() != 0 && single_page_ && at_end && can_turn)
        go_to_page(current_ + direction);
    else
        QAbstractScrollArea::wheelEvent(event);
}

void PageViewer::scrollContentsBy(int, int dy) {
    viewport()->update();
    if (scrolling_to_page_ || single_page_ || dy == 0)
        return;
    const int middle = verticalScrollBar()->value() + viewport()->height() / 2;
    current_ = std::clamp(middle / (page_size().height() + gap), 0, std::max(0, page_count() - 1));
    changed();
}

} // namespace zt::report
