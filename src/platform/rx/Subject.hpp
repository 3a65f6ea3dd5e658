#pragma once

// A stream that its owner feeds by hand. Subscribers see only the values sent after they
// subscribed. Keep the subject private and hand out AsObservable().

#include <memory>

#include "platform/rx/Observable.hpp"
#include "platform/rx/SubjectCore.hpp"

namespace rr {

template <class T>
class Subject {
public:
    Subject() : core_(std::make_shared<SubjectCore<T>>()), observable_(ObservableOf(core_)) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    // Delivers `value` to every current subscriber before returning.
    void OnNext(const T& value) { core_->Next(value); }
    // Ends the stream: subscribers hear the completion, later ones hear it at once.
    void OnCompleted() { core_->Complete(); }
    bool HasObservers() const { return core_->HasObservers(); }
    // The read-only side. It delivers nothing once the subject is gone.
    Observable<T> AsObservable() const { return observable_; }

private:
    std::shared_ptr<SubjectCore<T>> core_;
    Observable<T> observable_;
};

}  // namespace rr
