#pragma once

#include "platform/report/designer/canvas.h"
#include "platform/report/designer/property_sheet.h"
#include "platform/report/page_viewer.h"
#include "platform/report/report.h"
#include "platform/ui/ui.h"

#include <QTreeWidget>

#include <functional>

namespace zt::report {

/// Edits the template file of a report, and shows its pages with the report's data, which must be open.
/// The report's own design is left as it is.
class Designer : public ui::Form {
public:
    /// `settings_file` keeps the zoom between sessions. Raises when the template cannot be read.
    Designer(Report& report, QString settings_file);

    DesignEditor& editor() { return editor_; }

    /// Asked before each save, when set: a text that is not empty refuses the save and is shown to the user, and the
    /// file stays as it was.
    std::function<QString()> save_refusal;

private:
    void FormCreate() override;
    void FormKeyDown(ui::Key& key) override;
    bool FormCloseQuery() override;
    void FormClose() override;

    void add_tools();
    void add_component(Kind kind);
    void show_structure();
    void show_pages();
    void zoom_by(int step);
    void save(const QString& path);
    void save_as();

    Report& report_;
    const QString settings_file_;
    QString file_;
    DesignEditor editor_;
    Document document_;
    Subscription subscription_;

    ui::ToolBar& tools_ = add<ui::ToolBar>("tools");
    ui::Host<QTreeWidget>& structure_ = add<ui::Host<QTreeWidget>>("structure");
    ui::Pages& views_ = add<ui::Pages>("views", {.on_change = [this] { show_pages(); }});
    ui::Page& design_view_ = add<ui::Page>("design_view", {.pages = views_, .caption = "Disegno"});
    ui::Page& page_view_ = add<ui::Page>("page_view", {.pages = views_, .caption = "Anteprima"});
    ui::Host<DesignCanvas>& canvas_ = add<ui::Host<DesignCanvas>>("canvas");
    ui::Host<PageViewer>& viewer_ = add<ui::Host<PageViewer>>("viewer");
    ui::Host<PropertySheet>& sheet_ = add<ui::Host<PropertySheet>>("sheet");
    ui::StatusBar& status_ = add<ui::StatusBar>("status");
    ui::Menu& band_menu_ = add<ui::Menu>("band_menu");
};

} // namespace zt::report
