#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace zt {

/// Keeps a handler connected for as long as it lives. It may outlive the signal.
using Subscription = std::shared_ptr<void>;

/// An event with any number of handlers, which run in the order they were added.
/// A handler may raise the event again, add or drop handlers, or throw: an exception skips the later handlers.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    /// For a handler that lives as long as the signal, such as a form's on its own dataset.
    void connect(Handler handler) { owned_.push_back(subscribe(std::move(handler))); }

    /// For a handler that may die first.
    [[nodiscard]] Subscription subscribe(Handler handler) {
        auto shared = std::make_shared<Handler>(std::move(handler));
        std::erase_if(handlers_, [](const auto& weak) { return weak.expired(); });
        handlers_.push_back(shared);
        return shared;
    }

    void operator()(Args... args) const {
        if (handlers_.empty())
            return;
        for (const auto& weak : std::vector(handlers_))
            if (const auto handler = weak.lock())
                (*handler)(args...);
    }

private:
    std::vector<std::weak_ptr<Handler>> handlers_;
    std::vector<Subscription> owned_;
};

} // namespace zt
