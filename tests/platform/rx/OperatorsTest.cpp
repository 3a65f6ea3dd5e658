#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/rx/BehaviorSubject.hpp"
#include "platform/rx/StreamScheduler.hpp"
#include "platform/rx/Subject.hpp"

namespace rr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scheduler made current for the test, stepped frame by frame.
struct FrameClock {
    StreamScheduler scheduler;
    int frame = 0;
    FrameClock() { StreamScheduler::SetCurrent(&scheduler); }
    ~FrameClock() { StreamScheduler::SetCurrent(nullptr); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.Update(kFrame);
        }
    }
};

// Records values and the completion of one subscription.
template <class T>
struct Recorder {
    std::vector<T> values;
    int completions = 0;
    Disposable Listen(const Observable<T>& o) {
        return o.Subscribe([this](const T& v) { values.push_back(v); }, [this] { ++completions; });
    }
};

TEST(Operators, FilterMapSkipPairAndDistinct) {
    Subject<int> s;
    Recorder<int> where;
    Recorder<std::string> select;
    Recorder<int> skip;
    Recorder<std::pair<int, int>> pairs;
    Recorder<int> distinct;
    const Observable<int> o = s.AsObservable();
    where.Listen(o.Where([](int v) { return v <= 0; }));
    select.Listen(o.Select([](int v) { return std::to_string(v * 2); }));
    skip.Listen(o.Skip(2));
    pairs.Listen(o.Pairwise());
    distinct.Listen(o.DistinctUntilChanged());
    for (int v : {3, 0, 0, -1, 5})
        s.OnNext(v);
    s.OnCompleted();
    EXPECT_EQ(where.values, (std::vector<int>{0, 0, -1}));
    EXPECT_EQ(select.values, (std::vector<std::string>{"6", "0", "0", "-2", "10"}));
    EXPECT_EQ(skip.values, (std::vector<int>{0, -1, 5}));
    EXPECT_EQ(pairs.values, (std::vector<std::pair<int, int>>{{3, 0}, {0, 0}, {0, -1}, {-1, 5}}));
    EXPECT_EQ(distinct.values, (std::vector<int>{3, 0, -1, 5}));
    for (int c : {where.completions, select.completions, skip.completions, pairs.completions,
                  distinct.completions}) {
        EXPECT_EQ(c, 1);
    }
}

TEST(Operators, FirstTakesOneValueThenLetsGoOfTheSource) {
    BehaviorSubject<int> hp(5);
    Recorder<int> first;
    first.Listen(hp.AsObservable().Where([](int v) { return v == 0; }).First());
    EXPECT_TRUE(hp.HasObservers());
    hp.OnNext(3);
    hp.OnNext(0);
    EXPECT_EQ(first.values, std::vector<int>{0});
    EXPECT_EQ(first.completions, 1);
    EXPECT_FALSE(hp.HasObservers()) << "the subscription ends with the first value";
    hp.OnNext(0);
    EXPECT_EQ(first.values.size(), 1u);

    // Satisfied by the current value inside Subscribe.
    Recorder<int> now;
    now.Listen(hp.AsObservable().First());
    EXPECT_EQ(now.values, std::vector<int>{0});
    EXPECT_FALSE(hp.HasObservers());

    // A value sent from inside the first one's callback does not pass too.
    Subject<int> s;
    std::vector<int> seen;
    s.AsObservable().First().Subscribe([&](int v) {
        seen.push_back(v);
        s.OnNext(v + 1);
    });
    s.OnNext(1);
    EXPECT_EQ(seen, std::vector<int>{1});
}

TEST(Operators, DisposingAChainEndsEverySubscriptionUpstream) {
    BehaviorSubject<float> ratio(0.0f);
    Subject<int> other;
    Disposable chain = ratio.AsObservable()
                           .SkipUntil(other.AsObservable())
                           .Where([](float r) { return r > 0.5f; })
                           .Select([](float r) { return r * 2; })
                           .Subscribe([](float) {});
    EXPECT_TRUE(ratio.HasObservers());
    EXPECT_TRUE(other.HasObservers());
    chain.Dispose();
    EXPECT_FALSE(ratio.HasObservers());
    EXPECT_FALSE(other.HasObservers());

    // A group disposes what it holds and whatever is added later.
    CompositeDisposable group;
    ratio.AsObservable().Subscribe([](float) {}).AddTo(group);
    other.AsObservable().Subscribe([](int) {}).AddTo(group);
    EXPECT_EQ(group.Count(), 2u);
    group.Clear();
    EXPECT_FALSE(ratio.HasObservers());
    ratio.AsObservable().Subscribe([](float) {}).AddTo(group);
    group.Dispose();
    EXPECT_FALSE(ratio.HasObservers());
    Disposable late = ratio.AsObservable().Subscribe([](float) {});
    group.Add(late);
    EXPECT_TRUE(late.IsDisposed());
    EXPECT_FALSE(ratio.HasObservers());
    {
        CompositeDisposable scoped;
        ratio.AsObservable().Subscribe([](float) {}).AddTo(scoped);
    }
    EXPECT_FALSE(ratio.HasObservers()) << "a group disposes its members when it dies";
}

TEST(Operators, SkipUntilOpensOnTheOthersFirstValue) {
    Subject<int> source;
    Subject<std::string> trigger;
    Recorder<int> r;
    r.Listen(source.AsObservable().SkipUntil(trigger.AsObservable()));
    source.OnNext(1);
    trigger.OnNext("go");
    EXPECT_FALSE(trigger.HasObservers()) << "the trigger is let go once it fired";
    source.OnNext(2);
    trigger.OnNext("again");
    source.OnNext(3);
    EXPECT_EQ(r.values, (std::vector<int>{2, 3}));
}

TEST(Operators, MergeInterleavesAndCompletesWhenAllHave) {
    Subject<int> a;
    Subject<int> b;
    Subject<int> c;
    Recorder<int> r;
    r.Listen(Merge(a.AsObservable(), b.AsObservable(), c.AsObservable()));
    a.OnNext(1);
    b.OnNext(2);
    c.OnNext(3);
    a.OnNext(4);
    a.OnCompleted();
    b.OnCompleted();
    b.OnNext(5);
    EXPECT_EQ(r.completions, 0);
    c.OnCompleted();
    EXPECT_EQ(r.values, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(r.completions, 1);
}

TEST(Operators, RepeatResubscribesAndStopsOnASourceThatNeverWaits) {
    Subject<int> s;
    Recorder<int> r;
    Disposable d = r.Listen(s.AsObservable().First().Repeat());
    s.OnNext(1);
    s.OnNext(2);
    s.OnNext(3);
    EXPECT_EQ(r.values, (std::vector<int>{1, 2, 3}));
    d.Dispose();
    s.OnNext(4);
    EXPECT_EQ(r.values.size(), 3u);
    EXPECT_FALSE(s.HasObservers());

    // First of a behaviour subject completes while being subscribed: repeating it would spin
    // for ever inside Subscribe, so the stream gives the value once and completes.
    BehaviorSubject<int> full(1);
    Recorder<int> spin;
    spin.Listen(full.AsObservable().First().Repeat());
    EXPECT_EQ(spin.values, std::vector<int>{1});
    EXPECT_EQ(spin.completions, 1);
}

// The battle's strike trigger: the enemy strikes once each time its timer fills, and only
// after the timer has been reset to 0 again.
TEST(Operators, StrikeTriggerFiresOncePerFillAndRearmsOnlyAtZero) {
    BehaviorSubject<float> ratio(0.0f);
    int strikes = 0;
    std::vector<float> strikeRatios;
    const Observable<float> r = ratio.AsObservable();
    Disposable trigger = r.SkipUntil(r.Where([](float v) { return v == 0.0f; }))
                             .Where([](float v) { return v >= 1.0f; })
                             .First()
                             .Repeat()
                             .Subscribe([&](float v) {
                                 ++strikes;
                                 strikeRatios.push_back(v);
                             });
    struct Step {
        float ratio;
        int strikesAfter;
    };
    const Step steps[] = {
        {0.25f, 0}, {0.5f, 0}, {1.0f, 1},  // the first fill strikes
        {1.0f, 1},  {1.0f, 1},             // a full timer held: no more strikes
        {0.5f, 1},  {1.0f, 1},             // not back at 0: still disarmed
        {0.0f, 1},  {0.0f, 1},             // reset re-arms
        {0.7f, 1},  {1.0f, 2},             // the next fill strikes once
        {1.0f, 2},  {0.0f, 2}, {1.0f, 3},
    };
    for (const Step& step : steps) {
        ratio.OnNext(step.ratio);
        EXPECT_EQ(strikes, step.strikesAfter) << "after ratio " << step.ratio;
    }
    EXPECT_EQ(strikeRatios, (std::vector<float>{1.0f, 1.0f, 1.0f}));

    // Bound to a timer that is already full: no strike until it has been 0.
    BehaviorSubject<float> full(1.0f);
    int fullStrikes = 0;
    const Observable<float> f = full.AsObservable();
    CompositeDisposable enemy;
    f.SkipUntil(f.Where([](float v) { return v == 0.0f; }))
        .Where([](float v) { return v >= 1.0f; })
        .First()
        .Repeat()
        .Subscribe([&](float) { ++fullStrikes; })
        .AddTo(enemy);
    full.OnNext(1.0f);
    EXPECT_EQ(fullStrikes, 0);
    full.OnNext(0.0f);
    full.OnNext(1.0f);
    EXPECT_EQ(fullStrikes, 1);
    // Disposed with the enemy's group: nothing more, and nothing left listening.
    enemy.Clear();
    EXPECT_FALSE(full.HasObservers());
    full.OnNext(0.0f);
    full.OnNext(1.0f);
    EXPECT_EQ(fullStrikes, 1);
}

TEST(Operators, DelayDeliversOnTheFrameClockAndKeepsOrder) {
    FrameClock clock;
    Subject<int> s;
    std::vector<std::pair<int, int>> got;  // value, frame
    int completedAt = -1;
    Disposable d = s.AsObservable().Delay(0.5f).Subscribe(
        [&](int v) {
            got.push_back({v, clock.frame});
        },
        [&] { completedAt = clock.frame; });
    s.OnNext(1);
    clock.Step(10);
    s.OnNext(2);
    s.OnNext(3);
    s.OnCompleted();
    clock.Step(60);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{1, 30}, {2, 40}, {3, 40}}));
    EXPECT_EQ(completedAt, 40) << "the completion is delayed too";
    EXPECT_EQ(clock.scheduler.Pending(), 0u);

    // Disposed while values wait: none arrives.
    Subject<int> t;
    std::vector<int> late;
    Disposable waiting = t.AsObservable().Delay(0.2f).Subscribe([&](int v) { late.push_back(v); });
    t.OnNext(1);
    clock.Step(5);
    waiting.Dispose();
    clock.Step(30);
    EXPECT_TRUE(late.empty());
    EXPECT_FALSE(t.HasObservers());
}

TEST(Operators, TimerEmitsOnceThenCompletesAndChainsDoNotDrift) {
    FrameClock clock;
    std::vector<int> fired;
    int completions = 0;
    Timer(1.4f).Subscribe([&](Unit) { fired.push_back(clock.frame); }, [&] { ++completions; });
    clock.Step(100);
    EXPECT_EQ(fired, std::vector<int>{84});
    EXPECT_EQ(completions, 1);

    // "1.4 s or a tap, whichever comes first".
    Subject<Unit> clicks;
    std::vector<int> first;
    Merge(Timer(1.4f), clicks.AsObservable()).First().Subscribe([&](Unit) {
        first.push_back(clock.frame);
    });
    clock.Step(30);
    clicks.OnNext(Unit{});
    clock.Step(100);
    EXPECT_EQ(first, std::vector<int>{130});
    EXPECT_EQ(clock.scheduler.Pending(), 0u);

    // A timer restarted from its own completion: 0.125 s is 7.5 frames, and ten of them end
    // at exactly 1.25 s (frame 75 from the start), not ten times eight frames later.
    const int start = clock.frame;
    int ticks = 0;
    int lastTick = 0;
    Timer(0.125f).Repeat().Subscribe([&](Unit) {
        if (++ticks == 10)
            lastTick = clock.frame - start;
    });
    clock.Step(100);
    EXPECT_EQ(lastTick, 75);
}

TEST(Operators, DelayedOperatorsNeedACurrentSchedulerAndSurviveItsEnd) {
    Subject<int> s;
    EXPECT_THROW(s.AsObservable().Delay(1.0f).Subscribe([](int) {}), std::logic_error);
    EXPECT_THROW(Timer(1.0f).Subscribe([](Unit) {}), std::logic_error);

    std::vector<int> got;
    {
        FrameClock clock;
        s.AsObservable().Delay(0.1f).Subscribe([&](int v) { got.push_back(v); });
        s.OnNext(1);
        clock.scheduler.Clear();  // the scene goes: what waits is dropped
        clock.Step(20);
        s.OnNext(2);
        clock.Step(20);
    }
    EXPECT_EQ(StreamScheduler::Current(), nullptr);
    s.OnNext(3);  // the scheduler is gone: scheduling into it does nothing
    EXPECT_EQ(got, std::vector<int>{2});
}

}  // namespace
}  // namespace rr
