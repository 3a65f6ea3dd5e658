#pragma once

// The second half of the ending: the credits on a black background, block by block (the
// heading rises into view, then the names together, a hold, the block fades out), and then the
// game's title once more. It takes no input.

#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/routine/RoutineHandle.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class CreditView;
class Image;
class SceneFields;
class SplashView;
class Text;

class Ending1Controller : public Component {
public:
    // The black background alone, before the first block.
    static constexpr float kBackgroundSeconds = 5.0f;
    // Per block: before the heading, each label's rise, between heading and names, the hold
    // from the names' start, the block's fade-out.
    static constexpr float kBeforeBlockSeconds = 0.5f;
    static constexpr float kAppearSeconds = 1.0f;
    static constexpr float kBeforeNamesSeconds = 1.0f;
    static constexpr float kHoldSeconds = 4.0f;
    static constexpr float kFadeOutSeconds = 1.0f;
    // The labels rise by this share of the screen height (a quarter of the title's rise).
    static constexpr float kRiseShareOfScreen = 0.015625f;
    // The title's hold.
    static constexpr float kTitleHoldSeconds = 5.0f;

    // "blackCover" (an Image), "creditViewList" (may be empty) and "splashView".
    void Read(SceneFields& fields);

    // Starts the credits and the title on this controller; the handle ends once the title's
    // fade-out has begun.
    RoutineHandle StartEndingRoutine();

private:
    Routine Credits();
    // Moves the label down by `moveY`, then tweens it back while it turns opaque white; ends
    // when the move ends.

    Image* blackCover = nullptr;
    std::vector<CreditView*> creditViewList;
    SplashView* splashView = nullptr;
};

}  // namespace rr
