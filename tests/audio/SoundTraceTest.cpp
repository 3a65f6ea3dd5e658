#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "SoundFixture.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

class SoundTraceTest : public test::SoundFixture {};

// Every music and effect call is traced once, as asked for, whatever the sound switches say.
TEST_F(SoundTraceTest, MusicAndEffectCallsAreTracedOnceEachWithTheSwitchesOff) {
    store.SetString("KEY_BGM", "False");
    store.SetString("KEY_SE", "False");
    test::TraceFile trace;
    StartScene();
    bgm->PlayMain();
    bgm->PlayBattle();  // a change of track fades the last one itself: no "fade" line
    bgm->FadeOutCurrent();
    se->PlayDecision();
    se->PlayCancel();
    EXPECT_EQ(trace.Events("music"),
              (std::vector<Json>{Json{{"name", "Main"}}, Json{{"name", "Battle"}},
                                 Json{{"fade", "out"}}}));
    EXPECT_EQ(trace.Events("effect"),
              (std::vector<Json>{Json{{"name", "Decision"}}, Json{{"name", "Cancel"}}}));
}

}  // namespace
}  // namespace rr
