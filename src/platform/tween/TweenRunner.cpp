#include "platform/tween/TweenRunner.hpp"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenDriver.hpp"
#include "platform/tween/TweenState.hpp"

namespace rr {
namespace {

// Frame steps of 1/60 s summed up land a hair below the exact multiple now and then; without
// this slack such a tween would finish one frame late.
constexpr double kTimeSlack = 1e-6;

}  // namespace

TweenRunner::TweenRunner() = default;

TweenRunner::~TweenRunner() {
    closing_ = true;
    Clear();
}

Tween TweenRunner::Start(std::unique_ptr<TweenDriver> driver, float duration) {
    auto state = std::make_shared<TweenState>();
    state->driver = std::move(driver);
    state->duration = duration > 0.0f ? duration : 0.0;
    state->elapsed = updating_ ? carry_ : 0.0;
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
        return;  // called from one of its own callbacks: the frame is already running
    const double step = dt > 0.0f ? dt : 0.0;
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
        s.elapsed += step;
        if (!s.started) {
            if (s.elapsed + kTimeSlack < s.delay)
                continue;
            s.started = true;
            s.driver->Begin();
            if (s.ended)
                continue;  // the getter killed it
        }
        const double run = s.elapsed - s.delay;
        if (run + kTimeSlack >= s.duration) {
            s.overshoot = std::max(0.0, run - s.duration);
            carry_ = s.overshoot;
            s.End(true);
            carry_ = 0.0;
        } else {
            const auto progress = static_cast<float>(run / s.duration);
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
