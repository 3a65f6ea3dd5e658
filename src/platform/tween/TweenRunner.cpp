#include "platform/tween/TweenRunner.hpp"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenDriver.hpp"
#include "platform/tween/TweenState.hpp"

namespace rr {

TweenRunner::TweenRunner()
    : ownClock_(std::make_unique<FrameClock>()), clock_(ownClock_.get()) {}

TweenRunner::TweenRunner(FrameClock& clock) : clock_(&clock) {}

TweenRunner::~TweenRunner() {
    closing_ = true;
    Clear();
}

Tween TweenRunner::Start(std::unique_ptr<TweenDriver> driver, float duration) {
    auto state = std::make_shared<TweenState>();
    state->driver = std::move(driver);
    state->duration = FrameClock::ToTicks(static_cast<double>(duration));
    state->start = clock_->origin();
    if (closing_ || !state->driver) {
        // A runner being torn down (its listeners may try to start more) runs nothing new.
        state->ended = true;
        return Tween(std::move(state));
    }
    pending_.push_back(state);
    return Tween(std::move(state));
}

void TweenRunner::Update(float dt) {
    if (updating_)
        return;
    if (ownClock_)
        ownClock_->Advance(FrameClock::ToTicks(static_cast<double>(dt)));
    Update();
}

void TweenRunner::Update() {
    if (updating_)
        return;  // called from one of its own callbacks: the frame is already running
    const Ticks now = clock_->now();
    for (auto& state : pending_) {
        if (!state->ended)
            active_.push_back(std::move(state));
    }
    pending_.clear();

    updating_ = true;
    // Tweens made by callbacks go to pending_, and Clear only marks them ended while we loop,
    // so active_ keeps its size and order until the loop is done.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState& s = *active_[i];
        if (s.ended)
            continue;
        if (s.LifetimeExpired()) {
            s.End(false);
            continue;
        }
        const Ticks elapsed = now - s.start;
        if (!s.started) {
            if (elapsed < s.delay)
                continue;
            s.started = true;
            s.driver->Begin();
            if (s.ended)
                continue;  // the getter killed it
        }
        const Ticks run = elapsed - s.delay;
        if (run >= s.duration) {
            const Ticks dueAt = s.start + s.delay + s.duration;
            FrameClock::Origin origin(*clock_, dueAt);
            s.End(true);
        } else {
            const auto progress =
                static_cast<float>(static_cast<double>(run) / static_cast<double>(s.duration));
            s.driver->Apply(progress, EaseEvaluate(s.ease, progress));
        }
    }
    updating_ = false;
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [](const std::shared_ptr<TweenState>& s) { return s->ended; }),
                  active_.end());
}

void TweenRunner::Clear() {
    // End listeners may start tweens or clear again; work on what we hold now.
    std::vector<std::shared_ptr<TweenState>> waiting;
    waiting.swap(pending_);
    if (updating_) {
        for (std::size_t i = 0; i < active_.size(); ++i) {
            std::shared_ptr<TweenState> keep = active_[i];
            keep->End(false);
        }
    } else {
        std::vector<std::shared_ptr<TweenState>> running;
        running.swap(active_);
        for (auto& state : running)
            state->End(false);
    }
    for (auto& state : waiting)
        state->End(false);
}

std::size_t TweenRunner::Active() const {
    std::size_t n = 0;
    for (const auto& s : active_)
        n += s->ended ? 0 : 1;
    for (const auto& s : pending_)
        n += s->ended ? 0 : 1;
    return n;
}

}  // namespace rr
