#include "platform/rx/StreamScheduler.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace rr {
namespace {

// Not owned; the destructor resets it if it still points to the dying scheduler.
StreamScheduler* gCurrent = nullptr;

}  // namespace

class StreamScheduler::Queue {
public:
    explicit Queue(FrameClock& clock) : clock_(clock) {}

    void Schedule(float seconds, std::shared_ptr<ScheduledAction> action) {
        const Ticks delay = FrameClock::ToTicks(static_cast<double>(seconds));
        Entry entry{clock_.origin() + delay, nextSeq_++, std::move(action)};
        if (updating_ && delay == 0) {
            // No time would pass before it runs again: a loop of zero delays would never end.
            later_.push_back(std::move(entry));
            return;
        }
        heap_.push_back(std::move(entry));
        std::push_heap(heap_.begin(), heap_.end(), Later);
    }

    void Update() {
        if (updating_)
            return;
        const Ticks now = clock_.now();
        updating_ = true;
        while (!heap_.empty() && heap_.front().due <= now) {
            std::pop_heap(heap_.begin(), heap_.end(), Later);
            Entry entry = std::move(heap_.back());
            heap_.pop_back();
            FrameClock::Origin origin(clock_, entry.due);
            entry.action->Run();
        }
        updating_ = false;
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

    double Now() const { return clock_.seconds(); }
    std::size_t Pending() const { return heap_.size() + later_.size(); }

private:
    struct Entry {
        Ticks due;
        std::uint64_t seq;
        std::shared_ptr<ScheduledAction> action;
    };
    // Heap order: the earliest due, then the first scheduled, on top.
    static bool Later(const Entry& a, const Entry& b) {
        // The standard heap functions put the greatest element on top, so the comparison is
        // reversed; seq keeps equal due times in scheduling order.
        return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }

    FrameClock& clock_;
    std::vector<Entry> heap_;
    std::vector<Entry> later_;
    std::uint64_t nextSeq_ = 0;
    bool updating_ = false;
};

bool StreamScheduler::Ref::Schedule(float seconds, std::shared_ptr<ScheduledAction> action) const {
    auto queue = queue_.lock();
    if (!queue || !action)
        return false;
    queue->Schedule(seconds, std::move(action));
    return true;
}

StreamScheduler::StreamScheduler()
    : ownClock_(std::make_unique<FrameClock>()), queue_(std::make_shared<Queue>(*ownClock_)) {}

StreamScheduler::StreamScheduler(FrameClock& clock) : queue_(std::make_shared<Queue>(clock)) {}

StreamScheduler::~StreamScheduler() {
    if (gCurrent == this)
        gCurrent = nullptr;
    queue_->Clear();
}

void StreamScheduler::Update() {
    std::shared_ptr<Queue> keep = queue_;
    keep->Update();
}

void StreamScheduler::Update(float dt) {
    if (ownClock_)
        ownClock_->Advance(FrameClock::ToTicks(static_cast<double>(dt)));
    Update();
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
