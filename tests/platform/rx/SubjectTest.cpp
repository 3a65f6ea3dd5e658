/*
 * Pins down the contract of Subject and BehaviorSubject: OnNext runs the callbacks synchronously,
 * in subscription order, before it returns. The tests subscribe through AsObservable, push values
 * and compare what the callbacks logged, so both order and count are checked. They also cover
 * changes made in the middle of a delivery, such as subscribing, disposing, nesting OnNext or
 * destroying the subject. BehaviorSubject differs in that it holds a current value and hands it to
 * a new subscriber inside Subscribe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/BehaviorSubject.hpp"
#include "platform/rx/Subject.hpp"

namespace rr {
namespace {

TEST(Subject, DeliversLaterValuesInSubscriptionOrderInsideOnNext) {
    Subject<int> subject;
    std::vector<std::string> log;
    subject.OnNext(1);  // nobody listens yet
    Disposable a =
        subject.AsObservable().Subscribe([&](int v) { log.push_back("a" + std::to_string(v)); });
    // The returned handle is dropped, yet "b3" is still expected below: a subscription lasts until
    // Dispose is called, not until its handle goes away.
    subject.AsObservable().Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"})) << "delivered before OnNext returns";
    a.Dispose();
    // A second Dispose on the same handle must do nothing; in particular it must not take b out.
    a.Dispose();
    subject.OnNext(3);
    EXPECT_EQ(log.back(), "b3");
    EXPECT_EQ(log.size(), 3u);
}

TEST(Subject, SubscribersAddedDuringDeliveryWaitForTheNextValue) {
    Subject<int> subject;
    std::vector<std::string> log;
    std::vector<Disposable> late;
    subject.AsObservable().Subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        // Adds one subscriber only, during value 1. That value must not reach it, so "late1" is
        // absent and "late2" comes after "first2".
        if (late.empty()) {
            late.push_back(subject.AsObservable().Subscribe(
                [&](int w) { log.push_back("late" + std::to_string(w)); }));
        }
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(Subject, DisposeFromInsideACallbackStopsDeliveryAtOnce) {
    Subject<int> subject;
    std::vector<std::string> log;
    // Both handles are declared before the lambda because it captures them by reference; second is
    // filled in before the first OnNext.
    Disposable second;
    Disposable self;
    self = subject.AsObservable().Subscribe([&](int v) {
        log.push_back("self" + std::to_string(v));
        self.Dispose();          // itself
        second.Dispose();        // a later subscriber of the same value
        // For value 1, "self1" is logged, both handles are disposed, and the nested 11 reaches
        // only the third subscriber. The outer delivery then goes on to "third1", which is why
        // "third11" comes first.
        subject.OnNext(v + 10);  // nested delivery reaches neither
    });
    second = subject.AsObservable().Subscribe(
        [&](int v) { log.push_back("second" + std::to_string(v)); });
    subject.AsObservable().Subscribe([&](int v) { log.push_back("third" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(log, (std::vector<std::string>{"self1", "third11", "third1", "third2"}));
    EXPECT_TRUE(self.IsDisposed());
}

TEST(Subject, CompletionReachesCurrentAndLaterSubscribersOnce) {
    Subject<int> subject;
    int completions = 0;
    int values = 0;
    subject.AsObservable().Subscribe([&](int) { ++values; }, [&] { ++completions; });
    subject.OnCompleted();
    subject.OnCompleted();
    subject.OnNext(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(values, 0);
    // Subscribing after completion reports completion inside Subscribe, taking the count from 1 to
    // 2, and leaves no observer registered.
    Disposable late =
        subject.AsObservable().Subscribe([&](int) { ++values; }, [&] { ++completions; });
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(subject.HasObservers());
}

TEST(Subject, ObservableOfAGoneSubjectIsSilentAndHandlesStaySafe) {
    Observable<int> observable;
    Disposable handle;
    int values = 0;
    {
        Subject<int> subject;
        observable = subject.AsObservable();
        handle = observable.Subscribe([&](int) { ++values; });
        EXPECT_TRUE(subject.HasObservers());
    }
    handle.Dispose();
    // The observable outlives its subject, so subscribing through it must be accepted and stay
    // silent.
    Disposable after = observable.Subscribe([&](int) { ++values; });
    EXPECT_EQ(values, 0);

    // A subscriber may destroy the subject while it delivers.
    auto owned = std::make_unique<Subject<int>>();
    std::vector<int> seen;
    owned->AsObservable().Subscribe([&](int v) {
        seen.push_back(v);
        owned.reset();
    });
    // The first callback has already destroyed the subject when this one is due. The delivery
    // under way must still finish, giving 4 and then 4 * 10 = 40.
    owned->AsObservable().Subscribe([&](int v) { seen.push_back(v * 10); });
    owned->OnNext(4);
    EXPECT_EQ(seen, (std::vector<int>{4, 40}));
}

TEST(BehaviorSubject, GivesItsValueAtOnceAndEmitsEqualValuesAgain) {
    BehaviorSubject<int> hp(10);
    std::vector<int> a;
    std::vector<int> b;
    hp.AsObservable().Subscribe([&](int v) { a.push_back(v); });
    EXPECT_EQ(a, std::vector<int>{10}) << "inside Subscribe";
    hp.OnNext(7);
    hp.OnNext(7);
    EXPECT_EQ(hp.Value(), 7);
    // Joins after the two 7s, so b starts with a single 7, the current value, and not with the
    // history.
    hp.AsObservable().Subscribe([&](int v) { b.push_back(v); });
    hp.OnNext(0);
    EXPECT_EQ(a, (std::vector<int>{10, 7, 7, 0}));
    EXPECT_EQ(b, (std::vector<int>{7, 0}));
    // The value is set before anyone hears of it.
    int seenValue = -1;
    hp.AsObservable().Subscribe([&](int) { seenValue = hp.Value(); });
    hp.OnNext(3);
    EXPECT_EQ(seenValue, 3);
}

}  // namespace
}  // namespace rr
