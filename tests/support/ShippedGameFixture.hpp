#pragma once

// The shipped game on the headless backend with every service a scene asks for: the assets of
// the source tree (with files a test may put over them), preferences in memory, a seeded random
// source, analytics that records, the local rewarded video and a trace timed by game time. The
// game's component types are registered, so any scene of the assets loads by its name.
//
//   class QuestTest : public test::ShippedGameFixture {};
//   TEST_F(QuestTest, ...) { game.Start("main"); ... trace.Events("scene") ... }
//
// A test that needs another screen, seed or video passes GameStack options to the constructor; one that
// needs a service more (the application) installs it on top with its own ScopedServices.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/Math.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "save/SaveTestSupport.hpp"
#include "scenes/GameComponents.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr::test {

struct GameStack {
    Vec2 screen{1080.0f, 1920.0f};
    std::uint64_t seed = 7;
    AdsAvailability video = AdsAvailability::None;
    float videoSeconds = LocalRewardedVideo::DefaultClipSeconds;
};

class ShippedGameFixture : public ::testing::Test {
protected:
    explicit ShippedGameFixture(GameStack stack = {})
        : game(stack.screen), random(stack.seed), video(game.engine(), stack.video, stack.videoSeconds) {
        RegisterGameComponents(game.engine());
        trace.trace().SetClock([this] { return game.time(); });
    }
    ~ShippedGameFixture() override { trace.trace().SetClock(nullptr); }

    headless::TestGame game;
    FileAssetCatalogue files{RR_ASSETS_DIR};
    OverlayAssetCatalogue assets{files};
    MemoryPreferenceStore preferences;
    SeededRandomSource random;
    RecordingAnalytics analytics;
    LocalRewardedVideo video;
    ScopedServices services{{.preferences = &preferences,
                             .assets = &assets,
                             .random = &random,
                             .analytics = &analytics,
                             .rewardedVideo = &video}};
    TraceFile trace;
};

}  // namespace rr::test
