#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/media/Score.hpp"

namespace rr {
namespace {

TEST(Score, ReadsTempoChannelsNotesRestsAndRepeats) {
    // The lead adds up as 1 beat for A4, 0.5 for the rest, 1.5 for the dotted C#5 and 2 + 0.5 for
    // the tied Bb3, which is 5.5 in all. That puts C#5 at beat 1.5.
    const Score score = Score::Parse(
        "# test\n"
        "tempo 120\n"
        "loop\n"
        "channel lead square volume=0.5 duty=0.25 attack=0 decay=0.2 sustain=0.4 release=0.3 "
        "gate=0.5\n"
        "A4 4 r 8 C#5 4. Bb3 2+8\n"
        "channel drums noise\n"
        "[C6 16 [ r 16]x2 ]x3\n",
        "Audio/Test.score");
    EXPECT_FLOAT_EQ(score.tempo, 120.0f);
    EXPECT_TRUE(score.loop);
    ASSERT_EQ(score.channels.size(), 2u);

    const ScoreChannel& lead = score.channels[0];
    EXPECT_EQ(lead.name, "lead");
    EXPECT_EQ(lead.wave, Wave::Square);
    EXPECT_FLOAT_EQ(lead.volume, 0.5f);
    EXPECT_FLOAT_EQ(lead.duty, 0.25f);
    EXPECT_FLOAT_EQ(lead.attack, 0.0f);
    EXPECT_FLOAT_EQ(lead.sustain, 0.4f);
    EXPECT_FLOAT_EQ(lead.gate, 0.5f);
    ASSERT_EQ(lead.notes.size(), 4u);
    EXPECT_FLOAT_EQ(lead.notes[0].frequency, 440.0f);
    // A rest is kept as a note of frequency 0, so it counts in notes.size() and still moves the
    // following notes along.
    EXPECT_FLOAT_EQ(lead.notes[1].frequency, 0.0f);
    EXPECT_NEAR(lead.notes[2].frequency, 554.37f, 0.01f);
    EXPECT_FLOAT_EQ(lead.notes[2].startBeat, 1.5f);
    EXPECT_FLOAT_EQ(lead.notes[2].beats, 1.5f);
    EXPECT_NEAR(lead.notes[3].frequency, 233.08f, 0.01f);
    EXPECT_FLOAT_EQ(lead.notes[3].beats, 2.5f);
    EXPECT_FLOAT_EQ(lead.beats, 5.5f);

    const ScoreChannel& drums = score.channels[1];
    EXPECT_EQ(drums.wave, Wave::Noise);
    ASSERT_EQ(drums.notes.size(), 9u);  // (1 + 2) * 3
    // Each outer pass holds three sixteenths of 0.25 beat, so the second pass opens with note 3 at
    // beat 0.75.
    EXPECT_FLOAT_EQ(drums.notes[3].startBeat, 0.75f);
    EXPECT_FLOAT_EQ(drums.notes[3].frequency, drums.notes[0].frequency);
    EXPECT_FLOAT_EQ(drums.beats, 2.25f);
    // The score is as long as its longest channel, here the lead's 5.5 beats against the drums'
    // 2.25.
    EXPECT_FLOAT_EQ(score.Beats(), 5.5f);
}

// Brackets may touch notes and each other in any spacing; each spelling is the same music.
TEST(Score, TouchingBracketsReadLikeSpacedOnes) {
    const auto notes = [](const std::string& line) {
        const Score score = Score::Parse("tempo 120\nchannel a square\n" + line + "\n", "T.score");
        std::vector<std::pair<float, float>> out;
        for (const ScoreNote& n : score.channels.at(0).notes)
            out.emplace_back(n.frequency, n.startBeat);
        return out;
    };
    const struct {
        const char* touching;
        const char* spaced;
    } cases[] = {
        {"[[C4 8]x2]x2", "[ [ C4 8 ]x2 ]x2"},
        {"[[C4 8]x2 D4 4]x3", "[ [ C4 8 ]x2 D4 4 ]x3"},
        {"[C4 8 [E4 16]x2]x2 G4 4", "[ C4 8 [ E4 16 ]x2 ]x2 G4 4"},
        {"[[[C4 16]x2]x2]x2", "[ [ [ C4 16 ]x2 ]x2 ]x2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(notes(c.touching), notes(c.spaced)) << c.touching;
    }
    EXPECT_EQ(notes("[[C4 8]x2]x2").size(), 4u);
}

struct BadScore {
    const char* text;
    const char* expected;
};

class ScoreErrors : public testing::TestWithParam<BadScore> {};

TEST_P(ScoreErrors, NameTheFileLineAndFault) {
    try {
        Score::Parse(GetParam().text, "Audio/Bad.score");
        FAIL() << "accepted: " << GetParam().text;
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // The colon belongs to the prefix because messages without a line number also have one
        // straight after the file name.
        EXPECT_EQ(message.rfind("Audio/Bad.score:", 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, ScoreErrors,
    testing::Values(
        BadScore{"", "no \"tempo\""}, BadScore{"tempo fast\n", ":1: tempo wants"},
        BadScore{"tempo 120\n", "no channels"},
        BadScore{"channel a square\n", ":1: \"tempo\" must come before"},
        BadScore{"tempo 120\nC4 4\n", ":2: notes before the first"},
        BadScore{"tempo 120\nchannel a sine\nC4 4\n", ":2: unknown wave \"sine\""},
        BadScore{"tempo 120\nchannel a square volume=2\nC4 4\n", ":2: volume must be within"},
        BadScore{"tempo 120\nchannel a square pan=1\nC4 4\n", ":2: unknown channel option"},
        BadScore{"tempo 120\nchannel a square volume\nC4 4\n", ":2: channel option \"volume\""},
        BadScore{"tempo 120\nchannel a square\nH4 4\n", ":3: bad note \"H4\""},
        BadScore{"tempo 120\nchannel a square\nC9 4\n", ":3: bad note \"C9\""},
        BadScore{"tempo 120\nchannel a square\nC4 3\n", ":3: bad length \"3\""},
        BadScore{"tempo 120\nchannel a square\nC4\n", ":3: \"C4\" has no length"},
        BadScore{"tempo 120\nchannel a square\n[ C4 4\n", ":3: '[' is never closed"},
        BadScore{"tempo 120\nchannel a square\nC4 4 ]x2\n", ":3: ']' without '['"},
        BadScore{"tempo 120\nchannel a square\n[ C4 4 ]x0\n", ":3: repeat count \"0\""},
        BadScore{"tempo 120\nchannel a square\n", "channel \"a\" has no notes"},
        // Limits on what one score may ask the synthesiser for, each a few bytes of text.
        BadScore{"tempo 600\nchannel a square\n[ [ C4 32 ]x256 ]x128\nchannel b square\n"
                 "[ [ C4 32 ]x256 ]x128\nchannel c square\n[ [ C4 32 ]x256 ]x128\n",
                 ":7: more than 65536 notes"},
        BadScore{"tempo 10\nchannel a square\n[C4 1]x256\n",
                 ":3: the channel would last 6144 s, longer than the 600 s"},
        BadScore{
            "tempo 10\nchannel a square\nC4 1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1\n",
            ":3: the channel would last 624 s"},
        BadScore{"tempo 600\nchannel a square release=10\n[ [ C4 32 ]x256 ]x100\n",
                 "the notes sound for 256"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace rr
