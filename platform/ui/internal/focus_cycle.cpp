#include "platform/ui/internal/focus_cycle.h"

#include "platform/base/error.h"
#include "platform/base/scoped.h"
#include "platform/ui/form.h"

#include <QScrollArea>

#include <algorithm>

namespace zt::ui {
namespace {

/// Handlers that keep sending the focus to each other are stopped before the stack runs out.
constexpr int max_nested_moves = 40;

bool is_container(const Control& control) {
    return dynamic_cast<const Container*>(&control) != nullptr;
}

bool can_arrive_at(const Control& target, FocusCycle::Way way) {
    return is_container(target) || (target.can_focus() && (way == FocusCycle::Way::direct || target.tab_stop()));
}

/// The child of `container` that is or holds `target`.
Control& next_inwards(const Control* container, Control& target) {
    Control* next = &target;
    while (next->parent() && next->parent() != container)
        next = next->parent();
    return *next;
}

} // namespace

bool FocusCycle::move_to(Control& target, Way way) {
    if (nesting_ >= max_nested_moves)
        throw Error("i controlli della finestra si rimandano il fuoco senza fine: " + target.name());
    active_ = &target;
    ++moves_;
    if (!started_) {
        reveal(target);
        return true;
    }
    // As one handler, so that a Close() on the way takes effect after the move.
    bool arrived = false;
    form_.guarded([&] {
        const ScopedValue nested(nesting_, nesting_ + 1);
        const Outcome outcome = leave_towards(target);
        if (outcome == Outcome::refused)
            go_back();
        else if (outcome == Outcome::redirected || enter(target, way))
            arrived = active_ == &target;
    });
    return arrived;
}

FocusCycle::Outcome FocusCycle::leave_towards(Control& target) {
    const unsigned move = moves_;
    while (entered_ && !target.is_within(*entered_)) {
        Control& left = *entered_;
        const bool allowed = form_.guarded([&] {
            left.leaving();
            if (move != moves_)
                return;
            // Counted as left before its handler runs, so a redirection from there does not leave it twice.
            entered_ = left.parent();
            left.on_exit();
        });
        if (move != moves_)
            return Outcome::redirected;
        if (!allowed && !going_back_) {
            if (&left == resting_)
                entered_ = &left;
            return Outcome::refused;
        }
        entered_ = left.parent();
    }
    return Outcome::done;
}

bool FocusCycle::enter(Control& target, Way way) {
    const unsigned move = moves_;
    reveal(target);
    while (entered_ != &target) {
        // A handler on the way may have disabled the target.
        if (!can_arrive_at(target, way) && !going_back_) {
            const Way onwards = way == Way::direct ? Way::forwards : way;
            if (Control* other = neighbour(&target, onwards))
                return move_to(*other, onwards);
        }
        Control& next = next_inwards(entered_, target);
        entered_ = &next;
        if (&next == &target) {
            reveal(target);
            sync_widget_focus();
        }
        form_.guarded([&] { next.on_enter(); });
        if (move != moves_)
            return true;
        next.entered();
    }
    resting_ = &target;
    sync_widget_focus();
    form_.ActiveControlChange();
    return true;
}

void FocusCycle::go_back() {
    if (!resting_)
        return;
    Control& origin = *resting_;
    const bool never_left = entered_ == &origin;
    const ScopedValue back(going_back_, true);
    if (move_to(origin) && never_left)
        origin.entered();
}

bool FocusCycle::step(const Control* from, Way way) {
    Control* target = neighbour(from, way);
    return target && move_to(*target, way);
}

Control* FocusCycle::neighbour(const Control* from, Way way) const {
    std::vector<Control*> shown;
    form_.content().collect(shown, true);
    std::vector<Control*> order = form_.content().descendants();
    if (way == Way::backwards)
        std::ranges::reverse(order);
    if (const auto position = std::ranges::find(order, from); position != order.end())
        std::rotate(order.begin(), position + 1, order.end());
    const auto found = std::ranges::find_if(order, [&](Control* control) {
        return control->tab_stop() && control->can_focus() && std::ranges::find(shown, control) != shown.end();
    });
    return found == order.end() ? nullptr : *found;
}

void FocusCycle::reveal(Control& control) {
    for (Control* child = &control; child->parent(); child = child->parent())
        if (!child->parent()->shows(*child))
            child->parent()->reveal(*child);
}

void FocusCycle::start() {
    started_ = true;
    if (active_ && active_->can_focus())
        move_to(*active_);
    else if (!step(nullptr, Way::forwards))
        sync_widget_focus();
}

void FocusCycle::stop() {
    started_ = false;
    active_ = entered_ = resting_ = nullptr;
    ++moves_;
}

void FocusCycle::sync_widget_focus() {
    if (!started_)
        return;
    auto& window = static_cast<QScrollArea&>(form_.window());
    if (!active_ || !active_->can_focus() || !active_->widget().isVisibleTo(&window)) {
        window.setFocus();
        return;
    }
    QWidget& widget = active_->widget();
    if (!widget.isAncestorOf(window.focusWidget())) {
        widget.setFocus();
        window.ensureWidgetVisible(&widget);
    }
}

void FocusCycle::park_widget_focus(const Control& control) {
    if (control.widget().isAncestorOf(form_.window().focusWidget()))
        form_.window().setFocus();
}

} // namespace zt::ui
