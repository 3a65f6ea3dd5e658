#include "battle/HpColoredIndicator.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/animation/ObjectTweens.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

namespace rr {
namespace {

using Type = HpColoredIndicator::ColorType;

// The band depends on the ratio: 0.5 and above is green, 0.25 up to 0.5 is yellow, and anything
// lower is red. For example, 24 of 100 is 0.24 and so red, though the raw value is far above 0.5.
TEST(HpColoredIndicatorTest, BandsIncludeTheirLowerBound) {
    struct Row {
        float value;
        float max;
        Type type;
    };
    const Row rows[] = {
        {1.0f, 1.0f, Type::Green},    {0.5f, 1.0f, Type::Green},  {0.49f, 1.0f, Type::Yello},
        {0.25f, 1.0f, Type::Yello},   {0.24f, 1.0f, Type::Red},   {0.0f, 1.0f, Type::Red},
        {50.0f, 100.0f, Type::Green}, {24.0f, 100.0f, Type::Red},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(HpColoredIndicator::ConvertToColorType(r.value, r.max), r.type)
            << r.value << " of " << r.max;
    }
}

// Compares exactly, with no tolerance, so it matches only if the indicator copies its band colour
// to the image unchanged rather than blending.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(HpColoredIndicatorTest, FollowsTheSliderThroughYellowToRed) {
    headless::TestGame game;
    Slider* slider = nullptr;
    Image* fill = nullptr;
    HpColoredIndicator* indicator = nullptr;
    game.Start("bar", [&](Scene& scene) {
        GameObject& o = scene.CreateWidget("Bar");
        slider = &o.AddComponent<Slider>();
        fill = &o.AddComponent<Image>();
        indicator = &o.AddComponent<HpColoredIndicator>();
        indicator->slider = slider;
        indicator->targetImage = fill;
    });
    slider->SetValue(1.0f);
    // A colour set by hand beforehand shows that Initialize paints the bar for its current value
    // and does not wait for the slider to change.
    fill->color = Color{0.0f, 0.0f, 1.0f, 1.0f};
    indicator->Initialize();
    EXPECT_TRUE(Same(fill->color, indicator->greenColor));
    // Initialising again (as the enemy panel does per enemy) leaves the rule unchanged.
    indicator->Initialize();

    // The value falls as 1 - 0.9t, passing 0.5 at about 0.56 s and 0.25 at about 0.83 s, and ends
    // at 0.1, well inside the red band.
    TweenValue(*slider, 0.1f, 1.0f).SetEase(Ease::Linear);
    std::vector<Type> seen;
    for (int frame = 0; frame < 70; ++frame) {
        game.Step();
        // Any colour that is neither green nor yellow counts as red here, which is why the final
        // colour is compared with `redColor` separately after the loop.
        const Type now = Same(fill->color, indicator->greenColor)    ? Type::Green
                         : Same(fill->color, indicator->yellowColor) ? Type::Yello
                                                                     : Type::Red;
        // Only changes are recorded, so a flicker back to an earlier band would appear as an extra
        // entry and fail the comparison.
        if (seen.empty() || seen.back() != now)
            seen.push_back(now);
    }
    EXPECT_EQ(seen, (std::vector<Type>{Type::Green, Type::Yello, Type::Red}));
    EXPECT_TRUE(Same(fill->color, indicator->redColor));
}

}  // namespace
}  // namespace rr
