#include "platform/ads/VideoForComponent.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/GameServices.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

// A video that answers when the test says, however late.
class LateVideo final : public RewardedVideo {
public:
    bool IsInitialized() const override { return true; }
    bool IsReady() const override { return true; }
    void Show(std::function<void(ShowResult)> onResult) override { pending = std::move(onResult); }
    void Answer(ShowResult result) {
        auto callback = std::move(pending);
        pending = nullptr;
        callback(result);
    }
    std::function<void(ShowResult)> pending;
};

class Viewer : public Component {};

TEST(VideoForComponentTest, TheResultReachesOnlyALivingOwner) {
    LateVideo video;
    ScopedServices services{{.rewardedVideo = &video}};
    headless::TestGame game;
    Viewer* viewer = nullptr;
    game.Start("ads", [&](Scene& s) { viewer = &s.CreateObject("viewer").AddComponent<Viewer>(); });

    struct Case {
        const char* what;
        bool destroyFirst;
        std::vector<ShowResult> heard;
    };
    const Case cases[] = {
        {"answered while the owner lives", false, {ShowResult::Skipped}},
        {"answered after the owner is gone", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ShowResult> heard;
        if (viewer == nullptr)
            viewer = &game.scene().CreateObject("viewer").AddComponent<Viewer>();
        ShowVideoFor(*viewer, [&heard](ShowResult r) { heard.push_back(r); });
        ASSERT_TRUE(video.pending);
        if (c.destroyFirst) {
            game.scene().Destroy(viewer->gameObject());
            game.Step();
            viewer = nullptr;
        }
        video.Answer(ShowResult::Skipped);
        EXPECT_EQ(heard, c.heard);
    }
}

}  // namespace
}  // namespace rr
