#include "platform/routine/Routine.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/animation/ObjectTweens.hpp"
#include "support/TestGame.hpp"
#include "platform/routine/RoutineRunner.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {
namespace {

using headless::TestGame;

// A bare component to own routines.
class Host : public Component {};

struct RoutineFixture : ::testing::Test {
    TestGame game;
    Host* host = nullptr;
    GameObject* object = nullptr;

    void SetUp() override {
        game.Start("test", [this](Scene& s) {
            object = &s.CreateObject("host");
            host = &object->AddComponent<Host>();
        });
    }
    // Frames run since the routine was started.
    std::uint64_t frame() const { return game.engine().frameCount(); }
};

Routine WaitOnce(float seconds, std::uint64_t& resumedFrame, const Engine& engine) {
    co_await Wait(seconds);
    resumedFrame = engine.frameCount();
}

TEST_F(RoutineFixture, WaitResumesOnFirstFrameAtOrAfterItsDeadline) {
    struct Case {
        float seconds;
        std::uint64_t framesLater;
    };
    // At 60 frames a second: Wait(0) still yields a frame; 1.5 s is exactly 90 frames.
    const Case cases[] = {{0.0f, 1},  {1.0f / 60.0f, 1}, {0.02f, 2},    {0.5f, 30},
                          {1.5f, 90}, {1.51f, 91},       {2.999f, 180}, {3.0f, 180}};
    for (const Case& c : cases) {
        std::uint64_t resumed = 0;
        const std::uint64_t started = frame();
        (void)host->StartRoutine(WaitOnce(c.seconds, resumed, game.engine()));
        game.Step(200);
        EXPECT_EQ(resumed - started, c.framesLater) << "Wait(" << c.seconds << ")";
    }
}

Routine WaitEach(const std::vector<float>& waits, std::vector<double>& times,
                 const Engine& engine) {
    for (float seconds : waits) {
        co_await Wait(seconds);
        times.push_back(engine.time());
    }
}

TEST_F(RoutineFixture, ConsecutiveWaitsDoNotAddUpTheirOvershoot) {
    // None of these is a whole number of 1/60 s frames, so each wait ends part-way through a
    // frame and resumes up to a frame late; each is at least a frame, the least a wait yields.
    // Counted from the frame it resumed on, the next wait would carry that lateness on, and a few
    // waits in the resumes would be more than a frame behind the sum of the waits.
    const std::vector<float> waits = {0.07f,  0.125f, 0.03f, 0.205f, 0.02f, 0.05f,
                                      0.099f, 0.07f,  0.07f, 0.07f,  0.33f, 0.045f};
    std::vector<double> times;
    const double start = game.time();
    (void)host->StartRoutine(WaitEach(waits, times, game.engine()));
    game.Advance(3.0f);
    ASSERT_EQ(times.size(), waits.size());
    double deadline = start;
    for (std::size_t i = 0; i < waits.size(); ++i) {
        deadline += static_cast<double>(waits[i]);
        EXPECT_GE(times[i] + 1e-6, deadline) << i;
        EXPECT_LT(times[i], deadline + 1.0 / 60.0) << i;
    }
}

Routine Log(std::vector<std::string>& log, const Engine& engine) {
    log.push_back("start " + std::to_string(engine.frameCount()));
    co_await NextFrame();
    log.push_back("next " + std::to_string(engine.frameCount()));
    co_await EndOfFrame();
    log.push_back("end " + std::to_string(engine.frameCount()));
    co_await EndOfFrame();
    log.push_back("end " + std::to_string(engine.frameCount()));
}

TEST_F(RoutineFixture, NextFrameAndEndOfFrameResumeOnTheirFrames) {
    std::vector<std::string> log;
    const std::uint64_t f = frame();
    (void)host->StartRoutine(Log(log, game.engine()));
    game.Step(3);
    const std::vector<std::string> expected = {
        "start " + std::to_string(f), "next " + std::to_string(f + 1),
        "end " + std::to_string(f + 1), "end " + std::to_string(f + 2)};
    EXPECT_EQ(log, expected);
}

Routine Child(std::vector<int>& log, int id) {
    log.push_back(id);
    co_await Wait(0.1f);
    log.push_back(id + 100);
}

Routine Parent(std::vector<int>& log) {
    co_await Child(log, 1);
    co_await Child(log, 2);
    log.push_back(999);
}

TEST_F(RoutineFixture, NestedRoutinesRunInSequence) {
    std::vector<int> log;
    RoutineHandle h = host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_TRUE(h.IsRunning());
    game.Advance(0.5f);
    EXPECT_EQ(log, (std::vector<int>{1, 101, 2, 102, 999}));
    EXPECT_TRUE(h.IsDone());
}

Routine WaitFor(RoutineHandle h, bool& done) {
    co_await h;
    done = true;
}

Routine Until(const bool& flag, bool& done) {
    co_await WaitUntil([&flag] { return flag; });
    done = true;
}

TEST_F(RoutineFixture, HandleAndPredicateWaits) {
    std::vector<int> log;
    bool afterHandle = false;
    RoutineHandle child = host->StartRoutine(Child(log, 5));
    (void)host->StartRoutine(WaitFor(child, afterHandle));
    game.Step(3);
    EXPECT_FALSE(afterHandle);
    game.Advance(0.1f);
    EXPECT_TRUE(afterHandle);

    // A handle of a routine that already ended (and an empty one) does not wait.
    bool immediate = false;
    (void)host->StartRoutine(WaitFor(child, immediate));
    EXPECT_TRUE(immediate);
    bool empty = false;
    (void)host->StartRoutine(WaitFor(RoutineHandle{}, empty));
    EXPECT_TRUE(empty);

    bool flag = false;
    bool afterPredicate = false;
    (void)host->StartRoutine(Until(flag, afterPredicate));
    game.Step(5);
    EXPECT_FALSE(afterPredicate);
    flag = true;
    game.Step();
    EXPECT_TRUE(afterPredicate);
}

struct Probe {
    int* destroyed;
    ~Probe() { ++*destroyed; }
};

Routine LongWait(bool& resumed, int& destroyedLocals) {
    Probe probe{&destroyedLocals};
    co_await Wait(1.0f);
    resumed = true;
}

TEST_F(RoutineFixture, RoutineNeverResumesAfterItsOwnerIsDestroyed) {
    bool resumed = false;
    int destroyed = 0;
    RoutineHandle h = host->StartRoutine(LongWait(resumed, destroyed));
    game.Advance(0.5f);
    game.scene().Destroy(*object);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(destroyed, 1);  // its frame, with its locals, is gone at once
    game.Advance(1.0f);
    EXPECT_FALSE(resumed);
}

Routine StopsItself(Component& self, int& after) {
    self.StopAllRoutines();
    ++after;  // runs on until its next wait
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineFixture, StoppingTheRunningRoutineTakesEffectAtItsNextWait) {
    int after = 0;
    RoutineHandle h = host->StartRoutine(StopsItself(*host, after));
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(h.IsDone());
    game.Step(2);
    EXPECT_EQ(after, 1);
}

Routine Nest(int depth, int& leaves) {
    if (depth == 0) {
        co_await NextFrame();
        ++leaves;
        co_return;
    }
    co_await Nest(depth - 1, leaves);
}

TEST_F(RoutineFixture, DeepChainsDoNotGrowTheStack) {
    // 100,000 frames deep would overflow the stack if each await or return nested a call.
    int leaves = 0;
    RoutineHandle h = host->StartRoutine(Nest(100000, leaves));
    EXPECT_TRUE(h.IsRunning());
    game.Step();
    EXPECT_EQ(leaves, 1);
    EXPECT_TRUE(h.IsDone());

    // Destroyed mid-wait, the chain is torn down from the inside out, without recursion.
    int unused = 0;
    RoutineHandle stopped = host->StartRoutine(Nest(100000, unused));
    stopped.Stop();
    EXPECT_TRUE(stopped.IsDone());
    game.Step();
    EXPECT_EQ(unused, 0);
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("Invalid situation.");
}

Routine Catches(std::string& caught) {
    try {
        co_await Throws();
    } catch (const std::runtime_error& e) {
        caught = e.what();
    }
}

TEST_F(RoutineFixture, ErrorsReachTheAwaitingRoutineOrTheFrameStep) {
    std::string caught;
    (void)host->StartRoutine(Catches(caught));
    game.Step();
    EXPECT_EQ(caught, "Invalid situation.");

    (void)host->StartRoutine(Throws());
    EXPECT_THROW(game.Step(), std::runtime_error);
    game.Step();  // the failed routine is gone; the loop goes on
    EXPECT_EQ(game.scene().routines().Running(), 0u);
}

Routine MoveThenWait(Transform& t, std::vector<double>& times, const Engine& engine) {
    co_await TweenPosition(t, {10.0f, 0.0f, 0.0f}, 0.1f);
    times.push_back(engine.time());
    co_await Wait(0.1f);
    times.push_back(engine.time());
}

TEST_F(RoutineFixture, AwaitingATweenResumesWhenItEndsAndKeepsTheSchedule) {
    std::vector<double> times;
    const double start = game.time();
    (void)host->StartRoutine(MoveThenWait(object->transform(), times, game.engine()));
    game.Advance(0.5f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_FLOAT_EQ(object->transform().position().x, 10.0f);
    // The tween ends in the step that reaches 0.1 s; the wait counts from its nominal end.
    EXPECT_NEAR(times[0], start + 0.1, 1e-6);
    EXPECT_GE(times[1] + 1e-6, start + 0.2);
    EXPECT_LT(times[1], start + 0.2 + 1.0 / 60.0);
}

Routine AwaitKilled(Tween t, bool& resumed) {
    co_await t;
    resumed = true;
}

TEST_F(RoutineFixture, AwaitingAKilledTweenOrANullOneContinues) {
    bool resumed = false;
    Tween t = TweenPosition(object->transform(), {5.0f, 0.0f, 0.0f}, 10.0f);
    (void)host->StartRoutine(AwaitKilled(t, resumed));
    game.Step(2);
    EXPECT_FALSE(resumed);
    t.Kill();
    EXPECT_TRUE(resumed);
    bool nullResumed = false;
    (void)host->StartRoutine(AwaitKilled(Tween{}, nullResumed));
    EXPECT_TRUE(nullResumed);
}

}  // namespace
}  // namespace rr
