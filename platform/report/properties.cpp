#include "platform/report/properties.h"

#include <algorithm>

namespace zt::report {

namespace {

using enum Kind;

constexpr unsigned kinds(std::initializer_list<Kind> list) {
    unsigned mask = 0;
    for (const Kind kind : list)
        mask |= 1U << static_cast<unsigned>(kind);
    return mask;
}

constexpr unsigned all = ~0U;
constexpr unsigned bands = kinds({title, header, group_header, detail, group_footer, summary, footer});
constexpr unsigned placed = ~bands;
constexpr unsigned formatted = kinds({data_text, variable, Kind::system, total});
constexpr unsigned texts = formatted | kinds({label, memo, check_box, barcode});
constexpr unsigned bound = kinds({data_text, memo, total, image, check_box, barcode, sub_report});
constexpr unsigned framed = kinds({shape, line, region});

/// Lengths and sizes beyond this are mistakes, and would overflow the devices' integer coordinates.
constexpr double largest_number = 10000;

QJsonValue to_json(const auto& value) {
    return value;
}

QJsonValue to_json(const QColor& color) {
    return color.isValid() ? color.name() : QString();
}

bool assign(bool& member, const QJsonValue& value) {
    member = value.toBool(member);
    return value.isBool();
}

bool assign(double& member, const QJsonValue& value) {
    const bool valid = value.isDouble() && value.toDouble() >= 0 && value.toDouble() <= largest_number;
    if (valid)
        member = value.toDouble();
    return valid;
}

bool assign(QString& member, const QJsonValue& value) {
    member = value.toString(member);
    return value.isString();
}

bool assign(QColor& member, const QJsonValue& value) {
    const QColor color = QColor::fromString(value.toString());
    const bool valid = value.isString() && (color.isValid() || value.toString().isEmpty());
    if (valid)
        member = color;
    return valid;
}

template <typename T>
constexpr PropertyType type_of = std::is_same_v<T, bool>     ? PropertyType::flag
                                 : std::is_same_v<T, double> ? PropertyType::number
                                 : std::is_same_v<T, QColor> ? PropertyType::color
                                                             : PropertyType::text;

/// The property that a chain of member pointers leads to.
template <auto... path>
Property plain(const char* key, const char* caption, unsigned mask) {
    using Type = std::remove_cvref_t<decltype((std::declval<Component&>().*....*path))>;
    return {.key = key,
            .caption = caption,
            .kinds = mask,
            .type = type_of<Type>,
            .get = [](const Component& component) { return to_json((component.*....*path)); },
            .set = [](Component& component, const QJsonValue& value) { return assign((component.*....*path), value); }};
}

template <typename Enum>
Property choice(Enum Component::*member, const char* key, const char* caption, unsigned mask,
                const QStringList& names) {
    return {.key = key,
            .caption = caption,
            .kinds = mask,
            .type = PropertyType::choice,
            .choices = names,
            .get = [=](const Component& component) { return QJsonValue(names[static_cast<int>(component.*member)]); },
            .set =
                [=](Component& component, const QJsonValue& value) {
                    const auto index = names.indexOf(value.toString());
                    if (index >= 0)
                        component.*member = static_cast<Enum>(index);
                    return index >= 0;
                }};
}

} // namespace

bool Property::applies_to(Kind kind) const {
    return (kinds & report::kinds({kind})) != 0;
}

std::span<const Property> properties() {
    using C = Component;
    static const std::vector<Property> table = {
        plain<&C::name>("name", "nome", all),
        plain<&C::text>("text", "testo", kinds({label, data_text, memo, barcode})),
        // A group's `text` is what the preview's outline lists for it.
        plain<&C::text>("outline", "voce dell'indice", kinds({group_header})),
        plain<&C::field>("field", "campo", bound | kinds({group_header, group_footer})),
        plain<&C::pipeline>("pipeline", "fonte dati", bound | kinds({label, region})),
        plain<&C::master_field>("master_field", "campo principale", kinds({sub_report})),
        choice(&C::shows, "shows", "valore", kinds({Kind::system}),
               {"page_number", "page_count", "page_of_count", "date", "time", "date_time"}),
        choice(&C::function, "function", "funzione", kinds({total}), {"sum", "count", "minimum", "maximum", "average"}),
        plain<&C::reset>("reset", "azzera a", kinds({total})),
        plain<&C::format>("format", "formato", formatted),
        plain<&C::left>("left", "sinistra", placed),
        plain<&C::top>("top", "alto", placed),
        plain<&C::width>("width", "larghezza", placed),
        plain<&C::height>("height", "altezza", all),
        plain<&C::below>("below", "segue", placed),
        plain<&C::fill_height>("fill_height", "si allunga", framed),
        plain<&C::visible>("visible", "visibile", all),
        plain<&C::when>("when", "solo se compilato", all),
        plain<&C::font, &Font::family>("font", "carattere", texts),
        plain<&C::font, &Font::size>("size", "corpo", texts),
        plain<&C::font, &Font::style, &FontStyle::bold>("bold", "grassetto", texts),
        plain<&C::font, &Font::style, &FontStyle::italic>("italic", "corsivo", texts),
        plain<&C::font, &Font::style, &FontStyle::underline>("underline", "sottolineato", texts),
        plain<&C::font, &Font::style, &FontStyle::strike_out>("strike_out", "barrato", texts),
        plain<&C::font, &Font::color>("color", "colore", texts),
        choice(&C::align, "align", "allineamento", texts | kinds({image}), {"left", "center", "right"}),
        plain<&C::background>("background", "sfondo", bands | kinds({shape, region})),
        plain<&C::alternate_background>("alternate_background", "sfondo alternato", kinds({detail})),
        plain<&C::line_color>("line_color", "colore linea", framed),
        plain<&C::line_width>("line_width", "spessore linea", framed),
        plain<&C::radius>("radius", "raggio angoli", kinds({shape, region})),
        plain<&C::file>("file", "file", kinds({image})),
        plain<&C::transparent>("transparent", "trasparente", kinds({image})),
        plain<&C::keep_aspect>("keep_aspect", "proporzioni fisse", kinds({image})),
        choice(&C::symbology, "symbology", "simbologia", kinds({barcode}),
               {"Code 39", "Code 128", "EAN-8", "EAN-13", "UPC-A", "UPC-E", "Interleaved 2 of 5", "PostNet", "FIM",
                "Codabar", "MSI", "QR Code"}),
        plain<&C::show_text>("show_text", "testo in chiaro", kinds({barcode})),
        plain<&C::new_page>("new_page", "nuova pagina", kinds({title, group_header})),
        plain<&C::restart_pages>("restart_pages", "rinumera pagine", kinds({group_header})),
        plain<&C::repeat>("repeat", "ripeti a ogni pagina", kinds({group_header})),
        plain<&C::at_bottom>("at_bottom", "a fondo pagina", kinds({group_footer, summary})),
        plain<&C::all_fields>("all_fields", "tutti i campi", kinds({detail})),
    };
    return table;
}

const Property* find_property(const QString& key) {
    const auto table = properties();
    const auto found = std::ranges::find_if(table, [&](const Property& p) { return key == QLatin1String(p.key); });
    return found == table.end() ? nullptr : &*found;
}

const QStringList& kind_keys() {
    static const QStringList keys = {"title",    "header",    "group_header", "detail",    "group_footer",
                                     "summary",  "footer",    "label",        "data_text", "memo",
                                     "variable", "system",    "total",        "image",     "shape",
                                     "line",     "check_box", "barcode",      "region",    "sub_report"};
    return keys;
}

QString kind_caption(Kind kind) {
    static const QStringList captions = {"titolo",    "intestazione",  "inizio gruppo",  "dettaglio", "fine gruppo",
                                         "riepilogo", "piè di pagina", "etichetta",      "campo",     "testo lungo",
                                         "variabile", "pagina o data", "totale",         "immagine",  "riquadro",
                                         "linea",     "casella",       "codice a barre", "regione",   "sottoreport"};
    return captions[static_cast<int>(kind)];
}

} // namespace zt::report
