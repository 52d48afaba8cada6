#pragma once

#include "platform/base/number.h"
#include "platform/base/variant.h"
#include "platform/grid/arrangement.h"

namespace zt::grid {

/// Gathers the values of a column, or of a cell of a pivot, for every summary at once. NULL values do not count.
/// Private to zt::grid.
class Accumulator {
public:
    void add(const Variant& value) {
        if (value.is_null())
            return;
        if (value.is_numeric())
            sum_ += value.number();
        if (count_ == 0 || value.compare(minimum_) < 0)
            minimum_ = value;
        if (count_ == 0 || value.compare(maximum_) > 0)
            maximum_ = value;
        ++count_;
    }

    /// Quicker, for a value that is not NULL, when only the sum, the count and the average will be read.
    void add_to_sum(double value) {
        sum_ += value;
        ++count_;
    }

    /// Adds what another one gathered.
    void merge(const Accumulator& other) {
        if (other.count_ == 0)
            return;
        if (!other.minimum_.is_null() && (minimum_.is_null() || other.minimum_.compare(minimum_) < 0))
            minimum_ = other.minimum_;
        if (!other.maximum_.is_null() && (maximum_.is_null() || other.maximum_.compare(maximum_) > 0))
            maximum_ = other.maximum_;
        sum_ += other.sum_;
        count_ += other.count_;
    }

    Variant result(Summary summary) const {
        constexpr int finest_decimals = 8;
        const auto sum = static_cast<double>(sum_);
        switch (summary) {
        case Summary::sum: return round_half_away(sum, finest_decimals);
        case Summary::minimum: return minimum_;
        case Summary::maximum: return maximum_;
        case Summary::count: return count_;
        case Summary::average: break;
        }
        return count_ == 0 ? Variant() : Variant(sum / count_);
    }

    int count() const { return count_; }

private:
    long double sum_ = 0;
    Variant minimum_;
    Variant maximum_;
    int count_ = 0;
};

} // namespace zt::grid
