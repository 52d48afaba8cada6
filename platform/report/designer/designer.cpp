#include "platform/report/designer/designer.h"

#include "platform/base/scoped.h"
#include "platform/io/ini_file.h"
#include "platform/io/paths.h"
#include "platform/report/properties.h"
#include "platform/report/template_file.h"
#include "platform/sql/dataset.h"

#include <QFileInfo>

namespace zt::report {

namespace {

constexpr int zoom_step = 25;
constexpr int side_panel_characters = 42;

constexpr std::pair<Kind, const char*> component_icons[] = {
    {Kind::label, "fonts"},          {Kind::data_text, "input-cursor-text"},
    {Kind::memo, "text-paragraph"},  {Kind::variable, "braces"},
    {Kind::system, "calendar3"},     {Kind::total, "calculator"},
    {Kind::image, "image"},          {Kind::shape, "square"},
    {Kind::line, "dash-lg"},         {Kind::check_box, "check-square"},
    {Kind::barcode, "upc"},          {Kind::region, "bounding-box"},
    {Kind::sub_report, "diagram-2"},
};

/// Makes a node's children match the components. Nodes are reused, which keeps what the user has expanded.
void show_components(QTreeWidgetItem& node, const std::vector<Component>& components) {
    const int count = static_cast<int>(components.size());
    while (node.childCount() > count)
        delete node.takeChild(count);
    for (int index = 0; index < count; ++index) {
        const Component& component = components[index];
        QTreeWidgetItem& child = index < node.childCount() ? *node.child(index) : *new QTreeWidgetItem(&node);
        const QStringList names = {component.name, component.field, component.text};
        const auto name = std::ranges::find_if_not(names, &QString::isEmpty);
        child.setText(0, kind_caption(component.kind) + (name == names.end() ? "" : ": " + name->simplified()));
        show_components(child, component.children);
    }
}

ComponentPath path_of(QTreeWidgetItem* node) {
    ComponentPath path;
    for (; node && node->parent(); node = node->parent())
        path.insert(path.begin(), node->parent()->indexOfChild(node));
    return path;
}

} // namespace

Designer::Designer(Report& report, QString settings_file)
    : report_(report), settings_file_(std::move(settings_file)), file_(io::resolve_path(report.template_file)),
      editor_(read_template(report.template_file, report.template_folders)) {}

void Designer::FormCreate() {
    set_caption("Personalizzazione stampa");
    add_tools();
    design_view_.set_layout(Grow(canvas_));
    page_view_.set_layout(Grow(viewer_));
    for (QWidget* panel : {&structure_.widget(), &sheet_.widget()}) {
        panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        panel->setFixedWidth(panel->fontMetrics().averageCharWidth() * side_panel_characters);
    }
    set_layout(Column{tools_, Grow(Row{Grow(views_), Column{structure_, sheet_}}), status_});
    set_window_size(1400, 850);
    set_maximized(true);
    status_.set_text(0, file_);

    for (const sql::Column& column : report_.dataset(report_.pipeline).columns())
        sheet_->field_names << column.name;
    sheet_->attach(editor_);
    canvas_->attach(editor_);
    canvas_->set_percentage(io::IniFile(settings_file_).value("designer", "zoom", "100").toInt());

    structure_->setHeaderHidden(true);
    structure_->addTopLevelItem(new QTreeWidgetItem({"pagina"}));
    structure_->expandAll();
    QObject::connect(&*structure_, &QTreeWidget::currentItemChanged,
                     [this](QTreeWidgetItem* node) { guarded([&] { editor_.select(path_of(node)); }); });
    subscription_ = editor_.changed.subscribe([this] { show_structure(); });
    show_structure();
    canvas_.set_focus();
}

void Designer::add_tools() {
    const auto tool = [this](const QString& name, const QString& icon, const QString& hint, ui::Handler action) {
        tools_.append(add<ui::ToolButton>(name, {.hint = hint, .icon = icon, .on_click = std::move(action)}));
    };
    tool("save", "save", "salva il modello (Ctrl+S)", [this] { save(file_); });
    tool("save_as", "file-earmark-plus", "salva il modello con un altro nome", [this] { save_as(); });
    tool("undo", "arrow-counterclockwise", "annulla l'ultima modifica (Ctrl+Z)", [this] { editor_.undo(); });
    tool("remove", "trash", "elimina il componente selezionato (Canc)", [this] { editor_.remove_selected(); });
    tools_.append_separator();
    for (const auto& [kind, icon] : component_icons)
        tool("add_" + kind_keys()[static_cast<int>(kind)], icon, "aggiungi: " + kind_caption(kind),
             [this, kind = kind] { add_component(kind); });
    tool("add_band", "view-stacked", "aggiungi una banda", [this] { band_menu_.popup(*find("add_band")); });
    for (Kind kind = Kind::title; is_band(kind); kind = static_cast<Kind>(static_cast<int>(kind) + 1))
        band_menu_.add_item(kind_caption(kind), [this, kind] { add_component(kind); });
    tools_.append_separator();
    tool("zoom_in", "zoom-in", "ingrandisci", [this] { zoom_by(zoom_step); });
    tool("zoom_out", "zoom-out", "rimpicciolisci", [this] { zoom_by(-zoom_step); });
}

void Designer::add_component(Kind kind) {
    views_.set_active_page(design_view_);
    if (!editor_.add(kind))
        ui::show_message({.text = "selezionare la banda in cui aggiungere il componente"});
}

void Designer::show_structure() {
    const QSignalBlocker quiet(*structure_);
    QTreeWidgetItem* node = structure_->topLevelItem(0);
    show_components(*node, editor_.design().bands);
    for (const int index : editor_.selection())
        node = node->child(index);
    structure_->setCurrentItem(node);
    structure_->scrollToItem(node);
}

void Designer::show_pages() {
    if (views_.active_page() != &page_view_)
        return;
    viewer_->show_document(nullptr);
    try {
        const ui::WaitCursor busy;
        const ScopedValue edited(report_.design, editor_.design());
        report_.template_loaded();
        document_ = report_.lay_out();
    } catch (const Error& error) {
        ui::show_message({.severity = ui::Severity::error, .text = error.message()});
        return;
    }
    viewer_->show_document(&document_);
}

void Designer::zoom_by(int step) {
    canvas_->set_percentage(canvas_->percentage() + step);
    viewer_->set_percentage(canvas_->percentage());
}

void Designer::save(const QString& path) {
    try {
        if (const QString problem = editor_.design().problem(); !problem.isEmpty())
            throw Error(problem);
        if (const QString refusal = save_refusal ? save_refusal() : QString(); !refusal.isEmpty())
            throw Error(refusal);
        write_template(path, editor_.design());
    } catch (const Error& error) {
        ui::show_message(
            {.severity = ui::Severity::error, .text = "il modello non è stato salvato\r" + error.message()});
        throw Abort{};
    }
    file_ = path;
    editor_.mark_saved();
    status_.set_text(0, "salvato " + file_);
}

void Designer::save_as() {
    const QString path = ui::choose_file_to_save({.title = "Salva il modello di stampa",
                                                  .path = file_,
                                                  .filter = "Modelli di stampa (*.rtm *.RTM)",
                                                  .default_suffix = "RTM"});
    if (!path.isEmpty())
        save(path);
}

void Designer::FormKeyDown(ui::Key& key) {
    if (key.take(Qt::Key_S, ui::Ctrl))
        save(file_);
    else if (sheet_.focused())
        return; // the other keys belong to the cell being edited
    else if (key.take(Qt::Key_Z, ui::Ctrl))
        editor_.undo();
    else if (key.take(Qt::Key_Delete))
        editor_.remove_selected();
    else if (key.take(Qt::Key_Escape))
        Close();
}

bool Designer::FormCloseQuery() {
    using enum ui::Answer;
    if (!editor_.modified())
        return true;
    const ui::Answer answer = ui::show_message({.severity = ui::Severity::question,
                                                .text = "salvare le modifiche al modello di stampa?",
                                                .buttons = {yes, no, cancel}})
                                  .answer;
    if (answer == yes)
        save(file_);
    return answer != cancel;
}

void Designer::FormClose() {
    if (!io::folder_exists(QFileInfo(io::resolve_path(settings_file_)).path()))
        return;
    io::IniFile settings(settings_file_);
    settings.set("designer", "zoom", QString::number(canvas_->percentage()));
    settings.save();
}

} // namespace zt::report
