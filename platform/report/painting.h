#pragma once

#include "platform/report/document.h"

class QPageLayout;
class QPainter;

namespace zt::report {

/// Paints a page with its corner at the painter's origin, on a surface of that resolution.
void paint_page(QPainter& painter, const Page& page, double dpi);

/// A page on white paper.
QImage page_image(const Page& page, QSizeF paper, double dpi);

/// The whole sheet, without margins.
QPageLayout page_layout(QSizeF paper);

/// The room that the characters of a text take, once aligned in its box.
QRectF ink_box(const Text& text);

} // namespace zt::report
