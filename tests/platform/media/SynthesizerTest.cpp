#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/media/Score.hpp"

#include "platform/media/Synthesizer.hpp"

namespace rr {
namespace {

constexpr int kRate = 44100;

std::vector<float> RenderText(const char* text) {
    return Synthesizer::Render(Score::Parse(text, "Test.score"), kRate);
}

// Mean distance between rising zero crossings in [from, to).
double MeanPeriod(const std::vector<float>& s, std::size_t from, std::size_t to) {
    std::size_t first = 0, last = 0, count = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (s[i - 1] <= 0.0f && s[i] > 0.0f) {
            if (count == 0)
                first = i;
            last = i;
            ++count;
        }
    }
    return count < 2 ? 0.0 : static_cast<double>(last - first) / static_cast<double>(count - 1);
}

float PeakAbs(const std::vector<float>& s, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < to && i < s.size(); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

TEST(Synthesizer, LengthIsTheBarsPlusTheLastReleaseUnlessLooping) {
    // 4 quarter notes at 120 bpm = 2 s; the last note is released at 1.5 s + 0.5 * 0.9 s.
    const char* once = "tempo 120\nchannel a square release=0.25\nA4 4 A4 4 A4 4 A4 4\n";
    const std::vector<float> clip = RenderText(once);
    EXPECT_NEAR(static_cast<double>(clip.size()), (1.5 + 0.45 + 0.25) * kRate, 1.0);

    const char* looped = "tempo 120\nloop\nchannel a square release=0.25\nA4 4 A4 4 A4 4 A4 4\n";
    EXPECT_EQ(RenderText(looped).size(), static_cast<std::size_t>(2 * kRate));

    // A rest at the end still counts towards the bars.
    EXPECT_EQ(RenderText("tempo 60\nchannel a saw gate=1 release=0\nC4 4 r 2\n").size(),
              static_cast<std::size_t>(3 * kRate));
}

TEST(Synthesizer, LoopedTailWrapsToTheStart) {
    // The only note is in the second half; its release crosses the end and must sound at the
    // start of the loop instead of being cut off.
    const std::vector<float> clip =
        RenderText("tempo 60\nloop\nchannel a square gate=1 release=0.2\nr 4 A4 4\n");
    ASSERT_EQ(clip.size(), static_cast<std::size_t>(2 * kRate));
    EXPECT_GT(PeakAbs(clip, 0, kRate / 20), 0.05f);
    EXPECT_EQ(PeakAbs(clip, kRate / 4, kRate), 0.0f);  // the rest is silent past the tail
}

struct PeriodCase {
    const char* wave;
    const char* note;
    double hz;
};

class SynthesizerPeriod : public testing::TestWithParam<PeriodCase> {};

TEST_P(SynthesizerPeriod, FollowsThePitch) {
    const std::string text = std::string("tempo 60\nchannel a ") + GetParam().wave +
                             " attack=0 decay=0 sustain=1 gate=1 release=0\n" + GetParam().note +
                             " 4\n";
    const std::vector<float> clip = RenderText(text.c_str());
    EXPECT_NEAR(MeanPeriod(clip, 100, clip.size() - 100), kRate / GetParam().hz, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthesizerPeriod,
                         testing::Values(PeriodCase{"square", "A4", 440.0},
                                         PeriodCase{"triangle", "A3", 220.0},
                                         PeriodCase{"saw", "E5", 659.255},
                                         PeriodCase{"square", "C#6", 1108.73}),
                         [](const testing::TestParamInfo<PeriodCase>& info) {
                             return std::string(info.param.wave) + std::to_string(info.index);
                         });

TEST(Synthesizer, SquareDutyAndVolumeShapeTheWave) {
    const std::vector<float> clip = RenderText(
        "tempo 60\nchannel a square volume=0.5 duty=0.25 attack=0 decay=0 sustain=1 "
        "gate=1 release=0\nA4 4\n");
    std::size_t high = 0;
    for (float v : clip) {
        EXPECT_TRUE(std::abs(std::abs(v) - 0.5f) < 1e-6f) << v;
        if (v > 0.0f)
            ++high;
    }
    EXPECT_NEAR(static_cast<double>(high) / clip.size(), 0.25, 0.01);
}

TEST(Synthesizer, EnvelopeRisesDecaysHoldsAndReleases) {
    // 1 s note: attack 0.1 s, decay 0.1 s to 0.5, held until 0.8 s (gate), released over 0.2 s.
    const std::vector<float> clip = RenderText(
        "tempo 60\nchannel a square duty=0.5 attack=0.1 decay=0.1 sustain=0.5 gate=0.8 "
        "release=0.2 volume=1\nA4 4\n");
    ASSERT_EQ(clip.size(), static_cast<std::size_t>(kRate));
    auto around = [&](double seconds) {  // peak over one period of A4 centred on `seconds`
        const auto at = static_cast<std::size_t>(seconds * kRate);
        return PeakAbs(clip, at - 50, at + 50);
    };
    EXPECT_NEAR(around(0.05), 0.5f, 0.02f);   // half-way up the attack
    EXPECT_NEAR(around(0.15), 0.75f, 0.02f);  // half-way down the decay
    EXPECT_NEAR(around(0.5), 0.5f, 0.01f);    // sustain
    EXPECT_NEAR(around(0.9), 0.25f, 0.02f);   // half-way through the release
    EXPECT_LT(PeakAbs(clip, clip.size() - 20, clip.size()), 0.01f);
}

TEST(Synthesizer, NoiseIsAperiodicAndChannelsSum) {
    const std::vector<float> noise = RenderText(
        "tempo 60\nchannel n noise attack=0 decay=0 sustain=1 gate=1 release=0 "
        "volume=0.25\nC5 4\nchannel s square attack=0 decay=0 sustain=1 gate=1 "
        "release=0 volume=0.25\nr 4\n");
    int changes = 0;
    for (std::size_t i = 1; i < noise.size(); ++i)
        changes += noise[i] != noise[i - 1];
    EXPECT_GT(changes, 1000);  // far more than a pitched wave's two per cycle would be alone
    EXPECT_LT(changes, static_cast<int>(noise.size()));
    const std::vector<float> two = RenderText(
        "tempo 60\nchannel a square attack=0 decay=0 sustain=1 gate=1 release=0 volume=0.25\n"
        "A4 4\nchannel b square attack=0 decay=0 sustain=1 gate=1 release=0 volume=0.25\nA4 4\n");
    EXPECT_FLOAT_EQ(PeakAbs(two, 0, two.size()), 0.5f);
}

// A score built in code is held to the clip's bounds too, rather than asking for every sample of
// a million seconds.
TEST(Synthesizer, RefusesAScoreLongerThanAClipMayBe) {
    Score score;
    score.tempo = 10.0f;
    ScoreChannel channel;
    channel.notes.push_back(ScoreNote{440.0f, 0.0f, 1e6f});
    channel.beats = 1e6f;
    score.channels.push_back(channel);
    EXPECT_THROW(Synthesizer::Render(score, kRate), std::runtime_error);
    score.channels[0].beats = score.channels[0].notes[0].beats = 4.0f;
    EXPECT_EQ(Synthesizer::Render(score, 1000).size(), 24000u);
}

TEST(Synthesizer, ToInt16Clips) {
    const std::vector<std::int16_t> pcm = Synthesizer::ToInt16({0.0f, 0.5f, -1.0f, 2.0f, -3.0f});
    EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 16384, -32767, 32767, -32767}));
}

}  // namespace
}  // namespace rr

namespace rr {
namespace {

// A render in small steps gives the very samples of a whole one: several channels, a noise
// channel whose state runs on from note to note, a looped tail and a tail past the bars.
TEST(Synthesizer, StepsRenderTheSameSamplesAsAWholeRender) {
    const char* texts[] = {
        "tempo 150\nloop\nchannel lead square\nC5 2 E5 2 G5 4 r 2 C6 4.\n"
        "channel drums noise\nC4 1 C4 1 r 1 C4 1 C4 2 C4 2 C4 8\n"
        "channel bass triangle\nC3 8 G2 8\n",
        "tempo 90\nchannel a saw\nC4 4 r 4 E4 4\nchannel b noise\nC5 2 C5 2 C5 4\n",
    };
    for (const char* text : texts) {
        const Score score = Score::Parse(text, "Steps.score");
        const std::vector<float> whole = Synthesizer::Render(score, 8000);
        Synthesizer::Steps steps(score, 8000);
        int count = 0;
        while (!steps.Step(500))
            ++count;
        EXPECT_GT(count, 3) << text;  // it really went in steps
        EXPECT_EQ(steps.Take(), whole) << text;
    }
}

// A stream's table built ahead, `samples` of noise a step; counts the steps it took.
std::shared_ptr<const Synthesizer::Stream::Table> TableInSteps(const Score& score, int rate,
                                                               std::size_t samples, int& steps) {
    Synthesizer::Stream::TableSteps build(std::make_shared<const Score>(score), rate);
    steps = 0;
    while (!build.Done()) {
        build.Step(samples);
        ++steps;
    }
    return build.Take();
}

// Reads the whole of `stream`, `passes` times its length, in reads of uneven sizes (a device asks
// for whatever its buffer holds), and checks every sample against the whole render's. With
// `tableStep` the stream's table is built ahead in steps of that many samples.
void ExpectStreamMatchesWholeRender(const Score& score, int rate, const std::string& what,
                                    std::size_t tableStep = 0) {
    const std::vector<std::int16_t> whole =
        Synthesizer::ToInt16(Synthesizer::Render(score, rate));
    int steps = 0;
    Synthesizer::Stream stream =
        tableStep == 0 ? Synthesizer::Stream(std::make_shared<const Score>(score), rate)
                       : Synthesizer::Stream(TableInSteps(score, rate, tableStep, steps));
    ASSERT_EQ(stream.Length(), whole.size()) << what;
    const std::size_t passes = score.loop ? 2 : 1;
    const std::size_t reads[] = {1, 777, 4096, 333, 1024, 5000};
    std::vector<std::int16_t> got;
    std::vector<std::int16_t> buffer;
    for (std::size_t r = 0; got.size() < whole.size() * passes; ++r) {
        buffer.assign(reads[r % std::size(reads)], std::int16_t{-1});
        stream.Read(buffer.data(), buffer.size());
        got.insert(got.end(), buffer.begin(), buffer.end());
    }
    for (std::size_t i = 0; i < whole.size() * passes; ++i) {
        ASSERT_EQ(got[i], whole[i % whole.size()])
            << what << ": sample " << i << " of " << whole.size();
    }
    if (!score.loop) {
        // Past its end a clip that plays once is silent.
        EXPECT_TRUE(stream.Finished()) << what;
        for (std::size_t i = whole.size(); i < got.size(); ++i)
            ASSERT_EQ(got[i], 0) << what << ": sample " << i << " after the end";
    }
    // Played again from the start, it sounds the same again.
    stream.Restart();
    buffer.assign(std::min<std::size_t>(whole.size(), 3000), 0);
    stream.Read(buffer.data(), buffer.size());
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), whole.begin())) << what << " restarted";
}

TEST(SynthesizerStream, SoundsTheSameAsAWholeRender) {
    const char* texts[] = {
        // A loop whose last notes' tails wrap round into its start, and a noise channel whose
        // state runs on from note to note.
        "tempo 150\nloop\nchannel lead square release=0.5\nC5 2 E5 2 G5 4 r 2 C6 4.\n"
        "channel drums noise release=0.3\nC4 8 C4 8 r 4 C6 8 C4 2 C2 2 C4 8\n"
        "channel bass triangle release=0.9\nC3 2 G2 2\n",
        // A tail longer than the whole loop: it sounds over several passes at once.
        "tempo 240\nloop\nchannel a saw release=1.3\nC4 4 E4 8\nchannel b noise release=0.7\nC7 4\n",
        // Played once: tails after the bars lengthen the clip; the noise's last note is cut.
        "tempo 90\nchannel a saw\nC4 4 r 4 E4 4\nchannel b noise release=0.4\nC5 2 C5 2 C5 4\n",
    };
    for (const char* text : texts) {
        const Score score = Score::Parse(text, "Stream.score");
        ExpectStreamMatchesWholeRender(score, 8000, text);
        // A note a step: every point a build can stop at.
        ExpectStreamMatchesWholeRender(score, 8000, std::string(text) + " (table in steps)", 1);
    }
}

TEST(SynthesizerStream, StreamsOfOneTableReadApartSoundTheSame) {
    const Score score = Score::Parse(
        "tempo 150\nloop\nchannel lead square release=0.5\nC5 2 E5 2 G5 4 r 2 C6 4.\n"
        "channel drums noise release=0.3\nC4 8 C4 8 r 4 C6 8 C4 2\n",
        "Shared.score");
    int steps = 0;
    const auto table = TableInSteps(score, 8000, 500, steps);
    EXPECT_GT(steps, 3);  // the noise walk really was spread
    Synthesizer::Stream a(table);
    Synthesizer::Stream b(table);
    const std::vector<std::int16_t> whole =
        Synthesizer::ToInt16(Synthesizer::Render(score, 8000));
    // b starts a while after a, as the boss theme does when it comes back; neither moves the
    // other on.
    std::vector<std::int16_t> gotA(whole.size());
    std::vector<std::int16_t> gotB(whole.size());
    a.Read(gotA.data(), 3001);
    b.Read(gotB.data(), 1000);
    a.Read(gotA.data() + 3001, whole.size() - 3001);
    b.Read(gotB.data() + 1000, whole.size() - 1000);
    EXPECT_EQ(gotA, whole);
    EXPECT_EQ(gotB, whole);
}

TEST(SynthesizerStream, EveryShippedTrackSoundsTheSameStreamed) {
    for (const char* track : {"Main", "Battle", "Boss", "GameOver", "Win"}) {
        const std::string path = std::string(RR_ASSETS_DIR) + "/Audio/Bgm/" + track + ".score";
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const Score score = Score::Parse(text.str(), path);
        ExpectStreamMatchesWholeRender(score, 44100, track);
        // As the device builds it ahead, a slice a frame.
        ExpectStreamMatchesWholeRender(score, 44100, std::string(track) + " (table in steps)",
                                       std::size_t{1} << 15);
    }
}

}  // namespace
}  // namespace rr
