#pragma once

#include "platform/sql/dataset.h"

namespace zt::ui {

/// A control's hold on a dataset, either of which may be destroyed first.
class DataLink {
public:
    explicit DataLink(sql::Dataset& dataset) : dataset_(dataset), lifetime_(dataset.lifetime()) {}

    /// Null once it has been destroyed.
    sql::Dataset* dataset() const { return lifetime_.expired() ? nullptr : &dataset_; }
    /// Keeps a handler connected for as long as the link.
    void keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

private:
    sql::Dataset& dataset_;
    std::weak_ptr<const void> lifetime_;
    std::vector<Subscription> subscriptions_;
};

} // namespace zt::ui
