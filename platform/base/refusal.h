#pragma once

#include "platform/base/error.h"

namespace zt {

/// What the machine or the user's settings refuse, and not a fault of the program: no printer, no program that
/// opens a file, a file that cannot be written. Its message says what to do; whoever reports faults only shows it.
class Refusal : public Error {
public:
    using Error::Error;
};

} // namespace zt
