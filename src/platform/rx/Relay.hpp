#pragma once

// The link every operator puts between a source and its downstream: it forwards values until
// it is stopped (disposed from downstream, or completed), and holds the upstream subscriptions
// so that stopping it stops them too. Ownership runs down the chain (a source holds the relays
// that listen to it), Disposables only point back weakly, so a chain goes away with its source
// and nothing cycles.

#include <memory>
#include <utility>
#include <vector>

#include "platform/rx/Disposable.hpp"
#include "platform/rx/Sink.hpp"

namespace rr {

template <class T>
class Relay {
public:
    explicit Relay(Sink<T> down) : down_(std::move(down)) {}

    bool Stopped() const { return stopped_; }
    void Next(const T& value) {
        if (!stopped_ && down_.next)
            down_.next(value);
    }
    // Ends the chain: upstream subscriptions go, the downstream hears its completion once.
    void Complete() {
        if (stopped_)
            return;
        Stop();
        if (down_.completed)
            down_.completed();
    }
    // Ends the chain quietly (a dispose from downstream).
    void Stop() {
        if (stopped_)
            return;
        stopped_ = true;
        DisposeUpstreams();
    }
    // Keeps an upstream subscription; disposes it at once if the relay has stopped already
    // (a source that delivered synchronously while being subscribed may have ended it).
    void Attach(Disposable upstream) {
        if (stopped_) {
            upstream.Dispose();
        } else {
            upstreams_.push_back(std::move(upstream));
        }
    }
    // Disposes the upstream subscriptions held so far without stopping (a resubscription).
    void DisposeUpstreams() {
        std::vector<Disposable> ups;
        ups.swap(upstreams_);
        for (Disposable& d : ups)
            d.Dispose();
    }
    // What the subscriber gets back.
    static Disposable HandleOf(const std::shared_ptr<Relay>& relay) {
        std::weak_ptr<Relay> weak = relay;
        return Disposable([weak] {
            if (auto r = weak.lock())
                r->Stop();
        });
    }

private:
    Sink<T> down_;
    std::vector<Disposable> upstreams_;
    bool stopped_ = false;
};

}  // namespace rr
