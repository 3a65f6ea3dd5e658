/*
 * Renders short scores through ScoreBounce and compares the result, sample for sample, with what
 * Synthesizer gives for the same score and rate. A looping score should come out as one pass plus
 * a repeated stretch of its beginning, and a score that plays once should come out unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/media/ScoreBounce.hpp"
#include "platform/media/Synthesizer.hpp"

namespace rr {
namespace {

constexpr int kRate = 8000;

TEST(ScoreBounce, ALoopIsOnePassFollowedByTheStartOfTheNext) {
    // 2 s of loop whose start differs from its end, so a wrong seam part would show.
    const Score score =
        Score::Parse("tempo 120\nloop\nchannel a saw\nC5 4 r 4 E4 4 G4 4\n", "Loop.score");
    const ScoreBounce bounce = ScoreBounce::Render(score, kRate, 0.25f);
    const std::vector<std::int16_t> pass = Synthesizer::ToInt16(Synthesizer::Render(score, kRate));
    ASSERT_TRUE(bounce.loop);
    ASSERT_EQ(bounce.loopSamples, pass.size());
    ASSERT_EQ(bounce.loopSamples, static_cast<std::size_t>(2 * kRate));
    // The seam of 0.25 s at 8000 Hz adds 2000 samples to the pass of 16000, giving 18000.
    ASSERT_EQ(bounce.samples.size(), pass.size() + kRate / 4);
    EXPECT_TRUE(std::equal(pass.begin(), pass.end(), bounce.samples.begin()));
    EXPECT_TRUE(std::equal(bounce.samples.begin() + static_cast<std::ptrdiff_t>(pass.size()),
                           bounce.samples.end(), pass.begin()));
}

TEST(ScoreBounce, AClipThatPlaysOnceIsWrittenAsItPlays) {
    const Score score = Score::Parse("tempo 120\nchannel a square\nC5 8 E5 8\n", "Once.score");
    const ScoreBounce bounce = ScoreBounce::Render(score, kRate, 0.25f);
    EXPECT_FALSE(bounce.loop);
    EXPECT_EQ(bounce.samples, Synthesizer::ToInt16(Synthesizer::Render(score, kRate)));
    EXPECT_EQ(bounce.loopSamples, bounce.samples.size());
}

// A 32nd note is an eighth of a beat, so at 240 beats a minute the loop lasts 0.03125 s, or 250
// samples. The seam asks for 8000, but only one further pass may be added, giving 500.
TEST(ScoreBounce, ALoopShorterThanTheSeamRepeatsOnlyOnce) {
    const Score score = Score::Parse("tempo 240\nloop\nchannel a square\nC5 32\n", "Tiny.score");
    const ScoreBounce bounce = ScoreBounce::Render(score, kRate, 1.0f);
    EXPECT_EQ(bounce.samples.size(), 2 * bounce.loopSamples);
}

}  // namespace
}  // namespace rr
