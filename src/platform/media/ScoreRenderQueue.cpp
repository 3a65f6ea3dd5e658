#include "platform/media/ScoreRenderQueue.hpp"

#include <algorithm>
#include <utility>

#include "platform/media/Synthesizer.hpp"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace rr {
namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

// The page's first frame builds the scene, lays out its texts and uploads its pictures: at a
// phone's speed it is hundreds of milliseconds already, and a slice is several more.
constexpr int kIdleCollectsWithoutThreads = 1;

}  // namespace

ScoreRenderQueue::ScoreRenderQueue(int sampleRate)
    : ScoreRenderQueue(sampleRate, kThreads, kThreads ? 0 : kIdleCollectsWithoutThreads) {}

ScoreRenderQueue::ScoreRenderQueue(int sampleRate, bool threaded, int idleCollects)
    : sampleRate_(sampleRate), threaded_(threaded && kThreads), idleCollects_(idleCollects) {
    if (threaded_)
        worker_ = std::thread([this] { Work(); });
}

ScoreRenderQueue::~ScoreRenderQueue() {
    if (!worker_.joinable())
        return;
    {
        // Setting the flag under the mutex keeps the worker from missing it between testing its
        // condition and going to sleep.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

ScoreRenderQueue::Rendered ScoreRenderQueue::RenderJob(const Job& job, int sampleRate) {
    Rendered rendered;
    rendered.key = job.key;
    // An exception leaving the worker thread would end the process, so it is stored with the key
    // and reaches the frame thread through Collect.
    try {
        rendered.samples = Synthesizer::ToInt16(Synthesizer::Render(*job.score, sampleRate));
    } catch (...) {
        rendered.error = std::current_exception();
    }
    return rendered;
}

void ScoreRenderQueue::Add(std::string key, std::shared_ptr<const Score> score) {
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({std::move(key), std::move(score)});
        ++outstanding_;
    }
    wake_.notify_one();
}

void ScoreRenderQueue::Hurry(std::string_view key) {
    const std::lock_guard lock(mutex_);
    const auto it =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.key == key; });
    if (it == jobs_.end() || it == jobs_.begin())
        return;
    Job job = std::move(*it);
    jobs_.erase(it);
    jobs_.push_front(std::move(job));
}

void ScoreRenderQueue::Collect(std::vector<Rendered>& out) {
    out.clear();
    if (!threaded_ && idleCollects_ > 0)
        --idleCollects_;
    else if (!threaded_)
        RenderSlice(kSamplesPerCollect);
    const std::lock_guard lock(mutex_);
    if (done_.empty())
        return;
    out.swap(done_);
    outstanding_ -= out.size();
}

void ScoreRenderQueue::WaitIdle() {
    if (!threaded_) {
        while (RenderSlice(kWhole)) {
        }
        return;
    }
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
}

bool ScoreRenderQueue::RenderFirst() {
    Job job;
    {
        const std::lock_guard lock(mutex_);
        if (jobs_.empty())
            return false;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        ++busy_;
    }
    Rendered rendered = RenderJob(job, sampleRate_);
    {
        const std::lock_guard lock(mutex_);
        done_.push_back(std::move(rendered));
        --busy_;
    }
    idle_.notify_all();
    return true;
}

bool ScoreRenderQueue::RenderSlice(std::size_t samples) {
    // Only the calling thread renders here, so the queue needs no lock held across the work.
    Rendered rendered;
    try {
        if (!steps_) {
            {
                const std::lock_guard lock(mutex_);
                if (jobs_.empty())
                    return false;
                slicing_ = std::move(jobs_.front());
                jobs_.pop_front();
                ++busy_;
            }
            steps_ = std::make_unique<Synthesizer::Steps>(*slicing_.score, sampleRate_);
        }
        if (!converting_) {
            if (!steps_->Step(samples))
                return true;
            floats_ = steps_->Take();
            ints_.resize(floats_.size());
            converted_ = 0;
            converting_ = true;
        }
        // Turned into 16 bits in slices too: a clip of a few seconds turned at once took one
        // frame of a slowed phone over 10 ms. A sample costs about three times what a sample of
        // notes costs to render, so a call turns a quarter as many as it may render.
        const std::size_t turns = samples == kWhole ? kWhole : std::max<std::size_t>(samples / 4, 1);
        const std::size_t end =
            floats_.size() - converted_ <= turns ? floats_.size() : converted_ + turns;
        for (; converted_ < end; ++converted_)
            ints_[converted_] = Synthesizer::ToInt16(floats_[converted_]);
        if (converted_ < floats_.size())
            return true;
        rendered.samples = std::move(ints_);
    } catch (...) {
        rendered.error = std::current_exception();
    }
    rendered.key = std::move(slicing_.key);
    steps_.reset();
    slicing_ = Job{};
    converting_ = false;
    floats_ = {};
    ints_ = {};
    {
        const std::lock_guard lock(mutex_);
        done_.push_back(std::move(rendered));
        --busy_;
    }
    idle_.notify_all();
    return true;
}

std::size_t ScoreRenderQueue::Outstanding() const {
    const std::lock_guard lock(mutex_);
    return outstanding_;
}

void ScoreRenderQueue::Work() {
#ifdef __linux__
    // A render is never waited for, a frame is: the frame thread and the GL rasteriser's
    // threads go first when the cores are busy. (On Linux a thread has a nice value of its own.)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_)
                return;
        }
        // Only this thread takes jobs, so the one just seen is still there.
        RenderFirst();
    }
}

}  // namespace rr
