#include "platform/report/report.h"

#include "platform/base/error.h"
#include "platform/base/scoped.h"
#include "platform/report/field_columns.h"
#include "platform/report/paginator.h"
#include "platform/report/template_file.h"
#include "platform/sql/dataset.h"

#include <algorithm>

namespace zt::report {

namespace {

Previewer& registered_previewer() {
    static Previewer previewer;
    return previewer;
}

/// From "123 123" to "11 22 33".
void uncollate(std::vector<Page>& pages, std::size_t copies) {
    if (pages.size() % copies != 0)
        return;
    const std::size_t length = pages.size() / copies;
    std::vector<Page> reordered;
    for (std::size_t page = 0; page < length; ++page)
        for (std::size_t copy = 0; copy < copies; ++copy)
            reordered.push_back(std::move(pages[copy * length + page]));
    pages = std::move(reordered);
}

} // namespace

void register_previewer(Previewer previewer) {
    registered_previewer() = std::move(previewer);
}

void Report::load_template(const QString& path) {
    design = read_template(path, template_folders);
    template_file = path;
    template_loaded();
}

Component& Report::operator[](const QString& name) {
    Component* found = find(name);
    return found ? *found : missing_ = Component();
}

sql::Dataset& Report::dataset(const QString& pipeline_name) const {
    const auto found = pipelines_.find(pipeline_name);
    if (found == pipelines_.end() || !found->second)
        throw Error(QString("il modello di stampa %1 usa la fonte dati \"%2\", che non esiste")
                        .arg(template_file, pipeline_name));
    return *found->second;
}

void Report::print() {
    const int layouts = device == Device::printer && copies_differ ? std::max(printer.copies, 1) : 1;
    Document document = run(layouts);
    if (device == Device::screen) {
        if (!registered_previewer())
            throw Error("l'anteprima di stampa non è disponibile");
        registered_previewer()(*this, document);
    } else if (device == Device::printer) {
        if (!printer.collate)
            uncollate(document.pages, layouts);
        spooler(document, {printer.name, std::max(printer.copies / layouts, 1), printer.collate});
    } else {
        write_document(document, device, file_name);
    }
}

Document Report::lay_out() {
    return run(1);
}

Document Report::run(int copies) {
    sql::Dataset& rows = dataset(pipeline);
    if (!rows.is_open())
        throw Error("la fonte dati della stampa non è aperta");
    const auto quiet = rows.disable_controls();
    rows.first();
    add_field_columns(design, rows, field_caption);
    before_print();

    Document document{.info = info, .paper = design.paper, .has_data = !rows.empty()};
    printed_data_ = document.has_data;
    if (document.has_data) {
        const auto pass = [&](Document& target, const std::vector<int>& page_counts) {
            Paginator paginator(*this, target, page_counts);
            const ScopedValue running(paginator_, &paginator);
            return paginator.run();
        };
        std::vector<int> page_counts;
        if (two_passes) {
            Document draft;
            page_counts = pass(draft, {});
        }
        for (int copy = 0; copy < copies; ++copy)
            pass(document, page_counts);
    } else {
        no_data();
        document.pages.emplace_back();
    }
    after_print();
    return document;
}

void Report::on_before_print(const QString& name, std::function<void()> handler) {
    before_handlers_[name.toLower()].connect(std::move(handler));
}

void Report::on_after_print(const QString& band_name, std::function<void()> handler) {
    after_handlers_[band_name.toLower()].connect(std::move(handler));
}

Paginator& Report::running() const {
    if (!paginator_)
        throw Error("nessuna pagina è in corso di stampa");
    return *paginator_;
}

bool Report::second_pass() const {
    return paginator_ && paginator_->knows_page_counts();
}

int Report::page_number() const {
    return paginator_ ? paginator_->page_number() : 0;
}

int Report::page_count() const {
    return paginator_ ? paginator_->page_count() : 0;
}

double Report::position() const {
    return running().position();
}

double Report::page_bottom() const {
    return running().page_bottom();
}

void Report::draw(Item item) {
    running().draw(std::move(item));
}

} // namespace zt::report
