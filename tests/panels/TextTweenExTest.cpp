#include "panels/TextTweenEx.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/ui/Text.hpp"

namespace rr {
namespace {

using headless::TestGame;

struct CounterFixture : ::testing::Test {
    TestGame game;
    Text* label = nullptr;

    void SetUp() override {
        game.Start("counter", [this](Scene& s) {
            GameObject& canvas = s.CreateWidget("Canvas");
            canvas.AddComponent<Canvas>();
            label = &s.CreateWidget("Count", &canvas).AddComponent<Text>();
            // A number that no test counts from, so a count that wrongly started from the label's
            // present text would stand out.
            label->text = "999";
        });
    }

    // The label's text after each frame for `seconds`.
    std::vector<std::string> Watch(float seconds) {
        std::vector<std::string> shown;
        // The small margin absorbs rounding in the summed frame times, which could otherwise add
        // one frame too many.
        const double end = game.time() + seconds - 1e-6;
        while (game.time() < end) {
            game.Step();
            // Entry i is the text after i + 1 frames; at 60 frames a second, entry 29 is the text
            // at half a second.
            shown.push_back(label->text);
        }
        return shown;
    }
};

TEST_F(CounterFixture, CountsIntsInWholeNumbersFromTheInitialValue) {
    std::vector<int> values;
    TextTweenEx::DOTextInt(
        *label, 3, 13,
        [&values](int v) {
            values.push_back(v);
            return std::to_string(v) + " pt";
        },
        1.0f)
        .SetEase(Ease::Linear);
    const std::vector<std::string> shown = Watch(1.1f);
    ASSERT_FALSE(values.empty());
    EXPECT_GE(values.front(), 3);  // not the label's 999
    // Equal neighbours are allowed: ten steps spread over 60 frames repeat each number several
    // times.
    for (std::size_t i = 1; i < values.size(); ++i)
        EXPECT_LE(values[i - 1], values[i]);
    EXPECT_EQ(values.back(), 13);
    EXPECT_EQ(shown.back(), "13 pt");
    // Halfway through a linear count of 10 the label shows 3 + 5.
    EXPECT_EQ(shown[29], "8 pt");
}

TEST_F(CounterFixture, UsesTheDefaultEaseAndCountsDown) {
    TextTweenEx::DOTextInt(
        *label, 100, 0, [](int v) { return std::to_string(v); }, 1.0f);
    game.Advance(0.5f);
    // OutQuad covers 75 of the 100 at the midpoint; the distance is truncated.
    EXPECT_EQ(label->text,
              std::to_string(100 - static_cast<int>(100.0f * EaseEvaluate(Ease::OutQuad, 0.5f))));
    game.Advance(0.45f);
    // At 0.95 s OutQuad has covered 99.75 of the 100. Truncated to 99, that leaves 1, so the zero
    // appears only when the tween is complete.
    EXPECT_EQ(label->text, "1");  // a count down shows 1 until the very end
    game.Advance(0.06f);
    EXPECT_EQ(label->text, "0");
}

TEST_F(CounterFixture, AZeroCountShowsTheFormattedZeroThroughout) {
    TextTweenEx::DOTextInt(
        *label, 0, 0, [](int v) { return "Lv." + std::to_string(v); }, 0.5f);
    // Watches past the end of the 0.5 s count, so the final write is checked along with the
    // running ones.
    for (const std::string& s : Watch(0.6f))
        EXPECT_EQ(s, "Lv.0");
}

TEST_F(CounterFixture, CountsLongsBeyondThirtyTwoBits) {
    // Both ends lie above 2^32. A float has a spacing of 512 at this size, so a value computed
    // wholly in float could not hit the 120 steps between them.
    const std::int64_t from = 5'000'000'000;
    const std::int64_t to = 5'000'000'120;
    std::vector<std::int64_t> values;
    TextTweenEx::DOTextLong(
        *label, from, to,
        [&values](std::int64_t v) {
            values.push_back(v);
            return std::to_string(v);
        },
        0.5f);
    Watch(0.6f);
    ASSERT_FALSE(values.empty());
    for (std::int64_t v : values) {
        EXPECT_GE(v, from);
        EXPECT_LE(v, to);
    }
    EXPECT_EQ(label->text, "5000000120");
}

TEST_F(CounterFixture, CountsFloatsSmoothly) {
    std::vector<float> values;
    TextTweenEx::DOTextFloat(
        *label, 0.0f, 1.0f,
        [&values](float v) {
            values.push_back(v);
            return std::to_string(v);
        },
        0.5f)
        .SetEase(Ease::Linear);
    Watch(0.6f);
    ASSERT_GT(values.size(), 10u);
    // The fifteenth value belongs to 0.25 s, half of the count. One frame moves the value by about
    // 0.033, so the tolerance also catches a count that is a frame off.
    EXPECT_NEAR(values[14], 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

TEST_F(CounterFixture, StopsQuietlyWhenTheLabelGoes) {
    int calls = 0;
    bool completed = false;
    TextTweenEx::DOTextInt(
        *label, 0, 50,
        [&calls](int v) {
            ++calls;
            return std::to_string(v);
        },
        1.0f)
        .OnComplete([&] { completed = true; });
    game.Advance(0.2f);
    game.scene().Destroy(label->gameObject());
    // One frame lets the destruction take effect before the calls are counted.
    game.Step();
    const int callsAtDestroy = calls;
    game.Advance(1.0f);
    EXPECT_EQ(calls, callsAtDestroy);
    // Losing the label ends the tween without completing it, so code waiting for completion is not
    // told that the count finished.
    EXPECT_FALSE(completed);
}

TEST_F(CounterFixture, RejectsAnEmptyFormatter) {
    // The missing formatter is refused in the call itself, before any frame could try to use it.
    EXPECT_THROW(TextTweenEx::DOTextInt(*label, 0, 1, nullptr, 1.0f), std::invalid_argument);
}

}  // namespace
}  // namespace rr
