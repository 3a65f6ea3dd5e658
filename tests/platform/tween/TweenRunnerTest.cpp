/*
 * Checks the engine that steps tweens: timing, start and end values, ways of ending, and changes
 * made from inside callbacks. A test creates tweens on a runner with a getter and a setter, then
 * calls Update with a fixed frame time. The getter supplies the start value once the delay is
 * over; after that each Update writes through the setter. Ending a tween runs its OnEnd listeners
 * with a flag for completion, and OnComplete only if it ran to its end or was killed with
 * completion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenRunner.hpp"

namespace rr {
namespace {

// A sixtieth has no exact binary form, so sums of frames miss round times slightly; the expected
// frame numbers below hold only if the runner tolerates that.
constexpr float kFrame = 1.0f / 60.0f;

// A runner stepped frame by frame, with a float that tweens move and a log of what happened.
struct Clock {
    TweenRunner runner;
    float value = 0.0f;
    int frame = 0;
    std::vector<float> written;

    // The callbacks hold a pointer to this object, so it must stay in place while its tweens run.
    // The getter reads the current value, which lets a test move it before the tween starts.
    Tween To(float end, float duration) {
        return TweenTo<float>(
            runner, [this] { return value; },
            [this](float v) {
                value = v;
                written.push_back(v);
            },
            end, duration);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runner.Update(kFrame);
            // Counted after the update, so a callback running inside an update sees the number of
            // finished ones and has to add 1 for its own.
            ++frame;
        }
    }
};

TEST(TweenRunner, CompletesInTheFirstFrameAtOrAfterDelayPlusDuration) {
    struct Case {
        float delay;
        float duration;
        int frames;  // Update at which the completion runs
    };
    // A time between two frames completes in the later one: 0.51 s is 30.6 frames, so the 31st. A
    // zero duration still waits for the first Update.
    const Case cases[] = {
        {0.0f, 0.5f, 30}, {0.0f, 0.45f, 27},     {0.1f, 0.1f, 12},  {0.05f, 0.05f, 6},
        {0.0f, 0.0f, 1},  {0.0f, 1.0f / 120, 1}, {0.0f, 0.51f, 31}, {1.5f, 1.0f, 150},
    };
    for (const Case& c : cases) {
        Clock clock;
        int completedAt = -1;
        clock.To(10.0f, c.duration).SetDelay(c.delay).OnComplete([&] {
            completedAt = clock.frame + 1;
            // The end value has to be written before the completion callback runs.
            EXPECT_EQ(clock.value, 10.0f);
        });
        // Three more steps show that the value stays at the end and the completion frame does not
        // change.
        clock.Step(c.frames + 3);
        EXPECT_EQ(completedAt, c.frames) << c.delay << " + " << c.duration;
        EXPECT_EQ(clock.value, 10.0f);
    }
}

TEST(TweenRunner, MidpointFollowsTheEaseAndStartIsReadAfterTheDelay) {
    Clock clock;
    clock.To(100.0f, 1.0f).SetEase(Ease::InQuad).SetDelay(0.5f);
    // 29 frames are about 0.483 s, just short of the delay.
    clock.Step(29);
    EXPECT_TRUE(clock.written.empty()) << "nothing is written during the delay";
    clock.value = 20.0f;  // moved by something else before the tween starts
    clock.Step(31);       // t = 1.0: 0.5 s into the tween
    // The start is 20, not the 0 that stood when the tween was made, so 80 remain and InQuad
    // covers a quarter of them: 20 + 20 = 40.
    EXPECT_NEAR(clock.value, 20.0f + 80.0f * 0.25f, 1e-3f);

    Clock byDefault;
    byDefault.To(1.0f, 1.0f);
    byDefault.Step(30);
    EXPECT_NEAR(byDefault.value, 0.75f, 1e-4f) << "OutQuad is the default";
}

TEST(TweenRunner, IntegersMoveInWholeStepsTowardTheEnd) {
    TweenRunner runner;
    int up = 0;
    std::int64_t down = 100;
    std::vector<int> ups;
    TweenTo<int>(
        runner, [&] { return up; },
        [&](int v) {
            up = v;
            ups.push_back(v);
        },
        100, 1.0f)
        .SetEase(Ease::Linear);
    TweenTo<std::int64_t>(
        runner, [&] { return down; }, [&](std::int64_t v) { down = v; }, std::int64_t{0}, 1.0f)
        .SetEase(Ease::Linear);
    for (int i = 0; i < 59; ++i)
        runner.Update(kFrame);
    EXPECT_EQ(up, 98);   // 59/60 of 100 = 98.3
    EXPECT_EQ(down, 2);  // 100 - 98.3 = 1.7, the distance is truncated
    runner.Update(kFrame);
    EXPECT_EQ(up, 100);
    EXPECT_EQ(down, 0);
    // Whole-number steps may repeat a value but must not go backwards.
    for (std::size_t i = 1; i < ups.size(); ++i)
        EXPECT_LE(ups[i - 1], ups[i]);

    // Large totals keep their low digits.
    std::int64_t exp = 8'000'000'000'000'000'001;
    // Near 8e18 neighbouring doubles lie 1024 apart, so interpolating the totals themselves in
    // floating point would lose the last digits. Half the distance of 10 added to the start gives
    // ...006.
    TweenTo<std::int64_t>(
        runner, [&] { return exp; }, [&](std::int64_t v) { exp = v; },
        std::int64_t{8'000'000'000'000'000'011}, 1.0f)
        .SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i)
        runner.Update(kFrame);
    EXPECT_EQ(exp, 8'000'000'000'000'000'006);
}

TEST(TweenRunner, KillStopsWithoutCompletingUnlessAsked) {
    Clock clock;
    int completions = 0;
    std::vector<bool> ends;
    Tween plain = clock.To(10.0f, 1.0f).OnComplete([&] { ++completions; });
    plain.OnEnd([&](bool c) { ends.push_back(c); });
    clock.Step(30);
    const float stoppedAt = clock.value;
    plain.Kill();
    // The second Kill must do nothing: the list of ends below holds a single false.
    plain.Kill();
    clock.Step(60);
    EXPECT_EQ(clock.value, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(plain.IsActive());
    EXPECT_FALSE(plain.IsCompleted());
    EXPECT_EQ(ends, std::vector<bool>{false});

    Tween jump = clock.To(-5.0f, 1.0f).SetDelay(1.0f).OnComplete([&] { ++completions; });
    jump.Kill(true);  // before it even started: reads the start, jumps to the end
    EXPECT_EQ(clock.value, -5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(jump.IsCompleted());
    // A completing kill on a finished tween must not run the completion again.
    jump.Kill(true);
    EXPECT_EQ(completions, 1);
    // Checked with no Update after the kill, so an ended tween must stop counting at once.
    EXPECT_EQ(clock.runner.Active(), 0u);
}

TEST(TweenRunner, OnEndRunsExactlyOnceForEveryWayOfEnding) {
    struct Way {
        const char* name;
        // A plain function pointer cannot carry captures, so the clock and the tween are passed
        // in.
        void (*end)(Clock&, Tween&);
        bool completed;
    };
    const Way ways[] = {
        {"completes", [](Clock& c, Tween&) { c.Step(40); }, true},
        {"killed", [](Clock&, Tween& t) { t.Kill(); }, false},
        {"killed completing", [](Clock&, Tween& t) { t.Kill(true); }, true},
        {"runner cleared", [](Clock& c, Tween&) { c.runner.Clear(); }, false},
    };
    for (const Way& way : ways) {
        Clock clock;
        std::vector<bool> heard;
        Tween t = clock.To(1.0f, 0.5f);
        t.OnEnd([&](bool c) { heard.push_back(c); });
        // Three of 30 frames: the tween has started but is far from its end.
        clock.Step(3);
        way.end(clock, t);
        clock.Step(40);
        // After the end, neither further updates nor a completing kill may notify again or change
        // the outcome.
        t.Kill(true);
        EXPECT_EQ(heard, std::vector<bool>{way.completed}) << way.name;
        // A listener added after the end hears the outcome at once.
        bool late = !way.completed;
        // The flag starts at the wrong value, so it matches only if the listener is really called.
        t.OnEnd([&](bool c) { late = c; });
        EXPECT_EQ(late, way.completed) << way.name;
    }
    // The runner going away ends its tweens too; the handle stays safe.
    Tween orphan;
    bool ended = false;
    {
        TweenRunner runner;
        orphan = TweenTo<float>(
            runner, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
        // Turns true only if the listener hears an end that did not complete.
        orphan.OnEnd([&](bool c) { ended = !c; });
    }
    EXPECT_TRUE(ended);
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    orphan.SetEase(Ease::Linear).SetDelay(1.0f);
    // A null handle does nothing and reports an end that did not complete.
    Tween none;
    // Starts as true, so only a call with false can clear it.
    bool noneCompleted = true;
    none.OnEnd([&](bool c) { noneCompleted = c; });
    none.Kill(true);
    EXPECT_FALSE(noneCompleted);
    EXPECT_FALSE(none.IsActive());
}

TEST(TweenRunner, ExpiredLinkStopsQuietly) {
    Clock clock;
    auto owner = std::make_shared<int>(0);
    int completions = 0;
    bool endCompleted = true;
    // The link must not keep the owner alive: the test holds the only shared pointer, and
    // resetting it has to expire the link.
    Tween t = clock.To(10.0f, 1.0f).Link(owner).OnComplete([&] { ++completions; });
    t.OnEnd([&](bool c) { endCompleted = c; });
    clock.Step(10);
    const std::size_t writes = clock.written.size();
    owner.reset();
    // The next Update has to notice the expiry and end the tween before it writes anything.
    clock.Step(1);
    EXPECT_EQ(clock.written.size(), writes) << "no setter call after the owner is gone";
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(endCompleted);
    // The tween has already ended, so even a completing kill may neither write the end value nor
    // run the completion.
    t.Kill(true);
    clock.Step(100);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(clock.written.size(), writes);
}

TEST(TweenRunner, TweensStartedInsideAnUpdateBeginNextUpdateAndChainsDoNotDrift) {
    // 0.35 s is 21 frames exactly; 0.3 s plus 0.05 s are not whole frames apart, so each link
    // of the chain overshoots its end a little and the next one must start from the nominal end.
    Clock clock;
    int links = 0;
    int lastAt = 0;
    // The function passes copies of itself to OnComplete, and each copy refers back to this
    // variable, which must therefore outlive the stepping.
    std::function<void()> next = [&] {
        // The tween started outside is the first link, so the tenth completion closes a chain of
        // ten tweens: 10 x 21 = 210 frames.
        if (++links == 10) {
            lastAt = clock.frame + 1;
            return;
        }
        clock.To(static_cast<float>(links), 0.35f).OnComplete(next);
    };
    clock.To(0.0f, 0.35f).OnComplete(next);
    clock.Step(300);
    EXPECT_EQ(lastAt, 210);  // 10 x 0.35 s

    Clock uneven;
    links = 0;
    std::function<void()> step = [&] {
        if (++links == 12) {
            lastAt = uneven.frame + 1;
            return;
        }
        // 0.125 s is 7.5 frames. Rounded up singly, 12 links would take 96 frames; carrying each
        // overshoot into the next link gives 90.
        uneven.To(0.0f, 0.125f).OnComplete(step);
    };
    uneven.To(0.0f, 0.125f).OnComplete(step);
    uneven.Step(300);
    EXPECT_EQ(lastAt, 90);  // 12 x 0.125 s = 1.5 s, not 12 x 8 frames

    // A tween started by a setter during an Update waits for the next Update.
    Clock inner;
    Tween second;
    inner.To(1.0f, 1.0f).SetEase(Ease::Linear);
    float other = 0.0f;
    TweenTo<float>(
        inner.runner, [] { return 0.0f; },
        [&](float) {
            // The empty handle serves as a run-once flag, since this setter is called in each
            // Update.
            if (!second) {
                second =
                    TweenTo<float>(
                        inner.runner, [] { return 0.0f; }, [&](float v) { other = v; }, 1.0f, 0.5f)
                        .SetEase(Ease::Linear);
            }
        },
        1.0f, 1.0f);
    inner.Step(1);
    // The new tween exists and is active, but the Update that created it has not advanced it.
    EXPECT_EQ(other, 0.0f);
    EXPECT_TRUE(second.IsActive());
    inner.Step(15);
    // 15 frames are 0.25 s, half of the 0.5 s. Counting the creating Update as well would give
    // about 0.533.
    EXPECT_NEAR(other, 0.5f, 1e-4f);
}

TEST(TweenRunner, CallbacksMayKillOrClearWhileTheRunnerUpdates) {
    Clock clock;
    float b = 0.0f;
    // Created before the tween that clears the runner, while third comes after it, so the clearing
    // hits tweens on both sides of the one being updated.
    Tween second = TweenTo<float>(
        clock.runner, [] { return 0.0f; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    Tween first = TweenTo<float>(
        clock.runner, [] { return 0.0f; }, [](float) {}, 1.0f, 0.1f);
    first.OnComplete([&] { clock.runner.Clear(); });
    Tween third = clock.To(1.0f, 1.0f);
    // The clearing tween lasts 0.1 s, so its completion runs within the sixth Update.
    clock.Step(6);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(clock.runner.Active(), 0u);
    const float bAt = b;
    clock.Step(10);
    // No setter may run after the clearing, so b keeps the value it had then.
    EXPECT_EQ(b, bAt);

    // A setter that kills its own tween.
    Tween self;
    int calls = 0;
    self = TweenTo<float>(
        clock.runner, [] { return 0.0f; },
        [&](float) {
            ++calls;
            self.Kill();
            // Drops the test's only handle while the setter is still running, so the runner has to
            // keep the tween's state alive until the call returns.
            self = Tween();
        },
        1.0f, 1.0f);
    clock.Step(5);
    // Five updates but one call: the kill takes effect at once, even from within the tween's own
    // setter.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clock.runner.Active(), 0u);
}

TEST(TweenRunner, JumpHopsAndLandsPunchShakesAndReturns) {
    TweenRunner runner;
    Vec3 at{1.0f, 0.0f, 0.0f};
    float highest = 0.0f;
    int landings = 0;
    float previousY = 0.0f;
    Jump(
        runner, [&] { return at; },
        [&](Vec3 v) {
            // Counts a landing when the height drops from above the threshold to below it, so
            // resting on the ground is not counted again.
            if (v.y < 1e-3f && previousY > 1e-3f)
                ++landings;
            previousY = v.y;
            highest = std::max(highest, v.y);
            at = v;
        },
        Vec3{3.0f, 0.0f, 0.0f}, 0.3f, 2, 1.0f)
        .SetEase(Ease::Linear);
    for (int i = 0; i < 15; ++i)
        runner.Update(kFrame);
    // After 15 frames a quarter of the way is done: x is 1 + 2 x 0.25 = 1.5. Two hops share the
    // second, so this is also the middle of the first.
    EXPECT_NEAR(at.x, 1.5f, 1e-4f);
    EXPECT_NEAR(at.y, 0.3f, 1e-4f) << "top of the first hop at a quarter";
    for (int i = 0; i < 45; ++i)
        runner.Update(kFrame);
    EXPECT_EQ(at.x, 3.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_NEAR(highest, 0.3f, 1e-3f);
    EXPECT_EQ(landings, 2) << "between the two hops and at the end";

    Vec3 pos{5.0f, 5.0f, 0.0f};
    float most = 0.0f;
    float least = 0.0f;
    Punch(
        runner, [&] { return pos; },
        [&](Vec3 v) {
            pos = v;
            most = std::max(most, v.x - 5.0f);
            least = std::min(least, v.x - 5.0f);
        },
        Vec3{0.5f, 0.0f, 0.0f}, 1.0f, 10, 1.0f)
        .SetEase(Ease::Linear);
    // Three frames are 0.05 s, a twentieth of the duration, where the first swing stands at the
    // full 0.5.
    for (int i = 0; i < 3; ++i)
        runner.Update(kFrame);
    EXPECT_NEAR(pos.x, 5.5f, 1e-3f) << "first swing towards the punch, peak at 1/20";
    for (int i = 0; i < 57; ++i)
        runner.Update(kFrame);
    // Exact equality: the last write must be the start itself, with no remainder of the swing.
    EXPECT_EQ(pos.x, 5.0f);
    EXPECT_EQ(pos.y, 5.0f);
    EXPECT_GT(most, 0.49f);
    EXPECT_LT(least, -0.4f) << "with elasticity 1 it swings past the start";

    // Starting from the origin makes v.x the offset itself; the minimum is reset too, as the
    // elastic punch left it below zero.
    pos = Vec3{};
    least = 0.0f;
    Punch(
        runner, [&] { return pos; },
        [&](Vec3 v) {
            pos = v;
            least = std::min(least, v.x);
        },
        Vec3{0.5f, 0.0f, 0.0f}, 0.5f, 6, 0.0f);
    // 40 frames outlast the 30 that the punch takes.
    for (int i = 0; i < 40; ++i)
        runner.Update(kFrame);
    EXPECT_EQ(least, 0.0f) << "without elasticity it never passes the start";
    EXPECT_EQ(pos.x, 0.0f);
}

}  // namespace
}  // namespace rr
