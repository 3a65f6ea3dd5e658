/*
 * Keeps delayed actions in a min-heap ordered by due time and runs them as the clock is advanced
 * by Update. The scheduler object is a thin shell around a shared queue; a Ref locks that queue
 * for each call, so it can outlive the scheduler and then gets false from Schedule. Time moves
 * only through Update, so nothing runs inside Schedule itself.
 */
#include "platform/rx/StreamScheduler.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace rr {
namespace {

// Sums of 1/60 s steps land a hair below exact multiples; without this a delay of 0.5 s would
// now and then be delivered a frame late.
constexpr double kTimeSlack = 1e-6;

// Not owned; the destructor resets it if it still points to the dying scheduler.
StreamScheduler* gCurrent = nullptr;

}  // namespace

class StreamScheduler::Queue {
public:
    void Schedule(float seconds, std::shared_ptr<ScheduledAction> action) {
        // Zero, negative and NaN delays all become 0.
        const double delay = seconds > 0.0f ? seconds : 0.0;
        // Inside a running action, delays count from its due time, not the clock, so repeats don't
        // drift: an action due at 1.0 but run at 1.01 that asks for 0.5 is due at 1.5, not 1.51.
        const double base = running_ ? runningDue_ : now_;
        Entry entry{base + delay, nextSeq_++, std::move(action)};
        if (updating_ && !(entry.due > base)) {
            // No time would pass before it runs again: a loop of zero delays would never end.
            later_.push_back(std::move(entry));
            return;
        }
        heap_.push_back(std::move(entry));
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }

    void Update(float dt) {
        // A nested call from an action is ignored, and its dt is not added to the clock.
        if (updating_)
            return;
        now_ += dt > 0.0f ? dt : 0.0;
        updating_ = true;
        while (!heap_.empty() && heap_.front().due <= now_ + kTimeSlack) {
            std::pop_heap(heap_.begin(), heap_.end(), Later);
            // Taken off the heap before running, since Run may schedule or clear and so change
            // heap_.
            Entry entry = std::move(heap_.back());
            heap_.pop_back();
            running_ = true;
            runningDue_ = entry.due;
            entry.action->Run();
            running_ = false;
        }
        updating_ = false;
        // These join the heap only after the loop, so they wait for the next Update.
        for (Entry& entry : later_) {
            heap_.push_back(std::move(entry));
            std::push_heap(heap_.begin(), heap_.end(), Later);
        }
        later_.clear();
    }

    void Clear() {
        // Moved out first: destroying an action may schedule or clear again.
        std::vector<Entry> heap;
        std::vector<Entry> later;
        heap.swap(heap_);
        later.swap(later_);
        for (Entry& entry : heap)
            entry.action->Dropped();
        for (Entry& entry : later)
            entry.action->Dropped();
    }

    double Now() const { return now_; }
    std::size_t Pending() const { return heap_.size() + later_.size(); }

private:
    struct Entry {
        double due;
        std::uint64_t seq;
        std::shared_ptr<ScheduledAction> action;
    };
    // Heap order: the earliest due, then the first scheduled, on top.
    static bool Later(const Entry& a, const Entry& b) {
        // The standard heap functions put the greatest element on top, so the comparison is
        // reversed; seq keeps equal due times in scheduling order.
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }

    std::vector<Entry> heap_;
    std::vector<Entry> later_;
    double now_ = 0.0;
    double runningDue_ = 0.0;
    std::uint64_t nextSeq_ = 0;
    bool updating_ = false;
    bool running_ = false;
};

bool StreamScheduler::Ref::Schedule(float seconds, std::shared_ptr<ScheduledAction> action) const {
    auto queue = queue_.lock();
    if (!queue || !action)
        return false;
    queue->Schedule(seconds, std::move(action));
    return true;
}

StreamScheduler::StreamScheduler() : queue_(std::make_shared<Queue>()) {}

StreamScheduler::~StreamScheduler() {
    if (gCurrent == this)
        gCurrent = nullptr;
    queue_->Clear();
}

void StreamScheduler::Update(float dt) {
    // Keeps the queue alive if an action destroys the scheduler during the update.
    std::shared_ptr<Queue> keep = queue_;
    keep->Update(dt);
}

void StreamScheduler::Clear() {
    queue_->Clear();
}

double StreamScheduler::Now() const {
    return queue_->Now();
}

std::size_t StreamScheduler::Pending() const {
    return queue_->Pending();
}

StreamScheduler::Ref StreamScheduler::GetRef() const {
    Ref ref;
    ref.queue_ = queue_;
    return ref;
}

StreamScheduler* StreamScheduler::Current() {
    return gCurrent;
}

void StreamScheduler::SetCurrent(StreamScheduler* scheduler) {
    gCurrent = scheduler;
}

StreamScheduler::Ref StreamScheduler::CurrentRef() {
    return gCurrent ? gCurrent->GetRef() : Ref();
}

}  // namespace rr
