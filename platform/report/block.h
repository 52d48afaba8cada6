#pragma once

#include "platform/report/document.h"

namespace zt::report {

/// Lengths that differ by less than this are equal.
inline constexpr double tolerance = 0.01;

/// A band as drawn but not yet placed: its items, measured from its corner.
struct Block {
    std::vector<Item> items;
    double height = 0;

    /// Takes the items of another block, moved by `offset`.
    void add(Block other, QPointF offset);

    /// Removes and returns what fits in `room`. Lines of text and pictures stay whole; rectangles are cut.
    /// When nothing can go whole the result is empty, unless `force` lets the first items overhang.
    Block take_head(double room, bool force);
};

} // namespace zt::report
