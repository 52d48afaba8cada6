#include "platform/report/exports.h"

#include "platform/report/painting.h"
#include "platform/report/pictures.h"

// Texts and pictures are paragraphs framed at their place on the page; rectangles are drawing objects behind them.
namespace zt::report {

namespace {

int twips(double length) {
    return qRound(length * points_per_mm * 20);
}

QString escaped(const QString& text) {
    QString result;
    for (const QChar character : text) {
        if (character.unicode() > 126)
            result += QString("\\u%1?").arg(static_cast<qint16>(character.unicode()));
        else if (QStringView(u"\\{}").contains(character))
            result += '\\' + QString(character);
        else
            result += character;
    }
    return result;
}

QString frame(const QRectF& box) {
    return QString("\\pard\\plain\\phpg\\pvpg\\posx%1\\posy%2\\absw%3")
        .arg(twips(box.left()))
        .arg(twips(box.top()))
        .arg(twips(box.width()));
}

class RtfWriter {
public:
    QString operator()(const Text& text) {
        static const QStringList alignments = {"\\ql", "\\qc", "\\qr"};
        const FontStyle& style = text.font.style;
        return frame(text.box.united(ink_box(text))) + alignments[static_cast<int>(text.align)] +
               QString("\\f%1\\fs%2\\cf%3")
                   .arg(position(families_, text.font.family))
                   .arg(qRound(text.font.size * 2))
                   .arg(position(colors_, text.font.color) + 1) +
               (style.bold ? "\\b" : "") + (style.italic ? "\\i" : "") + (style.underline ? "\\ul" : "") +
               (style.strike_out ? "\\strike" : "") + " " + escaped(text.text) + "\\par\n";
    }

    QString operator()(const Rectangle& rectangle) {
        const auto property = [](const char* name, int value) {
            return QString("{\\sp{\\sn %1}{\\sv %2}}").arg(name).arg(value);
        };
        const auto bgr = [](const QColor& color) { return color.blue() << 16 | color.green() << 8 | color.red(); };
        constexpr int emu_per_mm = 36000;
        const QRectF& box = rectangle.box;
        shapes_ += QString("{\\shp{\\*\\shpinst\\shpleft%1\\shptop%2\\shpright%3\\shpbottom%4"
                           "\\shpbxpage\\shpbypage\\shpwr3\\shpfblwtxt1\\shpz%5")
                       .arg(twips(box.left()))
                       .arg(twips(box.top()))
                       .arg(twips(box.right()))
                       .arg(twips(box.bottom()))
                       .arg(shape_count_++) +
                   property("shapeType", 1) + property("fBehindDocument", 1) +
                   property("fFilled", rectangle.fill.isValid()) + property("fillColor", bgr(rectangle.fill)) +
                   property("fLine", rectangle.outline.isValid()) + property("lineColor", bgr(rectangle.outline)) +
                   property("lineWidth", qRound(rectangle.line_width * emu_per_mm)) + "}}\n";
        return {};
    }

    QString operator()(const Picture& picture) const {
        return frame(picture.box) + QString("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4 %5}\\par\n")
                                        .arg(picture.image.width())
                                        .arg(picture.image.height())
                                        .arg(twips(picture.box.width()))
                                        .arg(twips(picture.box.height()))
                                        .arg(encode_picture(picture.image, PictureFormat::png).toHex().constData());
    }

    QString operator()(const Bars& code) const {
        constexpr double barcode_dpi = 600;
        const Page alone{{Bars{QRectF({}, code.box.size()), code.bars}}};
        return (*this)(Picture{code.box, page_image(alone, code.box.size(), barcode_dpi)});
    }

    /// The frames and the shapes are anchored to the page's one ordinary paragraph.
    QString page(const Page& page) {
        QString frames;
        for (const Item& item : page.items)
            frames += std::visit(*this, item);
        return frames + "\\pard\\plain" + std::exchange(shapes_, {}) + "\\par\n";
    }

    QString tables() const {
        QString result = "{\\fonttbl";
        for (const QString& family : families_)
            result += QString("{\\f%1 %2;}").arg(families_.indexOf(family)).arg(escaped(family));
        result += "}\n{\\colortbl;";
        for (const QColor& color : colors_)
            result += QString("\\red%1\\green%2\\blue%3;").arg(color.red()).arg(color.green()).arg(color.blue());
        return result + "}\n";
    }

private:
    template <typename T>
    static qsizetype position(QList<T>& list, const T& value) {
        if (!list.contains(value))
            list << value;
        return list.indexOf(value);
    }

    QStringList families_ = {Font().family};
    QList<QColor> colors_;
    QString shapes_;
    int shape_count_ = 0;
};

} // namespace

QByteArray to_rtf(const Document& document) {
    RtfWriter writer;
    QStringList pages;
    for (const Page& page : document.pages)
        pages << writer.page(page);
    const QString information =
        "{\\info{\\title " + escaped(document.info.title) + "}{\\author " + escaped(document.info.author) + "}}\n";
    const QString paper = QString("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n")
                              .arg(twips(document.paper.width()))
                              .arg(twips(document.paper.height()));
    return QString("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\n" + writer.tables() + information + paper +
                   pages.join("\\sect\\sectd\\sbkpage\n") + "}\n")
        .toLatin1();
}

} // namespace zt::report
