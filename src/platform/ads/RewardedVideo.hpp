#pragma once

// The rewarded video service the battle offers after a death. The game asks whether the service
// is initialised and has a video ready, then shows one and learns how it ended.
//
// The program installs its implementation in the service registry for the run, and components
// reach it there: GameServices::RewardedVideoService().

#include <functional>

namespace rr {

enum class ShowResult { Finished, Skipped, Failed };

// The name of a result as the game logs it ("Finished", "Skipped", "Failed").
const char* ShowResultName(ShowResult result);

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual bool IsInitialized() const = 0;
    // Whether a video of the default placement can be shown now.
    virtual bool IsReady() const = 0;
    // Shows a video of the default placement. `onResult` is called exactly once, on the frame
    // thread and never from inside Show itself, unless the scene the video was shown in is
    // unloaded first (then it is dropped with the scene). A show that cannot happen (nothing
    // ready, another video still showing) ends Failed rather than leaving the caller waiting.
    virtual void Show(std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace rr
