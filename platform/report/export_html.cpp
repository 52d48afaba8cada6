#include "platform/report/exports.h"

#include "platform/report/pictures.h"
#include "platform/report/typeface.h"

namespace zt::report {

namespace {

QString mm(double length) {
    return QString::number(length, 'f', 2) + "mm";
}

QString position(const QRectF& box) {
    return QString("left:%1;top:%2;width:%3;height:%4;")
        .arg(mm(box.left()), mm(box.top()), mm(box.width()), mm(box.height()));
}

QString block(const QString& style, const QString& content = {}) {
    return "<div style=\"" + style.toHtmlEscaped() + "\">" + content + "</div>\n";
}

QString element(const Text& text) {
    static const QStringList alignments = {"start", "center", "end"};
    const Font& font = text.font;
    QString style = position(text.box) + QString("font:%1%2%3pt/%4 '%5',sans-serif;color:%6;justify-content:%7")
                                             .arg(font.style.italic ? "italic " : "", font.style.bold ? "bold " : "",
                                                  QString::number(font.size), mm(Typeface::of(font).line_height()),
                                                  QString(font.family).remove('\''), font.color.name(),
                                                  alignments[static_cast<int>(text.align)]);
    if (font.style.underline || font.style.strike_out)
        style += QString(";text-decoration:") + (font.style.underline ? " underline" : "") +
                 (font.style.strike_out ? " line-through" : "");
    return block(style, text.text.toHtmlEscaped());
}

QString element(const Rectangle& rectangle) {
    QString style = position(rectangle.box) + "border-radius:" + mm(rectangle.radius);
    if (rectangle.fill.isValid())
        style += ";background:" + rectangle.fill.name();
    if (rectangle.outline.isValid())
        style += ";border:" + mm(rectangle.line_width) + " solid " + rectangle.outline.name();
    return block(style);
}

QString element(const Picture& picture) {
    return QString("<img alt=\"\" style=\"%1\" src=\"data:image/png;base64,%2\">\n")
        .arg(position(picture.box), QString::fromLatin1(encode_picture(picture.image, PictureFormat::png).toBase64()));
}

QString element(const Bars& code) {
    QString bars;
    for (const QRectF& bar : code.bars)
        bars += block(position(bar) + "background:#000");
    return block(position(code.box), bars);
}

} // namespace

QByteArray to_html(const Document& document) {
    QString html =
        QString(R"(<!DOCTYPE html>
<html lang="it"><head><meta charset="utf-8"><title>%1</title><style>
@page { size: %2 %3; margin: 0 }
@media screen { body { background: #ddd } section { margin: 5mm auto } }
body { margin: 0; print-color-adjust: exact }
section { position: relative; width: %2; height: %3; background: #fff; break-after: page }
section * { position: absolute; display: flex; box-sizing: border-box; white-space: pre }
</style></head><body>
)")
            .arg(document.info.title.toHtmlEscaped(), mm(document.paper.width()), mm(document.paper.height()));
    for (const Page& page : document.pages) {
        html += "<section>\n";
        for (const Item& item : page.items)
            html += std::visit([](const auto& held) { return element(held); }, item);
        html += "</section>\n";
    }
    return (html + "</body></html>\n").toUtf8();
}

} // namespace zt::report
