#pragma once

#include "tests/kit/user/user.h"

namespace zt::test {

struct RandomSession {
    unsigned seed = 1;
    int steps = 300;
    /// Typed besides random characters, numbers and dates: codes that exist, so that the walk gets somewhere.
    QStringList texts;
    /// Pressed besides Enter, Tab, Esc, the arrows and the editing keys: "F4", "Ctrl+Enter", "Ins".
    QStringList keys;
    /// Names of controls never to click or press, and captions of menu items never to choose.
    QStringList avoid;
    /// Opens the form again whenever none is open. Without it the session ends there.
    std::function<void()> reopen;
    /// Checks what must always hold, after every step in the outermost form.
    std::function<void()> invariant;
    /// Which exceptions may reach the reporter. Without it, none but the refusal of a typed value (ui::InvalidInput).
    std::function<bool(const std::exception&)> tolerates;
};

/// Presses keys, types and clicks at random in the active form, and for a few steps in whatever that opens; answers
/// questions at random and cancels file dialogs. The same seed gives the same walk, and a failure prints its last
/// steps.
void act_at_random(User& user, const RandomSession& session);

} // namespace zt::test
