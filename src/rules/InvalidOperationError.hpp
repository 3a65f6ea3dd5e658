#pragma once

#include <stdexcept>

namespace rr {

// Raised when an operation is called in a state that does not allow it; the message is the
// one the game defines for that case ("Invalid ability State.", "No CurrentSelectedQuestKey").
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace rr
