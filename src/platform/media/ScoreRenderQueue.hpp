#pragma once

// Renders scores to 16-bit mono samples on a worker thread, in the order they were added, so
// the frame thread never waits for a synthesis: a long track takes longer than a frame. The
// frame thread adds scores and collects what is done once a frame; a score wanted at once can
// be moved to the front. Where there are no threads (a browser build without them) Collect
// renders a slice of the first waiting score itself, a bounded amount of work a call, so that no
// frame holds a whole synthesis (a long track is tens of milliseconds on a phone); there the first
// Collect renders nothing, since it comes in the frame a player waits for longest (the page's
// first) and the audio it would feed cannot sound before the player's first tap anyway.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/media/Score.hpp"
#include "platform/media/Synthesizer.hpp"

namespace rr {

class ScoreRenderQueue {
public:
    struct Rendered {
        std::string key;
        std::vector<std::int16_t> samples;
        std::exception_ptr error;  // what the synthesis threw, instead of samples
    };

    // Samples of notes a Collect renders where there is no worker. A phone's slowed CPU takes
    // about a millisecond for these; four times as many made the slowest frames of a fight's
    // first seconds, while the battle's effects were still being rendered.
    static constexpr std::size_t kSamplesPerCollect = 1u << 15;

    explicit ScoreRenderQueue(int sampleRate);
    // `threaded` false: no worker, Collect renders in slices (as in a browser without threads),
    // except in the first `idleCollects` calls, which only hand over what is done.
    ScoreRenderQueue(int sampleRate, bool threaded, int idleCollects = 0);
    // Stops the worker once the score it is rendering is done; the others are dropped.
    ~ScoreRenderQueue();
    ScoreRenderQueue(const ScoreRenderQueue&) = delete;
    ScoreRenderQueue& operator=(const ScoreRenderQueue&) = delete;

    void Add(std::string key, std::shared_ptr<const Score> score);
    // Moves the score added under `key` to the front of those waiting, if it still waits.
    void Hurry(std::string_view key);
    // Replaces `out` with the scores finished since the last call, in the order they finished.
    // Does not wait. Keeps `out`'s storage, so a frame with nothing new does not allocate.
    void Collect(std::vector<Rendered>& out);
    // Blocks until every score added so far is rendered (tests and tools; not a frame's work).
    void WaitIdle();
    // Scores added and not collected yet.
    std::size_t Outstanding() const;

private:
    struct Job {
        std::string key;
        std::shared_ptr<const Score> score;
    };
    static Rendered RenderJob(const Job& job, int sampleRate);
    // Renders the first waiting score on the calling thread (the worker's, or the frame's where
    // there are no threads); false when none waits.
    bool RenderFirst();
    // Renders a slice of the first waiting score on the calling thread; false when none waits.
    bool RenderSlice(std::size_t samples);
    void Work();

    const int sampleRate_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job came, or the worker should stop
    std::condition_variable idle_;  // a job was finished
    std::deque<Job> jobs_;
    std::vector<Rendered> done_;
    std::size_t outstanding_ = 0;  // added, not collected
    std::size_t busy_ = 0;         // taken from jobs_, not in done_ yet
    bool stopping_ = false;
    bool threaded_;
    int idleCollects_;  // collects left that render nothing where there is no worker
    // Without a worker: the score being rendered in slices, taken from jobs_, and once its
    // notes are done its samples being turned into 16 bits, also in slices.
    static constexpr std::size_t kWhole = static_cast<std::size_t>(-1);
    Job slicing_;
    std::unique_ptr<Synthesizer::Steps> steps_;
    bool converting_ = false;
    std::vector<float> floats_;
    std::vector<std::int16_t> ints_;
    std::size_t converted_ = 0;
    std::thread worker_;  // last: it starts once the rest exists
};

}  // namespace rr
