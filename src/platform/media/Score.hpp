#pragma once

// Music and effects as small text scores (assets/Audio/**/*.score), rendered to PCM by
// Synthesizer when a clip is loaded.
//
//     # comment lines start with '#'; blank lines are ignored
//     tempo 120           quarter notes per minute (required, before the first channel)
//     loop                optional: the clip is meant to repeat, so release tails that run past
//                         the end wrap round to its start and the clip is exactly its bars long
//     channel lead square volume=0.25 duty=0.25 attack=0.01 decay=0.1 sustain=0.6 release=0.1
//     E5 8 G5 8 A5 4. r 8 [C5 16 D5 16]x2 C5 2+8
//     channel bass triangle volume=0.4
//     A2 4 E3 4 ...
//
// A channel line names the channel, its wave (square, triangle, saw, noise) and options:
//   volume  0..1 (default 0.3)       duty     square's high fraction 0.05..0.95 (default 0.5)
//   attack, decay, release  seconds (default 0.005, 0.08, 0.06)
//   sustain 0..1, the level held after the decay (default 0.7)
//   gate    0.05..1, the part of each note held before its release starts (default 0.9)
// The lines after it, up to the next channel, are its notes, played one after another:
//   a note is a pitch (C D E F G A B, then '#' or 'b', then the octave 0..8, A4 = 440 Hz) and a
//   length: 1 2 4 8 16 32 (whole, half, quarter ... notes), a '.' for dotted, '+' to tie lengths
//   ("4+16"). "r <length>" is a rest. "[ ... ]xN" repeats what is inside N times (N >= 1; may
//   nest; the brackets may touch the notes: "[C4 8 E4 8]x2").
// For noise the pitch sets how fast the noise changes: high notes hiss, low notes rumble.
// Channels play together and are summed. Errors name the file and the line.
//
// A score is rendered whole when its clip loads, so its size is bounded: at most kMaxNotes notes
// (repeats counted out), no channel longer than kMaxSeconds, and at most kMaxVoiceSeconds of
// notes sounding summed over every note (each note's held part and its release tail).

#include <string>
#include <string_view>
#include <vector>

namespace rr {

enum class Wave { Square, Triangle, Saw, Noise };

struct ScoreNote {
    float frequency = 0.0f;  // Hz; 0 for a rest
    float startBeat = 0.0f;  // quarter notes from the clip's start
    float beats = 0.0f;      // written length in quarter notes
};

struct ScoreChannel {
    std::string name;
    Wave wave = Wave::Square;
    float volume = 0.3f;
    float duty = 0.5f;
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.7f;
    float release = 0.06f;
    float gate = 0.9f;
    std::vector<ScoreNote> notes;  // rests included, in time order
    float beats = 0.0f;            // total length in quarter notes
};

struct Score {
    static constexpr std::size_t kMaxNotes = 65536;
    static constexpr float kMaxSeconds = 600.0f;
    static constexpr float kMaxVoiceSeconds = 7200.0f;

    float tempo = 0.0f;
    bool loop = false;
    std::vector<ScoreChannel> channels;

    float SecondsPerBeat() const { return 60.0f / tempo; }
    // The bars' length in quarter notes: the longest channel.
    float Beats() const;

    // Throws std::runtime_error "<fileName>:<line>: <what>" on malformed input.
    static Score Parse(std::string_view text, const std::string& fileName);
};

}  // namespace rr
