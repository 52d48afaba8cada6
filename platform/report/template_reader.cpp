#include "platform/report/template_file.h"

#include "platform/base/error.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/report/properties.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <map>

namespace zt::report {

namespace {

constexpr int deepest_include = 16;

/// A JSON value that knows where it was read.
struct Node {
    QJsonValue value;
    QString file;
    QString place;
    int include_depth = 0;

    [[noreturn]] void fail(const QString& problem) const {
        const QString where = place.isEmpty() ? file : file + ", " + place;
        throw Error(QString("il modello di stampa non è valido: %1: %2").arg(where, problem));
    }

    bool exists() const { return !value.isUndefined(); }

    QJsonObject object() const {
        if (!value.isObject())
            fail("è atteso un oggetto");
        return value.toObject();
    }

    QStringList keys() const { return exists() ? object().keys() : QStringList(); }

    Node operator[](const QString& key) const {
        return {object().value(key), file, place.isEmpty() ? key : place + "." + key, include_depth};
    }

    QString text() const {
        if (!value.isString())
            fail("è atteso un testo");
        return value.toString();
    }

    /// The elements of a list; a single value counts as a list of one.
    std::vector<Node> elements() const {
        if (!value.isArray())
            return exists() ? std::vector{*this} : std::vector<Node>();
        std::vector<Node> nodes;
        for (const QJsonValue element : value.toArray())
            nodes.push_back({element, file, place + QString("[%1]").arg(nodes.size()), include_depth});
        return nodes;
    }

    template <std::size_t count>
    std::array<double, count> lengths() const {
        const std::vector<Node> nodes = elements();
        if (nodes.size() != count)
            fail(QString("sono attese %1 misure").arg(count));
        std::array<double, count> numbers{};
        for (std::size_t i = 0; i < count; ++i) {
            Component probe;
            if (!find_property("height")->set(probe, nodes[i].value))
                nodes[i].fail("misura non valida");
            numbers[i] = probe.height;
        }
        return numbers;
    }
};

Node parse_file(const QString& path, int include_depth) {
    const QByteArray bytes = io::read_text(path).toUtf8();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = bytes.left(error.offset);
        const QString place =
            QString("riga %1, colonna %2").arg(before.count('\n') + 1).arg(before.size() - before.lastIndexOf('\n'));
        Node{.file = path, .place = place}.fail("errore di sintassi (" + error.errorString() + ")");
    }
    return {.value = json.isObject() ? json.object() : QJsonValue(), .file = path, .include_depth = include_depth};
}

class Reader {
public:
    explicit Reader(QStringList folders) : folders_(std::move(folders)) {}

    Design read(const QString& path) {
        const Node root = parse_file(path, 0);
        read_design(root);
        std::ranges::stable_sort(design_.bands, {}, &Component::kind);
        if (const QString problem = design_.problem(); !problem.isEmpty())
            root.fail(problem);
        return std::move(design_);
    }

private:
    void read_design(const Node& node) {
        static const QStringList known = {"about", "include", "paper", "margins", "font", "styles", "bands", "changes"};
        for (const QString& key : node.object().keys())
            if (!known.contains(key))
                node[key].fail("proprietà sconosciuta");
        for (const Node& name : node["include"].elements())
            read_design(included(name));
        read_page(node);
        for (const QString& name : node["styles"].keys())
            styles_.insert_or_assign(name, node["styles"][name]);
        for (const Node& band : node["bands"].elements())
            design_.bands.push_back(read_component(band, true));
        for (const QString& name : node["changes"].keys()) {
            Component* changed = find_component(design_.bands, name);
            if (!changed)
                node["changes"][name].fail("non esiste un componente con questo nome");
            apply(node["changes"][name], *changed);
        }
    }

    void read_page(const Node& node) {
        if (node["paper"].exists()) {
            const auto [width, height] = node["paper"].lengths<2>();
            design_.paper = {width, height};
        }
        if (node["margins"].exists()) {
            const auto [left, top, right, bottom] = node["margins"].lengths<4>();
            design_.margins = {left, top, right, bottom};
        }
        if (node["font"].exists()) {
            Component sample{.font = design_.font};
            apply(node["font"], sample);
            design_.font = sample.font;
        }
    }

    Component read_component(const Node& node, bool band_expected) {
        Component component{.kind = kind_of(node), .font = design_.font};
        if (is_band(component.kind) != band_expected)
            node.fail(band_expected ? "qui è attesa una banda" : "qui non può stare una banda");
        apply(node, component);
        return component;
    }

    /// A component that does not state its kind has that of the first file it includes.
    Kind kind_of(const Node& node) const {
        if (const auto includes = node["include"].elements(); !node["kind"].exists() && !includes.empty())
            return kind_of(included(includes.front()));
        const auto index = kind_keys().indexOf(node["kind"].text());
        if (index < 0)
            node["kind"].fail("tipo di componente sconosciuto");
        return static_cast<Kind>(index);
    }

    /// Includes first, then styles, then the component's own properties, so that the later ones prevail.
    void apply(const Node& node, Component& component) {
        for (const Node& name : node["include"].elements())
            apply(included(name), component);
        for (const Node& name : node["style"].elements())
            apply_style(name, component);
        static const QStringList structural = {"about", "kind", "include", "style", "components"};
        for (const QString& key : node.keys())
            if (!structural.contains(key))
                apply_property(node, key, component);

        const bool holds_bands = component.kind == Kind::sub_report;
        for (const Node& child : node["components"].elements()) {
            if (!holds_bands && component.kind != Kind::region && !is_band(component.kind))
                child.fail("solo bande, regioni e sottoreport contengono componenti");
            component.children.push_back(read_component(child, holds_bands));
        }
    }

    void apply_style(const Node& name, Component& component) const {
        const auto style = styles_.find(name.text());
        if (style == styles_.end())
            name.fail("stile sconosciuto");
        for (const QString& key : style->second.keys())
            apply_property(style->second, key, component);
    }

    void apply_property(const Node& owner, const QString& key, Component& component) const {
        const Node node = owner[key];
        if (key == "box") {
            const auto [left, top, width, height] = node.lengths<4>();
            component.set_box({left, top, width, height});
            return;
        }
        const Property* property = find_property(key);
        if (!property || !property->applies_to(component.kind))
            node.fail("proprietà sconosciuta per " + kind_keys()[static_cast<int>(component.kind)]);
        if (!property->set(component, node.value))
            node.fail("valore non valido");
        if (key == "file")
            component.load_picture(locate(node));
    }

    Node included(const Node& name) const {
        if (name.include_depth >= deepest_include)
            name.fail("i file si includono a vicenda");
        const QString path = locate(name);
        if (path.isEmpty())
            name.fail("non esiste il file " + name.text());
        return parse_file(path, name.include_depth + 1);
    }

    /// A file never finds itself, so a company's template can include the common one of the same name.
    QString locate(const Node& name) const {
        if (const QString path = io::resolve_path(name.text()); QFileInfo(path).isAbsolute())
            return io::file_exists(path) ? path : QString();
        for (const QString& folder : QStringList{QFileInfo(name.file).path()} + folders_) {
            QString path = io::join_path(folder, name.text());
            if (io::file_exists(path) && QFileInfo(path) != QFileInfo(name.file))
                return path;
        }
        return {};
    }

    QStringList folders_;
    std::map<QString, Node> styles_;
    Design design_;
};

} // namespace

Design read_template(const QString& path, const QStringList& folders) {
    return Reader(folders).read(io::resolve_path(path));
}

} // namespace zt::report
