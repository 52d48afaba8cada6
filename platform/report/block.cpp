#include "platform/report/block.h"

#include <algorithm>

namespace zt::report {

void Block::add(Block other, QPointF offset) {
    for (Item& item : other.items) {
        box_of(item).translate(offset);
        items.push_back(std::move(item));
    }
}

Block Block::take_head(double room, bool force) {
    const auto fits = [&](const Item& item) { return box_of(item).bottom() <= room + tolerance; };
    double cut = room;
    for (const Item& item : items)
        if (!fits(item) && !std::holds_alternative<Rectangle>(item))
            cut = std::min(cut, box_of(item).top());
    const bool overhangs = cut <= tolerance;
    if (overhangs && !force)
        return {};
    if (overhangs)
        cut = room;

    Block head{.height = room};
    Block tail;
    for (Item& item : items) {
        const bool begun = box_of(item).top() < cut;
        const auto* rectangle = std::get_if<Rectangle>(&item);
        if (fits(item) || (begun && !rectangle)) {
            head.items.push_back(std::move(item));
            continue;
        }
        if (begun) {
            box_of(head.items.emplace_back(item)).setBottom(cut);
            box_of(item).setTop(cut);
        }
        tail.items.push_back(std::move(item));
    }
    items.clear();
    add(std::move(tail), {0, -cut});
    height -= cut;
    return head;
}

} // namespace zt::report
