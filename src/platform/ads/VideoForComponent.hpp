#pragma once

// Shows the installed rewarded video for a component: the result reaches `onResult` only while
// the component is alive. The video may answer after its scene was left (the ad network
// calls back late), and a result for a destroyed component is dropped.

#include <functional>

#include "platform/ads/RewardedVideo.hpp"

namespace rr {

class Component;

void ShowVideoFor(const Component& owner, std::function<void(ShowResult)> onResult);

}  // namespace rr
