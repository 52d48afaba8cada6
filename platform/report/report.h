#pragma once

#include "platform/base/signal.h"
#include "platform/report/component.h"
#include "platform/report/devices.h"

#include <map>

namespace zt::sql {
class Dataset;
}

namespace zt::report {

class Paginator;

/// The datasets that templates can name.
using Pipelines = std::map<QString, sql::Dataset*>;

/// How formatted numbers are punctuated. A "$" in a display format stands for the currency symbol.
struct NumberStyle {
    QString decimal = ",";
    QString thousands = ".";
    QString currency = "€";
};

/// What the previewer offers for a report.
struct PreviewOptions {
    bool single_page = false;
    bool printing = true;
    bool search_visible = false;
    QString search_prompt;
};

/// A design, the data that it prints, the program's handlers and the place where the pages go.
///
///     report.load_template(path);
///     report.on_before_print("detail", [&] { report["price"].font.style.bold = rows["offer"] == "si"; });
///     report.print();
///
/// While a band prints, its row is the dataset's current one; a page footer sees the last row of its page. Handlers
/// run in every pass and may change any property, but add or remove components only up to `before_print`. Whatever
/// they throw ends the print and leaves no output.
class Report {
public:
    /// `pipelines` must outlive the report.
    explicit Report(const Pipelines& pipelines) : pipelines_(pipelines) {}

    Design design;
    /// The file last loaded, and where its includes are looked for.
    QString template_file;
    QStringList template_folders;
    /// The caption of a field that a detail band with `all_fields` shows; its name with blanks for "_" when unset.
    std::function<QString(const QString& field)> field_caption;

    /// Replaces the design with that of a file. Raises, and changes nothing, when the template is broken.
    void load_template(const QString& path);

    /// Null when the template has no such component.
    Component* find(const QString& name) { return find_component(design.bands, name); }
    /// Users may delete anything from a template, so a missing component gives a blank one whose changes are lost.
    Component& operator[](const QString& name);
    void for_each(const std::function<void(Component&)>& visit) { for_each_component(design.bands, visit); }

    /// The name of the pipeline whose rows the bands print.
    QString pipeline;
    /// Raises when no pipeline has that name.
    sql::Dataset& dataset(const QString& pipeline_name) const;

    /// A first pass counts the pages, so that the second knows `page_count`.
    bool two_passes = false;
    NumberStyle numbers;
    DocumentInfo info;

    Device device = Device::screen;
    QString file_name;
    PrinterSetup printer;
    /// Each paper copy is laid out on its own, so that handlers can tell the copies apart.
    bool copies_differ = false;
    PreviewOptions preview;

    /// Lays the pages out and hands them to the device.
    void print();
    /// The pages alone.
    Document lay_out();
    /// Whether the last run found any rows.
    bool printed_data() const { return printed_data_; }

    Signal<> template_loaded;
    /// Around a whole run, once however many passes and copies it has.
    Signal<> before_print, after_print;
    Signal<> start_page, end_page;
    /// The pipeline has no rows; a blank page follows.
    Signal<> no_data;

    /// Handlers go by the component's name, so they outlive a change of template. A variable's gives it its value.
    void on_before_print(const QString& name, std::function<void()> handler);
    void on_after_print(const QString& band_name, std::function<void()> handler);

    // For handlers, while the pages are being laid out.
    bool second_pass() const;
    /// Both start again at a group with `restart_pages`. Before the second pass the count is the pages so far.
    int page_number() const;
    int page_count() const;
    /// Where the next band would start, from the top of the paper.
    double position() const;
    /// Where the page footer starts.
    double page_bottom() const;
    /// Adds something to the current page.
    void draw(Item item);

private:
    friend class BandRenderer;
    friend class Paginator;

    Document run(int copies);
    Paginator& running() const;

    const Pipelines& pipelines_;
    std::map<QString, Signal<>> before_handlers_;
    std::map<QString, Signal<>> after_handlers_;
    Component missing_;
    Paginator* paginator_ = nullptr;
    bool printed_data_ = false;
};

/// Shows the pages of a report printed to the screen, and returns when the user has done with them.
/// The application registers its own window here.
using Previewer = std::function<void(Report&, const Document&)>;
void register_previewer(Previewer previewer);

} // namespace zt::report
