#include "platform/report/painting.h"

#include "platform/report/typeface.h"

#include <QPageLayout>
#include <QPainter>

namespace zt::report {

namespace {

/// In pixels. Logos stay sharp in a PDF; photographs are compressed.
constexpr int largest_lossless_picture = 1'000'000;

QRectF in_units(const QRectF& box) {
    return {box.topLeft() * units_per_mm, box.size() * units_per_mm};
}

double text_left(const Text& text, const Typeface& typeface) {
    if (text.align == Align::left)
        return text.box.left();
    const double spare = text.box.width() - typeface.width(text.text);
    return text.box.left() + (text.align == Align::right ? spare : spare / 2);
}

class ItemPainter {
public:
    explicit ItemPainter(QPainter& painter) : painter_(painter) {}

    void operator()(const Text& text) {
        if (!font_ || *font_ != text.font) {
            font_ = &text.font;
            typeface_ = &Typeface::of(text.font);
            painter_.setFont(typeface_->font());
            painter_.setPen(text.font.color);
        }
        const QPointF baseline(text_left(text, *typeface_), text.box.top() + typeface_->ascent());
        painter_.drawText(baseline * units_per_mm, text.text);
    }

    void operator()(const Rectangle& rectangle) {
        font_ = nullptr;
        const QPen outline(rectangle.outline, rectangle.line_width * units_per_mm, Qt::SolidLine, Qt::SquareCap,
                           Qt::MiterJoin);
        painter_.setPen(rectangle.outline.isValid() ? outline : QPen(Qt::NoPen));
        painter_.setBrush(rectangle.fill.isValid() ? QBrush(rectangle.fill) : QBrush());
        const double radius = rectangle.radius * units_per_mm;
        painter_.drawRoundedRect(in_units(rectangle.box), radius, radius);
    }

    void operator()(const Picture& picture) {
        const QSize size = picture.image.size();
        painter_.setRenderHint(QPainter::LosslessImageRendering,
                               size.width() * size.height() <= largest_lossless_picture);
        painter_.drawImage(in_units(picture.box), picture.image);
    }

    void operator()(const Bars& code) {
        for (const QRectF& bar : code.bars)
            painter_.fillRect(in_units(bar.translated(code.box.topLeft())), Qt::black);
    }

private:
    QPainter& painter_;
    const Font* font_ = nullptr;
    const Typeface* typeface_ = nullptr;
};

} // namespace

void paint_page(QPainter& painter, const Page& page, double dpi) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(dpi / painting_dpi, dpi / painting_dpi);
    ItemPainter paint(painter);
    for (const Item& item : page.items)
        std::visit(paint, item);
    painter.restore();
}

QImage page_image(const Page& page, QSizeF paper, double dpi) {
    QImage image((paper * dpi / mm_per_inch).toSize().expandedTo({1, 1}), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint_page(painter, page, dpi);
    }
    const int dots_per_meter = qRound(dpi / mm_per_inch * 1000);
    image.setDotsPerMeterX(dots_per_meter);
    image.setDotsPerMeterY(dots_per_meter);
    return image;
}

QPageLayout page_layout(QSizeF paper) {
    const bool landscape = paper.width() > paper.height();
    return {QPageSize(landscape ? paper.transposed() : paper, QPageSize::Millimeter),
            landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

QRectF ink_box(const Text& text) {
    const Typeface& typeface = Typeface::of(text.font);
    return {text_left(text, typeface), text.box.top(), typeface.width(text.text), typeface.line_height()};
}

} // namespace zt::report
