#pragma once

// The system's languages, most preferred first, as language codes ("en", "ja"): the desktop's
// locale settings, the browser's navigator.languages on the web. Empty when the system says
// nothing.

#include <string>
#include <vector>

namespace rr::sdl {

std::vector<std::string> PreferredLanguages();

}  // namespace rr::sdl
