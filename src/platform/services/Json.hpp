#pragma once

// The JSON value type of the game: members keep the order in which they were added, so stored
// records list their fields in declaration order. Only the forward declaration is pulled in here;
// files that build or read values include <nlohmann/json.hpp> themselves.

#include <nlohmann/json_fwd.hpp>

namespace rr {

using Json = nlohmann::ordered_json;

}  // namespace rr
