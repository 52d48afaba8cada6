#pragma once

#include "platform/base/variant.h"
#include "platform/report/style.h"

#include <QImage>
#include <QRectF>

#include <functional>
#include <vector>

/// The design of a report: a tree of bands and of the components on them. docs/reports.md describes the file format.
namespace zt::report {

enum class Kind {
    // Bands, in the order in which they print.
    title,
    header,
    group_header,
    detail,
    group_footer,
    summary,
    footer,
    // What lies on a band.
    label,     ///< a fixed `text`
    data_text, ///< a `field` on one line, or else a `text` with fields in braces: "{cap} {citta}"
    memo,      ///< a `field`, or else a fixed `text`, wrapped; grows with its content
    variable,  ///< the `value` that the program gives it
    system,    ///< page numbers, date and time
    total,     ///< a function of a `field` over the rows printed so far
    image,
    shape,
    line,
    check_box,
    barcode,
    region,     ///< holds components, grows with them, and takes no room when hidden
    sub_report, ///< holds bands that print the rows of another pipeline
};

enum class SystemValue { page_number, page_count, page_of_count, date, time, date_time };
enum class Function { sum, count, minimum, maximum, average };
enum class Symbology {
    code_39,
    code_128,
    ean_8,
    ean_13,
    upc_a,
    upc_e,
    interleaved_2_of_5,
    postnet,
    fim,
    codabar,
    msi,
    qr_code,
};

constexpr bool is_band(Kind kind) {
    return kind <= Kind::footer;
}

/// A band or a component. properties.h says which members matter to which kind.
struct Component {
    Kind kind = Kind::label;
    QString name;

    double left = 0; ///< from the corner of the band or region that holds it
    double top = 0;
    double width = 0;
    double height = 0;
    QString below;            ///< an earlier sibling: keeps its distance from it when that grows or collapses
    bool fill_height = false; ///< grows as much as the band or region that holds it

    bool visible = true;
    QString when; ///< a field: prints only when that is neither blank nor zero

    QString text;
    QString field;
    QString pipeline; ///< empty: that of the report or sub-report
    QString format;   ///< display format of a number or a date
    Font font;
    Align align = Align::left;

    QColor background; ///< invalid: none
    QColor alternate_background;
    QColor line_color;
    double line_width = 0.2;
    double radius = 0;

    SystemValue shows = SystemValue::page_number;
    Function function = Function::sum;
    QString reset; ///< when a total starts again: "page", a group's field, or empty for the group it closes

    QString file; ///< picture of an image, relative to the template's folder
    bool transparent = false;
    bool keep_aspect = true;

    Symbology symbology = Symbology::code_39;
    bool show_text = true;

    bool new_page = false;      ///< a group starts on a new page; a title has a page to itself
    bool restart_pages = false; ///< a group starts on a new page, which is page 1 of its own count
    bool repeat = false;        ///< a group's header prints again on each page that the group runs on to
    bool at_bottom = false;     ///< the band prints just above the page footer
    bool all_fields = false;    ///< a detail band lays out the pipeline's fields as columns by itself

    QString master_field; ///< a sub-report prints only the rows whose `field` equals this field of the outer row

    std::vector<Component> children;

    // Set by the program while the report runs; never saved.
    Variant value;
    QImage picture;

    QRectF box() const { return {left, top, width, height}; }
    void set_box(const QRectF& box);

    /// Takes the picture of a file. False, and nothing changes, when it cannot be read.
    bool load_picture(const QString& path);
};

struct Margins {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool operator==(const Margins&) const = default;
};

struct Design {
    QSizeF paper{210, 297};
    Margins margins;
    Font font; ///< what components start from when the file is read
    std::vector<Component> bands;

    bool is_landscape() const { return paper.width() > paper.height(); }
    QRectF printable_area() const;
    /// What keeps it from printing, such as a reference to nothing; empty when it is sound.
    QString problem() const;
};

/// The component of that name, in any case, at any depth; null when there is none.
Component* find_component(std::vector<Component>& components, const QString& name);

/// Visits the components and all they hold, parents first.
void for_each_component(std::vector<Component>& components, const std::function<void(Component&)>& visit);

} // namespace zt::report
