#include "platform/animation/ObjectTweens.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "platform/routine/FirstValue.hpp"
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

using ObjectTweensFixture = HostSceneFixture;

TEST_F(ObjectTweensFixture, ObjectTweensReachTheirEndAndFollowTheEaseAtTheMidpoint) {
    GameObject& o = scene().CreateObject("o");
    auto& sprite = o.AddComponent<SpriteRenderer>();
    auto& camera = o.AddComponent<Camera>();
    auto& group = scene().CreateWidget("g", canvas).AddComponent<WidgetGroup>();
    auto& slider = scene().CreateWidget("bar", canvas).AddComponent<Slider>();
    slider.SetValue(1.0f);
    std::vector<float> changes;
    (void)slider.onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    std::vector<float> streamed;
    auto subscription =
        slider.OnValueChangedAsObservable().Subscribe([&](float v) { streamed.push_back(v); });
    GameObject& child = scene().CreateObject("child", &o);
    child.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});

    TweenPosition(o.transform(), {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    TweenLocalPosition(child.transform(), {3.0f, 2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    TweenColor(sprite, {1, 1, 1, 0}, 1.0f);
    TweenOrthographicSize(camera, 9.0f, 1.0f).SetEase(Ease::InQuad);
    TweenAlpha(group, 0.0f, 1.0f);
    TweenValue(slider, 0.0f, 1.0f);
    game.Advance(0.5f);
    EXPECT_NEAR(o.transform().position().x, 5.0f, 1e-4);
    EXPECT_NEAR(sprite.color.a, 1.0f - EaseEvaluate(Ease::OutQuad, 0.5f), 1e-4);  // default ease
    EXPECT_NEAR(camera.orthographicSize, 5.0f + 4.0f * 0.25f, 1e-4);
    EXPECT_NEAR(group.alpha, 0.25f, 1e-4);
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-4);  // local, while the parent moves
    EXPECT_NEAR(child.transform().position().x, 7.0f, 1e-4);
    game.Advance(0.5f);
    EXPECT_FLOAT_EQ(o.transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(child.transform().localPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 9.0f);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    EXPECT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(changes.back(), 0.0f);
    EXPECT_EQ(streamed, changes);  // the stream sees each change the listeners saw

    // A new range clamps the value into it, and the clamp is a change like any other.
    slider.SetMinValue(0.5f);
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);
    EXPECT_FLOAT_EQ(streamed.back(), 0.5f);
    subscription.Dispose();
}

TEST_F(ObjectTweensFixture, ATweenOfADestroyedTargetStopsQuietly) {
    GameObject& o = scene().CreateObject("o");
    bool completed = false;
    bool ended = false;
    Tween t = TweenPosition(o.transform(), {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] {
        completed = true;
    });
    t.OnEnd([&](bool) { ended = true; });
    game.Advance(0.5f);
    scene().Destroy(o);
    game.Advance(1.0f);  // with ASan, a setter call here would touch freed memory
    EXPECT_FALSE(completed);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(ObjectTweensFixture, TypedTextAndWidgetMovesWorkOnLabels) {
    GameObject& label = scene().CreateWidget("label", canvas);
    Text& text = label.AddComponent<Text>();
    TypeText(text, "<color=#FF0000>はい</color>", 0.2f);
    game.Advance(0.1f);
    EXPECT_EQ(text.text, "<color=#FF0000>は</color>");
    game.Advance(0.1f);
    EXPECT_EQ(text.text, "<color=#FF0000>はい</color>");

    // A widget moved by a world-position tween ends where it started from, one screen up.
    const Vec3 rest = label.transform().position();
    const float h = scene().screenSize().y;
    label.transform().SetPosition({rest.x, rest.y + h, rest.z});
    TweenPosition(label.transform(), rest, 0.5f);
    game.Advance(0.5f);
    EXPECT_NEAR(label.transform().position().y, rest.y, 1e-3);
}

TEST_F(ObjectTweensFixture, JumpAndPunchLandWhereTheyShould) {
    GameObject& o = scene().CreateObject("o");
    o.transform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    JumpPosition(o.transform(), {4.0f, 1.0f, 0.0f}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    game.Advance(0.5f);
    EXPECT_GT(o.transform().position().y, 2.5f);  // in the air, about 2 up
    game.Advance(0.5f);
    EXPECT_FLOAT_EQ(o.transform().position().x, 4.0f);
    EXPECT_FLOAT_EQ(o.transform().position().y, 1.0f);

    PunchPosition(o.transform(), {0.0f, 0.5f, 0.0f}, 1.0f);
    game.Advance(0.1f);
    EXPECT_NE(o.transform().position().y, 1.0f);
    game.Advance(1.0f);
    EXPECT_FLOAT_EQ(o.transform().position().y, 1.0f);
}

}  // namespace
}  // namespace rr
