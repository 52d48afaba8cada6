#pragma once

#include <QScopeGuard>

#include <type_traits>
#include <utility>

namespace zt {

/// Gives a variable a value until the end of the scope: `ScopedValue quiet(no_scroll, true);`.
/// For any other clean-up use `qScopeGuard`.
template <class T>
class [[nodiscard]] ScopedValue {
public:
    ScopedValue(T& variable, std::type_identity_t<T> value)
        : variable_(variable), previous_(std::exchange(variable, std::move(value))) {}
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;
    ~ScopedValue() { variable_ = std::move(previous_); }

private:
    T& variable_;
    T previous_;
};

} // namespace zt
