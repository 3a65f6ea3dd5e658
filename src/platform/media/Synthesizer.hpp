#pragma once

// Renders a Score to mono PCM: whole, once, when a short clip is loaded; in steps of a bounded
// amount of work (where there is no thread to render on, a frame does one step); or as a stream
// that renders the next few milliseconds as they are played, so a long track never sits in
// memory whole. All three give the same samples.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/media/Score.hpp"

namespace rr {

class Synthesizer {
public:
    // Samples in -1..1 at `sampleRate`. The length is the score's bars, plus the last release
    // tail unless the score loops (then tails wrap round to the start, so the loop is seamless).
    // Each note starts its wave at phase 0 and follows the channel's ADSR envelope: it rises
    // linearly over `attack`, falls to `sustain` over `decay`, holds until `gate` of its length,
    // then falls linearly to silence over `release`.
    static std::vector<float> Render(const Score& score, int sampleRate);

    // The same render, a few notes at a time; the result is the same samples as Render's.
    class Steps {
    public:
        // Throws as Render does. `score` must outlive this.
        Steps(const Score& score, int sampleRate);
        // Renders whole notes until about `samples` samples of notes are done (at least one
        // note); returns whether the render is finished.
        bool Step(std::size_t samples);
        bool Done() const;
        // The samples. Precondition: Done().
        std::vector<float> Take() { return std::move(out_); }

    private:
        const Score& score_;
        float rate_;
        float secondsPerBeat_;
        std::size_t total_ = 0;
        std::size_t channel_ = 0;
        std::size_t note_ = 0;
        std::uint16_t noise_ = 1;  // the channel's noise state, carried from note to note
        std::vector<float> out_;
    };
    // The same samples as ToInt16(Render(...)), rendered as they are read: the memory a stream
    // holds is its note table and a window of samples, whatever the score's length. A looping
    // score repeats for ever; one that does not is followed by silence. Reads follow one another
    // through the clip; a read costs about what its share of a whole render costs.
    class Stream {
    public:
        // Samples a read renders at a time; a longer read takes several windows.
        static constexpr std::size_t kWindow = 1024;

        // What a stream needs of its score: where each note sounds, and the noise state each
        // noise note starts from. Finding those counts the noise's steps through each noise
        // note (once for notes of one pitch and length): cheap, yet it can be built ahead of
        // the first play a bounded amount at a time (TableSteps), and shared by every stream
        // of the score.
        class Table {
        public:
            // Samples of one pass.
            std::size_t Length() const { return total_; }

        private:
            friend class Stream;
            friend class TableSteps;
            struct Note {
                std::uint32_t channel = 0;
                std::size_t start = 0;   // the sample it starts at
                std::size_t length = 0;  // samples it sounds for, its tail included
                float step = 0.0f;       // of its wave's phase a sample
                float gateTime = 0.0f;
                std::uint16_t noise = 1;  // its channel's noise state when it starts
            };
            std::shared_ptr<const Score> score_;
            float rate_ = 0.0f;
            std::size_t total_ = 0;
            std::vector<Note> notes_;  // in channel order, then the channel's order
            // Notes by where they start, and the longest: the notes sounding in a window are
            // found without looking at every note.
            std::vector<std::uint32_t> byStart_;
            std::size_t longest_ = 0;
            // Notes whose tail runs past a loop's end into its start.
            std::vector<std::uint32_t> wrapping_;
        };
        // Builds a Table a few notes at a time; the table is the same however it is stepped.
        class TableSteps {
        public:
            // Throws as Render does.
            TableSteps(std::shared_ptr<const Score> score, int sampleRate);
            // Adds notes until about `samples` samples' worth of work is done (at least one
            // note); returns whether the table is finished.
            bool Step(std::size_t samples);
            bool Done() const { return done_; }
            // The table. Precondition: Done().
            std::shared_ptr<const Table> Take() { return std::move(table_); }

        private:
            std::shared_ptr<Table> table_;
            std::size_t channel_ = 0;
            std::size_t note_ = 0;
            std::uint16_t noise_ = 1;  // the channel's noise state, carried from note to note
            // Times the noise steps in a note, by its samples walked and its noise step's bits.
            std::unordered_map<std::uint64_t, std::size_t> noiseSteps_;
            bool done_ = false;
        };

        // Builds the score's table whole. Throws as Render does.
        Stream(std::shared_ptr<const Score> score, int sampleRate);
        // A stream of a table built ahead. Precondition: `table` is not null.
        explicit Stream(std::shared_ptr<const Table> table);
        // Samples of one pass (the whole clip, or one loop).
        std::size_t Length() const { return table_->total_; }
        bool Loops() const { return table_->score_->loop; }
        // Whether a clip that does not loop has been read to its end.
        bool Finished() const { return !Loops() && position_ >= Length(); }
        // Writes the next `count` samples. Does not allocate.
        void Read(std::int16_t* out, std::size_t count);
        // Back to the clip's start.
        void Restart() { position_ = 0; }

    private:
        // Where a note was left: the next of its samples, and its wave's state there.
        struct Tone {
            std::size_t next = 0;
            float phase = 0.0f;
            float noisePhase = 0.0f;
            float noiseValue = 0.0f;
            std::uint16_t noise = 1;
            bool begun = false;
        };
        // Adds the samples of notes that sound in [from, from + count) of a pass to window_.
        void RenderWindow(std::size_t from, std::size_t count);
        // Adds note n's samples i in [first, last) at window_[at - from].
        void AddNote(std::size_t n, std::size_t first, std::size_t last, std::size_t from);

        std::shared_ptr<const Table> table_;
        std::size_t position_ = 0;  // within the clip, counting every pass of a loop
        std::vector<Tone> tones_;   // by note
        std::vector<std::uint32_t> sounding_;  // RenderWindow's scratch
        std::vector<float> window_;
    };

    // Samples as signed 16-bit, clipped.
    static std::vector<std::int16_t> ToInt16(const std::vector<float>& samples);
    static std::int16_t ToInt16(float sample);
};

}  // namespace rr
