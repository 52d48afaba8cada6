#include "platform/report/paginator.h"

#include "platform/base/error.h"
#include "platform/base/scoped.h"
#include "platform/sql/dataset.h"

#include <algorithm>
#include <numeric>

namespace zt::report {

namespace {

/// A band that does not fit moves whole to the next page, unless it is taller than this share of a page.
constexpr double largest_unsplit_share = 0.25;
constexpr double least_body_height = 1;

/// The columns that the group headers and the detail show.
std::vector<int> shown_columns(Design& design, const sql::Dataset& rows) {
    std::vector<int> columns;
    const auto add = [&](const Component& component) {
        const bool shows_field = component.kind == Kind::data_text || component.kind == Kind::memo ||
                                 component.kind == Kind::barcode || component.kind == Kind::check_box;
        const int column = shows_field && component.pipeline.isEmpty() ? rows.find_column(component.field) : -1;
        if (column >= 0 && std::ranges::count(columns, column) == 0)
            columns.push_back(column);
    };
    for (Component& band : design.bands)
        if (band.kind == Kind::group_header || band.kind == Kind::detail)
            for_each_component(band.children, add);
    return columns;
}

} // namespace

Paginator::Paginator(Report& report, Document& document, std::vector<int> page_counts)
    : RowWalker(report, report.design.bands, report.dataset(report.pipeline), report.design.printable_area().width()),
      report_(report), document_(document), area_(report.design.printable_area()),
      known_counts_(std::move(page_counts)), record_columns_(shown_columns(report.design, rows())) {}

std::vector<int> Paginator::run() {
    document_.columns.clear();
    document_.records.clear();
    for (const int column : record_columns_)
        document_.columns << rows().columns()[column].name;

    rows().first();
    Component* title = band(Kind::title);
    if (title && title->new_page)
        print_cover(*std::exchange(title, nullptr));
    start_page(title);
    std::vector<int> all_rows(rows().record_count());
    std::iota(all_rows.begin(), all_rows.end(), 0);
    walk(all_rows);
    print(band(Kind::summary));
    finish_page();
    return counts_;
}

int Paginator::page_count() const {
    const std::size_t numbering = counts_.size() - 1;
    return std::max(page_number(), numbering < known_counts_.size() ? known_counts_[numbering] : 0);
}

void Paginator::draw(Item item) {
    if (!document_.pages.empty())
        document_.pages.back().items.push_back(std::move(item));
}

/// The cover has no header, no footer and no number.
void Paginator::print_cover(Component& title) {
    std::optional<Block> block = renderer().render(title);
    if (!block)
        return;
    do {
        document_.pages.emplace_back();
        position_ = area_.top();
        put(block->take_head(area_.height(), true));
    } while (!block->items.empty());
    renderer().finish(title);
}

void Paginator::start_page(Component* title) {
    const ScopedValue framing(framing_, true);
    document_.pages.emplace_back();
    ++counts_.back();
    const Component* footer = band(Kind::footer);
    position_ = area_.top();
    bottom_ = area_.bottom() - (footer ? footer->height : 0);
    last_row_on_page_ = rows().position();
    reset_totals("page");
    report_.start_page();

    print(title);
    print(band(Kind::header));
    for (std::size_t level = 0; level < open_groups(); ++level)
        if (groups()[level].header->repeat)
            print(groups()[level].header);
    page_is_fresh_ = true;
    if (room() < least_body_height)
        throw Error(QString("nel modello di stampa %1 intestazione e piè di pagina non lasciano spazio alle righe")
                        .arg(report_.template_file));
}

void Paginator::finish_page() {
    const ScopedValue framing(framing_, true);
    const int current_row = rows().position();
    rows().move_to(last_row_on_page_);
    {
        const ScopedValue at_foot(position_, bottom_);
        print(band(Kind::footer));
    }
    report_.end_page();
    rows().move_to(current_row);
}

void Paginator::turn_page() {
    finish_page();
    start_page();
}

void Paginator::put(Block block) {
    for (Item& item : block.items) {
        box_of(item).translate(area_.left(), position_);
        draw(std::move(item));
    }
    position_ += block.height;
}

void Paginator::place(const Component& band, Block block) {
    if (framing_)
        return put(std::move(block));
    while (block.height > room() + tolerance) {
        if (page_is_fresh_ || (!band.at_bottom && block.height > area_.height() * largest_unsplit_share)) {
            Block head = block.take_head(room(), page_is_fresh_);
            if (!head.items.empty())
                last_row_on_page_ = rows().position();
            put(std::move(head));
            // What is left is the band's bottom padding, which is worth no page.
            if (std::ranges::all_of(block.items, [](const Item& item) { return std::get_if<Rectangle>(&item); })) {
                page_is_fresh_ = false;
                return;
            }
        }
        turn_page();
    }
    if (band.at_bottom)
        position_ = std::max(position_, bottom_ - block.height);
    page_is_fresh_ = page_is_fresh_ && block.height == 0;
    last_row_on_page_ = rows().position();
    put(std::move(block));
}

void Paginator::before_groups(std::size_t level) {
    const Component* detail = band(Kind::detail);
    double needed = detail && detail->visible ? detail->height : 0;
    bool new_page = false;
    bool restart = false;
    for (std::size_t inner = level; inner < groups().size(); ++inner) {
        const Component& header = *groups()[inner].header;
        needed += header.visible && header.when.isEmpty() ? header.height : 0;
        new_page = new_page || header.new_page;
        restart = restart || header.restart_pages;
    }
    // Headers keep with their first row, so that none is left alone at the foot of a page.
    if (rows().position() > 0 && (new_page || restart || needed > room() + tolerance)) {
        finish_page();
        if (restart)
            counts_.push_back(0);
        start_page();
    }
    // The outline lists the outermost groups: by what the group names as its entry, else by its field.
    const Component& outermost = *groups().front().header;
    if (level == 0 && !outermost.field.isEmpty())
        document_.bookmarks.push_back({outermost.text.isEmpty()
                                           ? renderer().field_value(outermost, outermost.field).text()
                                           : renderer().fill_fields(outermost, outermost.text),
                                       static_cast<int>(document_.pages.size()) - 1});
}

void Paginator::after_row() {
    std::vector<Variant>& record = document_.records.emplace_back();
    for (const int column : record_columns_)
        record.push_back(rows().field(column).value());
}

} // namespace zt::report
