#pragma once

#include "platform/report/row_walker.h"

namespace zt::report {

/// One pass over a report's rows, which adds its pages to a document.
class Paginator : public RowWalker {
public:
    /// `page_counts` is what the first pass returned, or empty.
    Paginator(Report& report, Document& document, std::vector<int> page_counts);

    /// Returns how many pages each numbering has.
    std::vector<int> run();

    bool knows_page_counts() const { return !known_counts_.empty(); }
    int page_number() const { return counts_.back(); }
    int page_count() const;
    double position() const { return position_; }
    double page_bottom() const { return bottom_; }
    void draw(Item item);

private:
    void place(const Component& band, Block block) override;
    void before_groups(std::size_t level) override;
    void after_row() override;

    void print_cover(Component& title);
    void start_page(Component* title = nullptr);
    void finish_page();
    void turn_page();
    void put(Block block);
    double room() const { return bottom_ - position_; }

    Report& report_;
    Document& document_;
    const QRectF area_;
    const std::vector<int> known_counts_;
    std::vector<int> counts_ = {0};
    std::vector<int> record_columns_;

    double position_ = 0;
    double bottom_ = 0;
    bool page_is_fresh_ = true;
    /// While the page's own bands print, which never turn the page.
    bool framing_ = false;
    int last_row_on_page_ = 0;
};

} // namespace zt::report
