#include "platform/report/band_renderer.h"

#include "platform/base/error.h"
#include "platform/base/number.h"
#include "platform/report/barcode.h"
#include "platform/report/pictures.h"
#include "platform/report/row_walker.h"
#include "platform/report/typeface.h"
#include "platform/sql/dataset.h"

#include <QCache>
#include <QRegularExpression>

#include <algorithm>

namespace zt::report {

namespace {

/// Where a component starts and ends, once its siblings have grown or collapsed.
struct Extent {
    double top = 0;
    double bottom = 0;
};

void run_handlers(const std::map<QString, Signal<>>& handlers, const QString& name) {
    if (handlers.empty() || name.isEmpty())
        return;
    if (const auto found = handlers.find(name.toLower()); found != handlers.end())
        found->second();
}

QString punctuated(const QString& italian, const NumberStyle& style) {
    QString result;
    for (qsizetype i = 0; i < italian.size(); ++i) {
        const bool before_digit = i + 1 < italian.size() && italian[i + 1].isDigit();
        if (italian[i] == '$')
            result += style.currency;
        else if (before_digit && italian[i] == ',')
            result += style.decimal;
        else if (before_digit && italian[i] == '.')
            result += style.thousands;
        else
            result += italian[i];
    }
    return result;
}

QString formatted(const Variant& value, const QString& format, const NumberStyle& style) {
    if (value.is_numeric())
        return punctuated(format_number(value.number(), format), style);
    const bool dated = value.kind() == Variant::Kind::date || value.kind() == Variant::Kind::date_time;
    return dated && !format.isEmpty() && !value.is_blank() ? value.date_time().text(format) : value.text();
}

Text line_of(const Component& component, const QString& text, double top = 0) {
    return {
        {0, top, component.width, Typeface::of(component.font).line_height()}, text, component.font, component.align};
}

Block alone(Item item, double height) {
    Block block{.height = height};
    block.items.push_back(std::move(item));
    return block;
}

Block render_memo(const Component& memo, const QString& text) {
    const Typeface& typeface = Typeface::of(memo.font);
    Block block;
    for (const QString& line : typeface.wrapped(text, memo.width)) {
        if (!line.isEmpty())
            block.items.emplace_back(line_of(memo, line, block.height));
        block.height += typeface.line_height();
    }
    if (block.height > 0)
        block.height = std::max(block.height, memo.height);
    return block;
}

Rectangle frame_of(const Component& component, double height) {
    const QRectF box(0, 0, component.width, height);
    if (component.kind != Kind::line)
        return {box, component.background, component.line_color, component.line_width, component.radius};
    const bool across = box.width() >= box.height();
    const QSizeF size = across ? QSizeF(box.width(), component.line_width) : QSizeF(component.line_width, height);
    return {.box = QRectF({}, size), .fill = component.line_color.isValid() ? component.line_color : Qt::black};
}

Block render_check_box(const Component& component, const Variant& value) {
    const double side = Typeface::of(component.font).line_height();
    const QRectF box(0, 0, side, side);
    Block block = alone(Rectangle{.box = box, .outline = component.font.color, .line_width = 0.2}, component.height);
    if (!value.is_blank() && value != "no")
        block.items.emplace_back(Text{box, "X", component.font, Align::center});
    return block;
}

/// A text that the symbology cannot carry is printed without bars, so that one bad code does not stop a run of labels.
Block render_barcode(const Component& component, const QString& text) {
    const double caption = component.show_text ? Typeface::of(component.font).line_height() : 0;
    const QSizeF size(component.width, std::max(0.0, component.height - caption));
    Block block{.height = component.height};
    const auto bars = encode_barcode(component.symbology, text, size);
    if (bars)
        block.items.emplace_back(Bars{QRectF({}, size), *bars});
    if (!text.isEmpty() && (component.show_text || !bars)) {
        Text line = line_of(component, text, bars ? size.height() : 0);
        line.align = Align::center;
        block.items.emplace_back(std::move(line));
    }
    return block;
}

/// The same logo on every page must stay the same image, which a PDF then holds once.
QImage transparent_copy(const QImage& image) {
    static QCache<qint64, QImage> copies(16);
    if (!copies.contains(image.cacheKey()))
        copies.insert(image.cacheKey(), new QImage(without_background(image)));
    return *copies[image.cacheKey()];
}

/// What takes no room when it does not print.
bool collapses(Kind kind) {
    return kind == Kind::region || kind == Kind::memo || kind == Kind::sub_report;
}

/// A component that follows another keeps its designed distance from it; a collapsed one leaves no gap of its own.
Extent extent_of(const std::vector<Component>& siblings, const std::vector<Extent>& placed, double height) {
    const Component& component = siblings[placed.size()];
    double top = component.top;
    for (std::size_t i = 0; i < placed.size() && !component.below.isEmpty(); ++i) {
        if (siblings[i].name.compare(component.below, Qt::CaseInsensitive) != 0)
            continue;
        const bool collapsed = height == 0 && collapses(component.kind);
        top = placed[i].bottom + (collapsed ? 0 : component.top - siblings[i].top - siblings[i].height);
    }
    return {top, top + height};
}

/// A sub-report's bands, one under the other.
class SubReport : public RowWalker {
public:
    SubReport(Report& report, Component& owner, sql::Dataset& rows)
        : RowWalker(report, owner.children, rows, owner.width) {}

    Block run(const std::vector<int>& row_indexes) {
        if (row_indexes.empty())
            return {};
        rows().move_to(row_indexes.front());
        print(band(Kind::title));
        print(band(Kind::header));
        walk(row_indexes);
        print(band(Kind::summary));
        print(band(Kind::footer));
        return std::move(stack_);
    }

private:
    void place(const Component&, Block block) override {
        const double top = std::exchange(stack_.height, stack_.height + block.height);
        stack_.add(std::move(block), {0, top});
    }

    Block stack_;
};

} // namespace

std::optional<Block> BandRenderer::render(Component& band, bool alternate) {
    if (!prepare(band))
        return std::nullopt;
    Block block = render_contents(band);
    const QColor fill = alternate && band.alternate_background.isValid() ? band.alternate_background : band.background;
    if (fill.isValid() && block.height > 0)
        block.items.insert(block.items.begin(), Rectangle{.box = {0, 0, width_, block.height}, .fill = fill});
    return block;
}

void BandRenderer::finish(const Component& band) const {
    run_handlers(report_.after_handlers_, band.name);
}

const sql::Dataset& BandRenderer::dataset_of(const Component& component) const {
    return component.pipeline.isEmpty() ? rows_ : report_.dataset(component.pipeline);
}

Variant BandRenderer::field_value(const Component& component, const QString& field) const {
    const sql::Dataset& dataset = dataset_of(component);
    if (!dataset.is_open())
        return {};
    const int column = dataset.find_column(field);
    if (column < 0)
        throw Error(
            QString("il modello di stampa %1 usa il campo \"%2\", che non esiste%3")
                .arg(report_.template_file, field, component.name.isEmpty() ? "" : " (" + component.name + ")"));
    return dataset.field(column).value();
}

bool BandRenderer::prepare(Component& component) const {
    run_handlers(report_.before_handlers_, component.name);
    if (!component.visible || component.when.isEmpty())
        return component.visible;
    const sql::Dataset& dataset = dataset_of(component);
    if (!dataset.has_field(component.when))
        return false;
    const Variant value = dataset[component.when];
    return value.is_text() ? !value.text().trimmed().isEmpty() : !value.is_blank();
}

Block BandRenderer::render_contents(Component& container) {
    std::vector<Component>& children = container.children;
    std::vector<Block> blocks;
    std::vector<Extent> placed;
    double designed_bottom = 0;
    double bottom = 0;
    for (Component& child : children) {
        const Block& block = blocks.emplace_back(
            prepare(child) ? render_component(child) : Block{.height = collapses(child.kind) ? 0 : child.height});
        placed.push_back(extent_of(children, placed, block.height));
        if (!child.fill_height) {
            designed_bottom = std::max(designed_bottom, child.top + child.height);
            bottom = std::max(bottom, placed.back().bottom);
        }
    }

    const double growth = bottom - designed_bottom;
    Block result{.height = std::max(0.0, container.height + growth)};
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (children[i].fill_height && !blocks[i].items.empty()) {
            QRectF& frame = box_of(blocks[i].items.front());
            frame.setHeight(std::max(0.0, children[i].height + growth));
        }
        result.add(std::move(blocks[i]), {children[i].left, placed[i].top});
    }
    return result;
}

Block BandRenderer::render_component(Component& component) {
    switch (component.kind) {
    case Kind::label:
    case Kind::data_text: return render_value(component, content(component));
    case Kind::variable:
    case Kind::total: return render_value(component, component.value);
    case Kind::system: return render_value(component, system_value(component.shows));
    case Kind::memo: return render_memo(component, content(component).text());
    case Kind::image: return render_image(component);
    case Kind::shape:
    case Kind::line: return alone(frame_of(component, component.height), component.height);
    case Kind::check_box: return render_check_box(component, content(component));
    case Kind::barcode: return render_barcode(component, content(component).text().trimmed());
    case Kind::region: return render_region(component);
    case Kind::sub_report: return render_sub_report(component);
    default: return {};
    }
}

Block BandRenderer::render_sub_report(Component& component) {
    sql::Dataset& rows = report_.dataset(component.pipeline);
    const Variant key = component.master_field.isEmpty() ? Variant() : field_value({}, component.master_field);
    std::vector<int> indexes;
    for (int index = 0; index < rows.record_count(); ++index)
        if (component.master_field.isEmpty() || rows.row(index)[component.field] == key)
            indexes.push_back(index);
    const int position = rows_.position();
    Block block = SubReport(report_, component, rows).run(indexes);
    if (&rows == &rows_)
        rows_.move_to(position);
    return block;
}

Block BandRenderer::render_region(Component& region) {
    Block block = render_contents(region);
    if (region.fill_height || region.background.isValid() || region.line_color.isValid())
        block.items.insert(block.items.begin(), frame_of(region, block.height));
    return block;
}

Block BandRenderer::render_value(const Component& component, const Variant& value) const {
    Text line = line_of(component, formatted(value, component.format, report_.numbers));
    if (line.text.isEmpty())
        return {.height = component.height};
    for (QChar& character : line.text)
        if (character < ' ')
            character = ' ';
    // A number cut short would be another number, so it overflows instead.
    if (value.is_numeric())
        line.number = value.number();
    else if (component.kind == Kind::data_text && value.is_text())
        line.text = Typeface::of(component.font).elided(line.text, component.width);
    return alone(std::move(line), component.height);
}

Block BandRenderer::render_image(const Component& component) const {
    QImage image = component.picture;
    if (!component.field.isEmpty()) {
        const Variant value = field_value(component, component.field);
        image = value.is_text() ? read_picture(value.text()) : decode_picture(value.blob());
    }
    if (image.isNull())
        return {.height = component.height};
    const QSizeF room = component.box().size();
    const QSizeF size = component.keep_aspect ? QSizeF(image.size()).scaled(room, Qt::KeepAspectRatio) : room;
    const double left = (room.width() - size.width()) * static_cast<int>(component.align) / 2;
    return alone(Picture{QRectF({left, 0}, size), component.transparent ? transparent_copy(image) : image},
                 component.height);
}

Variant BandRenderer::content(const Component& component) const {
    if (!component.field.isEmpty())
        return field_value(component, component.field);
    if (component.kind != Kind::data_text)
        return component.text;
    return fill_fields(component, component.text);
}

QString BandRenderer::fill_fields(const Component& component, const QString& text) const {
    static const QRegularExpression brace("[{}]");
    QStringList pieces = text.split(brace);
    for (qsizetype i = 1; i < pieces.size(); i += 2)
        pieces[i] = formatted(field_value(component, pieces[i]), component.format, report_.numbers);
    return pieces.join("").trimmed();
}

Variant BandRenderer::system_value(SystemValue shows) const {
    switch (shows) {
    case SystemValue::page_number: return report_.page_number();
    case SystemValue::page_count: return report_.page_count();
    case SystemValue::page_of_count: return QString("%1 di %2").arg(report_.page_number()).arg(report_.page_count());
    case SystemValue::date: return today();
    case SystemValue::time: return now().text("hh:mm");
    case SystemValue::date_time: break;
    }
    return now();
}

} // namespace zt::report
