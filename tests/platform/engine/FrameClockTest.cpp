#include "platform/engine/FrameClock.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/routine/RoutineHandle.hpp"
#include "platform/rx/Operators.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

using headless::TestGame;

class Host : public Component {};

// The frame steps the game is run at. The test keeps its own arithmetic in units of 1/7200 s,
// in which every step below is whole, so it knows the frame the rule names without asking the
// engine's clock.
constexpr std::int64_t kUnitsPerSecond = 7200;

struct Steps {
    const char* name;
    std::vector<std::int64_t> units;  // cycled through, one per frame
};

const Steps kSteps[] = {
    {"1/60 s", {120}},
    {"1/50 s", {144}},
    // A window's frames: 1/60, 1/30, 1/144, 1/50, 1/120, 1/240 and a 0.1 s hitch.
    {"uneven", {120, 240, 50, 144, 60, 30, 720, 120, 50}},
};

float Seconds(std::int64_t units) {
    return static_cast<float>(static_cast<double>(units) / kUnitsPerSecond);
}

// What is timed; each records the frame in which it ended (the frame count when it ended).
enum class Kind {
    Wait,            // co_await Wait(d)
    Tween,           // co_await a tween of d, resuming inside the tween step
    AwaitedHandle,   // co_await handle of a routine that ends with a tween of d
    NestedRoutine,   // co_await Routine() that ends with a Wait of d
    StreamTimer,     // Timer(d) delivers
    StreamDelay,     // a value through Delay(d) arrives
};

const char* Name(Kind k) {
    switch (k) {
        case Kind::Wait: return "Wait";
        case Kind::Tween: return "waited tween";
        case Kind::AwaitedHandle: return "routine awaiting a routine's handle";
        case Kind::NestedRoutine: return "routine awaiting a nested routine";
        case Kind::StreamTimer: return "Timer";
        case Kind::StreamDelay: return "Delay";
    }
    return "?";
}

struct Probe {
    TestGame* game = nullptr;
    Host* host = nullptr;
    std::uint64_t ended = 0;
    std::vector<Disposable> keep;
    Subject<int> values;
    float tweened = 0.0f;

    std::uint64_t Frame() const { return game->engine().frameCount(); }
    Tween TweenFor(float seconds) {
        return TweenTo<float>(
            game->scene().tweens(), [this] { return tweened; },
            [this](float v) { tweened = v; }, 1.0f, seconds);
    }
};

Routine EndWithTween(Probe& p, float seconds) {
    co_await p.TweenFor(seconds);
}

Routine EndWithWait(float seconds) {
    co_await Wait(seconds);
}

// Waits `lead` first (when above 0), then starts the timed thing of `kind`, so what it starts
// counts from the lead's deadline rather than from the frame the lead resumed on.
Routine TimeOne(Probe& p, Kind kind, float lead, float seconds) {
    if (lead > 0.0f)
        co_await Wait(lead);
    switch (kind) {
        case Kind::Wait:
            co_await Wait(seconds);
            p.ended = p.Frame();
            break;
        case Kind::Tween:
            co_await p.TweenFor(seconds);
            p.ended = p.Frame();
            break;
        case Kind::AwaitedHandle: {
            RoutineHandle inner = p.host->StartRoutine(EndWithTween(p, seconds));
            co_await inner;
            p.ended = p.Frame();
            break;
        }
        case Kind::NestedRoutine:
            co_await EndWithWait(seconds);
            p.ended = p.Frame();
            break;
        case Kind::StreamTimer:
            p.keep.push_back(Timer(seconds).Subscribe([&p](const Unit&) { p.ended = p.Frame(); }));
            break;
        case Kind::StreamDelay:
            p.keep.push_back(p.values.AsObservable().Delay(seconds).Subscribe(
                [&p](const int&) { p.ended = p.Frame(); }));
            p.values.OnNext(1);
            break;
    }
}

// The rule: started at the time of frame `from` plus `lead` (the lead's own end being the first
// frame at or after it), a thing of `length` ends in the first later frame whose time is at or
// after its start.
std::uint64_t FrameTheRuleNames(const Steps& steps, std::uint64_t from, std::int64_t fromTime,
                                std::int64_t lead, std::int64_t length) {
    std::int64_t t = fromTime;
    std::uint64_t frame = from;
    const std::int64_t due = fromTime + lead + length;
    do {
        t += steps.units[frame % steps.units.size()];
        ++frame;
    } while (t < due);
    return frame;
}

TEST(FrameClockRule, WaitsTweensRoutinesAndTimersOfOneLengthEndOnTheFrameTheRuleNames) {
    const Kind kinds[] = {Kind::Wait,          Kind::Tween,       Kind::AwaitedHandle,
                          Kind::NestedRoutine, Kind::StreamTimer, Kind::StreamDelay};
    const std::int64_t lengths[] = {3600, 7200, 10800};  // 0.5 s, 1.0 s, 1.5 s
    const std::int64_t leads[] = {0, 2100};               // none, or after a wait of 0.2917 s
    for (const Steps& steps : kSteps) {
        for (const std::int64_t lead : leads) {
            for (const std::int64_t length : lengths) {
                std::vector<std::uint64_t> endedAt;
                for (const Kind kind : kinds) {
                    SCOPED_TRACE(std::string(steps.name) + ", " + Name(kind) + " of " +
                                 std::to_string(Seconds(length)) + " s after a lead of " +
                                 std::to_string(Seconds(lead)) + " s");
                    TestGame game({1080.0f, 1920.0f}, Seconds(steps.units[0]));
                    Probe p;
                    p.game = &game;
                    game.Start("rule", [&](Scene& s) {
                        p.host = &s.CreateObject("host").AddComponent<Host>();
                    });
                    // Some frames in, so the start is not at time 0.
                    std::int64_t t = 0;
                    auto step = [&] {
                        const std::int64_t units =
                            steps.units[game.engine().frameCount() % steps.units.size()];
                        game.backend().SetNextFrameDt(Seconds(units));
                        game.Step();
                        t += units;
                    };
                    // The first frame was run by Start at the fixed step.
                    t = steps.units[0];
                    while (game.engine().frameCount() < 7)
                        step();
                    const std::uint64_t from = game.engine().frameCount();
                    (void)p.host->StartRoutine(TimeOne(p, kind, Seconds(lead), Seconds(length)));
                    const std::uint64_t expected =
                        FrameTheRuleNames(steps, from, t, lead, length);
                    while (game.engine().frameCount() < expected + 5 && p.ended == 0)
                        step();
                    EXPECT_EQ(p.ended, expected);
                    endedAt.push_back(p.ended);
                }
                for (std::size_t k = 1; k < endedAt.size(); ++k)
                    EXPECT_EQ(endedAt[k], endedAt[0]) << Name(kinds[k]) << " against a Wait";
            }
        }
    }
}

Routine WaitEach(const std::vector<float>& waits, std::vector<std::uint64_t>& frames,
                 const Engine& engine) {
    for (float seconds : waits) {
        co_await Wait(seconds);
        frames.push_back(engine.frameCount());
    }
}

// A long frame is not split: the first wait due in it resumes in it, each wait after counts from
// the previous deadline and takes at least a frame, so the routine catches up frame by frame
// and is back on its schedule once the deadlines are ahead of the clock again.
TEST(FrameClockRule, AfterALongFrameASequenceCatchesUpInsteadOfSlipping) {
    TestGame game;
    Host* host = nullptr;
    game.Start("long", [&](Scene& s) { host = &s.CreateObject("host").AddComponent<Host>(); });
    std::vector<std::uint64_t> frames;
    const std::vector<float> waits(8, 0.1f);
    const std::uint64_t from = game.engine().frameCount();
    (void)host->StartRoutine(WaitEach(waits, frames, game.engine()));
    // In units of 1/7200 s: two frames of 1/60 s, one of 0.45 s, then 1/60 s again.
    std::vector<std::int64_t> times;  // of frames from + 1, from + 2, ...
    std::int64_t t = 0;
    for (int k = 1; k <= 40; ++k) {
        const std::int64_t units = k == 3 ? 3240 : 120;
        game.backend().SetNextFrameDt(Seconds(units));
        game.Step();
        t += units;
        times.push_back(t);
    }
    // Wait k ends on the first frame at or after k/10 s, and at least a frame after wait k - 1.
    std::vector<std::uint64_t> want;
    std::size_t frame = 0;  // index into times: frame from + 1 + frame
    for (std::size_t k = 1; k <= waits.size(); ++k) {
        const std::int64_t due = static_cast<std::int64_t>(k) * 720;
        if (!want.empty())
            ++frame;
        while (times[frame] < due)
            ++frame;
        want.push_back(from + 1 + frame);
    }
    EXPECT_EQ(frames, want);
    // Concretely: the first four in the long frame and the three after it, then on time.
    ASSERT_EQ(frames.size(), 8u);
    EXPECT_EQ(frames[0], from + 3);
    EXPECT_EQ(frames[3], from + 6);
    EXPECT_EQ(times[frames[7] - from - 1], 8 * 720) << "the last one ends right at 0.8 s";
}

TEST(FrameClock, SecondsRoundToTheNearestTickAndBack) {
    struct Case {
        double seconds;
        Ticks ticks;
    };
    const Case cases[] = {
        {0.0, 0},
        {-1.0, 0},
        {1.0 / 60.0, 600},
        {1.0 / 50.0, 720},
        {1.0 / 144.0, 250},
        {static_cast<double>(0.1f), 3600},             // a float a hair above 0.1
        {static_cast<double>(20 * 0.075f), 54000},     // a product of floats
        {static_cast<double>(37 * 0.075f), 99900},
        {static_cast<double>(60.0f * 1.3f), 2808000},  // a minute and more
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrameClock::ToTicks(c.seconds), c.ticks) << c.seconds;
        if (c.ticks > 0) {
            EXPECT_NEAR(FrameClock::ToSeconds(c.ticks), c.seconds, 1e-6) << c.seconds;
        }
    }
}

}  // namespace
}  // namespace rr
