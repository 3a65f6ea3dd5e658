#pragma once

// How the local rewarded video behaves, chosen on the command line (--ads ready|none|fail) so
// every path of the video offer can be played and tested.

#include <string_view>

namespace rr {

enum class AdsAvailability {
    Ready,  // initialised and ready; the clip plays and ends Finished unless skipped
    None,   // initialised but never ready
    Fail,   // initialised and ready, but every show ends Failed
};

// Parses "ready", "none" or "fail". Anything else throws std::invalid_argument naming the value
// and the flag.
AdsAvailability ParseAdsAvailability(std::string_view text);

}  // namespace rr
