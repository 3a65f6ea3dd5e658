#pragma once

// A subject with a current value: each new subscriber gets it at once, inside Subscribe, and
// every value set is delivered, also one equal to the previous.

#include <memory>

#include "platform/rx/Observable.hpp"
#include "platform/rx/SubjectCore.hpp"

namespace rr {

template <class T>
class BehaviorSubject {
public:
    explicit BehaviorSubject(T initial)
        : core_(std::make_shared<SubjectCore<T>>(std::move(initial))),
          observable_(ObservableOf(core_)) {}
    BehaviorSubject(const BehaviorSubject&) = delete;
    BehaviorSubject& operator=(const BehaviorSubject&) = delete;

    const T& Value() const { return *core_->Value(); }
    // Sets the value, then delivers it to every current subscriber before returning.
    void OnNext(const T& value) { core_->Next(value); }
    void OnCompleted() { core_->Complete(); }
    bool HasObservers() const { return core_->HasObservers(); }
    Observable<T> AsObservable() const { return observable_; }

private:
    std::shared_ptr<SubjectCore<T>> core_;
    Observable<T> observable_;
};

}  // namespace rr
