#include "platform/media/ScoreRenderQueue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/Synthesizer.hpp"

namespace rr {
namespace {

constexpr int kRate = 8000;

// One note of `seconds` at 60 beats a minute.
std::shared_ptr<const Score> Tone(float seconds, float frequency = 440.0f) {
    // At 60 beats a minute a beat lasts one second, so seconds can be stored as beats without
    // conversion.
    Score score;
    score.tempo = 60.0f;
    ScoreChannel channel;
    channel.notes.push_back(ScoreNote{frequency, 0.0f, seconds});
    channel.beats = seconds;
    score.channels.push_back(channel);
    return std::make_shared<const Score>(std::move(score));
}

std::vector<std::string> Keys(const std::vector<ScoreRenderQueue::Rendered>& done) {
    std::vector<std::string> keys;
    for (const auto& r : done)
        keys.push_back(r.key);
    return keys;
}

TEST(ScoreRenderQueue, RendersWhatTheSynthesizerRendersInTheOrderAsked) {
    ScoreRenderQueue queue(kRate);
    std::vector<ScoreRenderQueue::Rendered> done;
    queue.Collect(done);
    EXPECT_TRUE(done.empty());
    queue.Add("a", Tone(0.5f, 220.0f));
    queue.Add("b", Tone(0.25f, 330.0f));
    EXPECT_EQ(queue.Outstanding(), 2u);
    queue.WaitIdle();
    queue.Collect(done);
    ASSERT_EQ(Keys(done), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(done[0].samples,
              Synthesizer::ToInt16(Synthesizer::Render(*Tone(0.5f, 220.0f), kRate)));
    EXPECT_EQ(done[1].samples,
              Synthesizer::ToInt16(Synthesizer::Render(*Tone(0.25f, 330.0f), kRate)));
    EXPECT_EQ(queue.Outstanding(), 0u);
    // The vector still holds two results here, so finding it empty afterwards shows both that
    // Collect drops old contents and that a result is handed over only once.
    queue.Collect(done);
    EXPECT_TRUE(done.empty());
}

TEST(ScoreRenderQueue, AHurriedScoreIsRenderedBeforeThoseAskedForEarlier) {
    ScoreRenderQueue queue(kRate);
    // The first keeps the worker busy (or is still waiting) while the others are queued.
    queue.Add("long", Tone(500.0f));
    queue.Add("b", Tone(0.1f));
    queue.Add("c", Tone(0.1f));
    queue.Add("wanted", Tone(0.1f));
    queue.Hurry("wanted");
    // Hurrying a key that is not queued must change nothing and must not throw.
    queue.Hurry("nothing by that name");
    queue.WaitIdle();
    std::vector<ScoreRenderQueue::Rendered> done;
    queue.Collect(done);
    const std::vector<std::string> keys = Keys(done);
    ASSERT_EQ(keys.size(), 4u);
    const auto at = [&](const char* key) { return std::find(keys.begin(), keys.end(), key); };
    // The place of "long" is left unchecked because it depends on whether the worker had started
    // it before Hurry was called. The other two must keep their order of asking.
    EXPECT_LT(at("wanted"), at("b"));
    EXPECT_LT(at("b"), at("c"));
}

TEST(ScoreRenderQueue, WhatTheSynthesizerRefusesComesBackAsAnError) {
    ScoreRenderQueue queue(kRate);
    // A million seconds is beyond what Synthesizer accepts. The failure must travel in the
    // result's error field and leave the worker able to render the next score.
    queue.Add("too long", Tone(1.0e6f));
    queue.Add("fine", Tone(0.1f));
    queue.WaitIdle();
    std::vector<ScoreRenderQueue::Rendered> done;
    queue.Collect(done);
    ASSERT_EQ(Keys(done), (std::vector<std::string>{"too long", "fine"}));
    // Must stop the test when the error is null, because std::rethrow_exception requires a
    // non-null pointer.
    ASSERT_TRUE(done[0].error);
    EXPECT_THROW(std::rethrow_exception(done[0].error), std::runtime_error);
    EXPECT_FALSE(done[1].error);
    EXPECT_FALSE(done[1].samples.empty());
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// Without a worker (a browser without threads) a frame's Collect renders a slice: a long score
// comes in over several frames, each doing a bounded share, and is the same samples.
TEST(ScoreRenderQueue, WithoutAWorkerEachCollectRendersASliceOfTheFirstScore) {
    ScoreRenderQueue queue(kRate, false);
    queue.Add("short", Tone(0.1f));
    // Notes of one beat at 60 beats a minute: each is kRate samples, a few slices' worth.
    Score score;
    score.tempo = 60.0f;
    ScoreChannel channel;
    const int notes = static_cast<int>(ScoreRenderQueue::kSamplesPerCollect / kRate) * 4;
    for (int i = 0; i < notes; ++i)
        channel.notes.push_back(ScoreNote{440.0f, static_cast<float>(i), 1.0f});
    channel.beats = static_cast<float>(notes);
    score.channels.push_back(channel);
    auto longScore = std::make_shared<const Score>(score);
    queue.Add("long", longScore);
    queue.Add("next", Tone(0.1f, 330.0f));

    std::vector<ScoreRenderQueue::Rendered> done;
    std::vector<std::string> order;
    int collects = 0;
    std::vector<std::int16_t> longSamples;
    while (queue.Outstanding() > 0 && collects < 100) {
        queue.Collect(done);
        ++collects;
        for (auto& r : done) {
            order.push_back(r.key);
            if (r.key == "long")
                longSamples = std::move(r.samples);
        }
        if (collects == 2)
            queue.Hurry("next");  // waiting behind the long one: it comes next, not first
    }
    EXPECT_EQ(order, (std::vector<std::string>{"short", "long", "next"}));
    EXPECT_GE(collects, 5);  // the long score took several slices
    EXPECT_EQ(longSamples, Synthesizer::ToInt16(Synthesizer::Render(*longScore, kRate)));
}

TEST(ScoreRenderQueue, WithoutAWorkerALongClipOfFewNotesIsTurnedInto16BitsOverSeveralCollects) {
    // One short note, then silence for a slice's worth: the notes are one slice of work, but
    // turning the whole clip into 16 bits in one frame was a long frame on a phone.
    Score score;
    score.tempo = 60.0f;
    ScoreChannel channel;
    channel.notes.push_back(ScoreNote{440.0f, 0.0f, 0.1f});
    channel.beats = static_cast<float>(ScoreRenderQueue::kSamplesPerCollect / kRate);
    score.channels.push_back(channel);
    auto clip = std::make_shared<const Score>(score);
    ScoreRenderQueue queue(kRate, false);
    queue.Add("clip", clip);
    std::vector<ScoreRenderQueue::Rendered> done;
    std::vector<std::int16_t> samples;
    int collects = 0;
    while (queue.Outstanding() > 0 && collects < 100) {
        queue.Collect(done);
        ++collects;
        if (!done.empty())
            samples = std::move(done[0].samples);
    }
    EXPECT_GE(collects, 4);
    EXPECT_LE(collects, 6);
    EXPECT_EQ(samples, Synthesizer::ToInt16(Synthesizer::Render(*clip, kRate)));
}

TEST(ScoreRenderQueue, WithoutAWorkerTheFirstCollectsRenderNothingAndTheRestCatchUp) {
    // As on the page: its first frame renders no music, later ones render what waited.
    for (const int idle : {0, 1, 3}) {
        SCOPED_TRACE("idle collects " + std::to_string(idle));
        ScoreRenderQueue queue(kRate, false, idle);
        queue.Add("first", Tone(0.1f));
        queue.Add("second", Tone(0.2f, 330.0f));
        std::vector<ScoreRenderQueue::Rendered> done;
        for (int i = 0; i < idle; ++i) {
            queue.Collect(done);
            EXPECT_TRUE(done.empty()) << "collect " << i;
        }
        EXPECT_EQ(queue.Outstanding(), 2u);
        std::vector<std::string> order;
        std::vector<std::int16_t> second;
        for (int collects = 0; queue.Outstanding() > 0 && collects < 10; ++collects) {
            queue.Collect(done);
            for (auto& r : done) {
                order.push_back(r.key);
                if (r.key == "second")
                    second = std::move(r.samples);
            }
        }
        EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(second, Synthesizer::ToInt16(Synthesizer::Render(*Tone(0.2f, 330.0f), kRate)));
    }
}

TEST(ScoreRenderQueue, AWorkerIsNeverHeldBackByIdleCollects) {
    ScoreRenderQueue queue(kRate, true, 5);
    queue.Add("one", Tone(0.1f));
    queue.WaitIdle();
    std::vector<ScoreRenderQueue::Rendered> done;
    queue.Collect(done);
    EXPECT_EQ(Keys(done), (std::vector<std::string>{"one"}));
}

}  // namespace
}  // namespace rr
