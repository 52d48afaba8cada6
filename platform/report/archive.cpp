#include "platform/report/archive.h"

#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/report/pictures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace zt::report {

namespace {

constexpr auto format_name = "zetra-print-archive-1";

QJsonArray to_json(const QRectF& box) {
    const auto microns = [](double length) { return std::round(length * 1000) / 1000; };
    return {microns(box.left()), microns(box.top()), microns(box.width()), microns(box.height())};
}

QString to_json(const QColor& color) {
    return color.isValid() ? color.name() : QString();
}

QJsonObject to_json(const Font& font) {
    return {{"family", font.family},
            {"size", font.size},
            {"bold", font.style.bold},
            {"italic", font.style.italic},
            {"underline", font.style.underline},
            {"strike_out", font.style.strike_out},
            {"color", to_json(font.color)}};
}

QRectF to_box(const QJsonValue& json) {
    return {json[0].toDouble(), json[1].toDouble(), json[2].toDouble(), json[3].toDouble()};
}

QColor to_color(const QJsonValue& json) {
    return QColor::fromString(json.toString());
}

Font to_font(const QJsonValue& json) {
    return {.family = json["family"].toString(),
            .size = json["size"].toDouble(),
            .style = {json["bold"].toBool(), json["italic"].toBool(), json["underline"].toBool(),
                      json["strike_out"].toBool()},
            .color = to_color(json["color"])};
}

/// Fonts and pictures, which recur on every page, are stored once and named by their position.
struct Shared {
    QList<Font> fonts;
    QList<QImage> images;

    template <typename T>
    static qint64 position(QList<T>& list, const T& value) {
        if (!list.contains(value))
            list << value;
        return list.indexOf(value);
    }

    QJsonObject operator()(const Text& text) {
        QJsonObject json{
            {"text", text.text}, {"font", position(fonts, text.font)}, {"align", static_cast<int>(text.align)}};
        if (text.number)
            json["number"] = *text.number;
        return json;
    }

    QJsonObject operator()(const Rectangle& rectangle) const {
        return {{"fill", to_json(rectangle.fill)},
                {"outline", to_json(rectangle.outline)},
                {"line_width", rectangle.line_width},
                {"radius", rectangle.radius}};
    }

    QJsonObject operator()(const Picture& picture) { return {{"image", position(images, picture.image)}}; }

    QJsonObject operator()(const Bars& code) const {
        QJsonArray bars;
        for (const QRectF& bar : code.bars)
            bars.append(to_json(bar));
        return {{"bars", bars}};
    }

    Item to_item(const QJsonValue& json) const {
        const QRectF box = to_box(json["box"]);
        if (json["text"].isString())
            return Text{.box = box,
                        .text = json["text"].toString(),
                        .font = fonts.value(json["font"].toInt()),
                        .align = static_cast<Align>(std::clamp(json["align"].toInt(), 0, 2)),
                        .number = json["number"].isDouble() ? std::optional(json["number"].toDouble()) : std::nullopt};
        if (json["image"].isDouble())
            return Picture{box, images.value(json["image"].toInt())};
        if (!json["bars"].isArray())
            return Rectangle{box, to_color(json["fill"]), to_color(json["outline"]), json["line_width"].toDouble(),
                             json["radius"].toDouble()};
        Bars code{box};
        for (const QJsonValue bar : json["bars"].toArray())
            code.bars << to_box(bar);
        return code;
    }
};

} // namespace

void write_archive(const QString& path, const Document& document) {
    Shared shared;
    QJsonArray pages;
    for (const Page& page : document.pages) {
        QJsonArray items;
        for (const Item& item : page.items) {
            QJsonObject json = std::visit(shared, item);
            json["box"] = to_json(box_of(item));
            items.append(json);
        }
        pages.append(items);
    }
    QJsonArray fonts;
    for (const Font& font : shared.fonts)
        fonts.append(to_json(font));
    QJsonArray images;
    for (const QImage& image : shared.images)
        images.append(QString::fromLatin1(encode_picture(image, PictureFormat::png).toBase64()));

    const QJsonObject json{{"format", format_name},
                           {"title", document.info.title},
                           {"author", document.info.author},
                           {"paper", QJsonArray{document.paper.width(), document.paper.height()}},
                           {"has_data", document.has_data},
                           {"fonts", fonts},
                           {"images", images},
                           {"pages", pages}};
    io::write_file(path, QJsonDocument(json).toJson(QJsonDocument::Compact));
}

Document read_archive(const QString& path) {
    const QJsonValue json = QJsonDocument::fromJson(io::read_file(path)).object();
    if (json["format"] != format_name)
        throw Error("il file " + path + " non è un archivio di stampa");

    Shared shared;
    for (const QJsonValue font : json["fonts"].toArray())
        shared.fonts << to_font(font);
    for (const QJsonValue image : json["images"].toArray())
        shared.images << QImage::fromData(QByteArray::fromBase64(image.toString().toLatin1()));

    Document document{.info = {.title = json["title"].toString(), .author = json["author"].toString()},
                      .paper = {json["paper"][0].toDouble(), json["paper"][1].toDouble()},
                      .has_data = json["has_data"].toBool()};
    for (const QJsonValue items : json["pages"].toArray()) {
        Page& page = document.pages.emplace_back();
        for (const QJsonValue item : items.toArray())
            page.items.push_back(shared.to_item(item));
    }
    return document;
}

} // namespace zt::report
