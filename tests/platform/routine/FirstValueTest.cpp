#include "platform/routine/FirstValue.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "platform/rx/BehaviorSubject.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "support/HostSceneFixture.hpp"

namespace rr {
namespace {

using headless::TestGame;

using StreamFixture = HostSceneFixture;

Routine TapOrTimeout(Button& button, std::vector<double>& when, const Engine& engine) {
    co_await FirstValue(Merge(Timer(1.4f), button.OnClickAsObservable()));
    when.push_back(engine.time());
}

TEST_F(StreamFixture, FirstValueOfATimerOrATapWhicheverComesFirst) {
    Button& button = scene().CreateWidget("b", canvas).AddComponent<Button>();
    std::vector<double> when;

    double start = game.time();
    (void)host->StartRoutine(TapOrTimeout(button, when, game.engine()));
    game.Advance(2.0f);
    ASSERT_EQ(when.size(), 1u);
    EXPECT_GE(when[0] + 1e-6, start + 1.4);
    // The wait ends on the first frame at or after 1.4 s, so it is less than one frame late.
    EXPECT_LT(when[0], start + 1.4 + 1.0 / 60.0);

    start = game.time();
    (void)host->StartRoutine(TapOrTimeout(button, when, game.engine()));
    game.Advance(0.5f);
    game.TapButton(button);  // resumes inside the input step of that frame
    ASSERT_EQ(when.size(), 2u);
    EXPECT_NEAR(when[1], game.time(), 1e-9);
    // Runs well past the 0.9 s the timer had left, so a second resume would add a third entry.
    game.Advance(2.0f);
    EXPECT_EQ(when.size(), 2u);  // the timer no longer counts
}

// The source is held by value because callers pass a temporary; the two references must outlive
// the routine.
Routine ReadFirst(Observable<int> source, std::optional<int>& out, bool& done) {
    out = co_await FirstValue(source);
    done = true;
}

TEST_F(StreamFixture, FirstValueTakesACurrentValueAtOnceAndStopsListeningWhenStopped) {
    BehaviorSubject<int> hp(30);
    std::optional<int> got;
    bool done = false;
    (void)host->StartRoutine(ReadFirst(hp.AsObservable(), got, done));
    EXPECT_TRUE(done);
    EXPECT_EQ(got, 30);

    Subject<int> later;
    done = false;
    RoutineHandle h = host->StartRoutine(ReadFirst(later.AsObservable(), got, done));
    EXPECT_TRUE(later.HasObservers());
    h.Stop();
    EXPECT_FALSE(later.HasObservers());
    later.OnNext(5);
    EXPECT_FALSE(done);

    (void)host->StartRoutine(ReadFirst(later.AsObservable(), got, done));
    later.OnCompleted();
    EXPECT_TRUE(done);
    // The first read left 30 here, so being empty shows that completion stored an empty result.
    EXPECT_FALSE(got.has_value());
}

TEST_F(StreamFixture, SubscriptionsAddedToAnObjectEndWithIt) {
    Subject<int> values;
    int seen = 0;
    GameObject& o = scene().CreateObject("o");
    AddTo(values.AsObservable().Subscribe([&](const int& v) { seen += v; }), o);
    values.OnNext(1);
    scene().Destroy(o);
    game.Step();
    values.OnNext(10);
    EXPECT_EQ(seen, 1);
}

TEST_F(StreamFixture, DelayedValuesOfAnUnloadedSceneAreNeverDelivered) {
    Subject<int> values;  // lives outside the scene
    int delivered = 0;
    AddTo(values.AsObservable().Delay(0.5f).Subscribe([&](const int&) { ++delivered; }), *host);
    values.OnNext(1);
    game.Advance(0.6f);
    EXPECT_EQ(delivered, 1);
    // Still waiting out its 0.5 s when the scene is replaced, so the count must stay at 1.
    values.OnNext(2);
    game.AddScene("next", [](Scene&) {});
    game.engine().LoadScene("next");
    game.Advance(1.0f);
    EXPECT_EQ(delivered, 1);
    // The host went with its scene and ended the subscription, although the subject itself lives
    // on.
    EXPECT_FALSE(values.HasObservers());
}

}  // namespace
}  // namespace rr
