#pragma once

// The way the title, the prologue and the credits show a line: the label starts `moveY` world
// units below its place and rises back to it over `duration` seconds while it turns opaque
// white. The routine ends when the rise ends.

#include "platform/routine/Routine.hpp"

namespace rr {

class Text;

Routine RiseIntoView(Text& text, float moveY, float duration);

}  // namespace rr
