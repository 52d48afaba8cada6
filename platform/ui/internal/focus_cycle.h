#pragma once

namespace zt::ui {

class Control;
class Form;

/// A form's focus, and the exit and enter handlers that moving it runs. Qt's own focus only follows it.
class FocusCycle {
public:
    enum class Way { direct, forwards, backwards };

    explicit FocusCycle(Form& form) : form_(form) {}

    Control* active() const { return active_; }
    /// Grows with every move, so that a caller can tell whether a handler made one.
    unsigned moves() const { return moves_; }

    /// True when the focus ends on `target`.
    bool move_to(Control& target, Way way = Way::direct);
    /// To the tab stop after or before `from`; from null, to the first or last.
    bool step(const Control* from, Way way);

    /// Enters the control chosen so far, or else the first. Until then moves only choose.
    void start();
    /// Forgets what was entered, without running exits.
    void stop();

    /// Gives Qt's focus to the active control, or to the bare window while that control cannot have it.
    void sync_widget_focus();
    /// To call before `control` is hidden or disabled, or Qt would move its focus somewhere else.
    void park_widget_focus(const Control& control);

private:
    enum class Outcome { done, refused, redirected };

    Outcome leave_towards(Control& target);
    bool enter(Control& target, Way way);
    void go_back();
    Control* neighbour(const Control* from, Way way) const;
    static void reveal(Control& control);

    Form& form_;
    Control* active_ = nullptr;
    /// The innermost control whose enter has run and whose exit has not.
    Control* entered_ = nullptr;
    /// Where the last completed move ended.
    Control* resting_ = nullptr;
    unsigned moves_ = 0;
    int nesting_ = 0;
    bool started_ = false;
    bool going_back_ = false;
};

} // namespace zt::ui
