#include "platform/media/Score.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/text/TextParsing.hpp"

namespace rr {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        std::string_view word = line.substr(start, i - start);
        // Brackets may touch their notes and each other: "[C4 8 D4 8]x2", "[[C4 8]x2]x2".
        while (!word.empty()) {
            if (word.size() > 1 && word.front() == '[') {
                words.push_back(word.substr(0, 1));
                word.remove_prefix(1);
                continue;
            }
            std::size_t close = word.find("]x");
            if (close == std::string_view::npos) {
                words.push_back(word);
                break;
            }
            if (close == 0) {
                close = 2;
                while (close < word.size() && word[close] >= '0' && word[close] <= '9')
                    ++close;
            }
            words.push_back(word.substr(0, close));
            word.remove_prefix(close);
        }
    }
    return words;
}

bool ParseFloat(std::string_view s, float& out) {
    // from_chars for float is missing from some standard libraries we build with; strtof on a
    // bounded copy is portable.
    if (s.empty() || s.size() > 31)
        return false;
    char buffer[32];
    s.copy(buffer, s.size());
    buffer[s.size()] = '\0';
    char* end = nullptr;
    const float value = std::strtof(buffer, &end);
    // The whole word must be consumed, so "0.5x" is refused. strtof also accepts "inf" and "nan";
    // refusing them here lets the callers' range checks use plain comparisons.
    if (end != buffer + s.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Succeeds only if the number fills the whole text; empty text, trailing characters and values too
// large for an int all fail. A minus sign is accepted, so callers check the range themselves.
bool ParseInt(std::string_view s, int& out) {
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
    return error == std::errc{} && end == s.data() + s.size();
}

class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : text_(text), file_(fileName) {}

    Score Run() {
        ForEachLine(text_, [this](std::string_view line) {
            ++line_;
            Line(TrimSpaces(line));
        });
        if (!groups_.empty()) {
            // Points the error at the line of the innermost open bracket rather than at the end of
            // the text.
            line_ = groups_.back().line;
            Fail("'[' is never closed");
        }
        if (score_.tempo <= 0.0f)
            Fail("no \"tempo\"");
        if (score_.channels.empty())
            Fail("no channels");
        // Adds up how long each note sounds: the held part plus the release tail, with rests left
        // out. At tempo 120 a quarter note with the default gate and release counts 1 * 0.9 * 0.5
        // + 0.06 = 0.51 s. Overlapping notes count separately, so many channels or long releases
        // can reach this limit while each channel is within its own.
        double voiceSeconds = 0.0;
        for (const ScoreChannel& channel : score_.channels) {
            if (channel.beats <= 0.0f)
                Fail("channel \"" + channel.name + "\" has no notes");
            for (const ScoreNote& note : channel.notes) {
                if (note.frequency > 0.0f) {
                    voiceSeconds += static_cast<double>(
                        note.beats * channel.gate * score_.SecondsPerBeat() + channel.release);
                }
            }
        }
        if (voiceSeconds > static_cast<double>(Score::kMaxVoiceSeconds)) {
            Fail("the notes sound for " + std::to_string(static_cast<long>(voiceSeconds)) +
                 " s in all, more than the " +
                 std::to_string(static_cast<int>(Score::kMaxVoiceSeconds)) + " s a score may");
        }
        return std::move(score_);
    }

private:
    // An open bracket. It keeps an index rather than a pointer because the note list may
    // reallocate as it grows.
    struct Group {
        std::size_t firstNote = 0;
        int line = 0;
    };

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(file_ + ":" + std::to_string(line_) + ": " + what);
    }

    void Line(std::string_view line) {
        if (line.empty() || line.front() == '#')
            return;
        const std::vector<std::string_view> words = Words(line);
        if (words[0] == "tempo") {
            // Lengths already checked against the old tempo would no longer hold if it could
            // change after a channel has begun.
            if (!score_.channels.empty())
                Fail("\"tempo\" must come before the channels");
            float tempo = 0.0f;
            if (words.size() != 2 || !ParseFloat(words[1], tempo) || tempo < 10.0f ||
                tempo > 600.0f) {
                Fail("tempo wants a number of quarter notes per minute, 10..600");
            }
            score_.tempo = tempo;
            return;
        }
        if (words[0] == "loop") {
            if (words.size() != 1)
                Fail("\"loop\" takes no value");
            score_.loop = true;
            return;
        }
        if (words[0] == "channel") {
            Channel(words);
            return;
        }
        if (score_.channels.empty())
            Fail("notes before the first \"channel\"");
        // A note takes two words, which must be on the same line, while a bracket takes one. Open
        // groups live in a member, so a repeat may span several lines.
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string_view word = words[i];
            if (word == "[") {
                groups_.push_back(Group{Current().notes.size(), line_});
                continue;
            }
            if (word.size() >= 3 && word.substr(0, 2) == "]x") {
                CloseGroup(word.substr(2));
                continue;
            }
            if (i + 1 >= words.size())
                Fail("\"" + std::string(word) + "\" has no length");
            Note(word, words[i + 1]);
            ++i;
        }
    }

    ScoreChannel& Current() { return score_.channels.back(); }

    void Channel(const std::vector<std::string_view>& words) {
        // Tempo 0 means not set yet; going on would make the seconds-per-beat division divide by
        // zero.
        if (score_.tempo <= 0.0f)
            Fail("\"tempo\" must come before the channels");
        // A group's index refers to the notes of the channel it was opened in, so it must not be
        // closed from another one.
        if (!groups_.empty())
            Fail("'[' of the previous channel is never closed");
        if (words.size() < 3)
            Fail("channel wants a name and a wave");
        ScoreChannel channel;
        channel.name = std::string(words[1]);
        if (words[2] == "square")
            channel.wave = Wave::Square;
        else if (words[2] == "triangle")
            channel.wave = Wave::Triangle;
        else if (words[2] == "saw")
            channel.wave = Wave::Saw;
        else if (words[2] == "noise")
            channel.wave = Wave::Noise;
        else
            Fail("unknown wave \"" + std::string(words[2]) + "\" (square, triangle, saw, noise)");
        for (std::size_t i = 3; i < words.size(); ++i) {
            // Without '=' the key is the whole word; the test below rejects that case before the
            // key is used.
            const std::size_t eq = words[i].find('=');
            const std::string_view key = words[i].substr(0, eq);
            float value = 0.0f;
            if (eq == std::string_view::npos || !ParseFloat(words[i].substr(eq + 1), value)) {
                Fail("channel option \"" + std::string(words[i]) + "\" wants name=number");
            }
            // Both bounds are allowed. The value is stored only after the check, so a field keeps
            // its default unless a valid number replaces it.
            auto set = [&](float& field, float low, float high) {
                if (value < low || value > high) {
                    Fail(std::string(key) + " must be within " + std::to_string(low) + ".." +
                         std::to_string(high));
                }
                field = value;
            };
            if (key == "volume")
                set(channel.volume, 0.0f, 1.0f);
            else if (key == "duty")
                set(channel.duty, 0.05f, 0.95f);
            else if (key == "attack")
                set(channel.attack, 0.0f, 10.0f);
            else if (key == "decay")
                set(channel.decay, 0.0f, 10.0f);
            else if (key == "sustain")
                set(channel.sustain, 0.0f, 1.0f);
            else if (key == "release")
                set(channel.release, 0.0f, 10.0f);
            else if (key == "gate")
                set(channel.gate, 0.05f, 1.0f);
            else
                Fail("unknown channel option \"" + std::string(key) + "\"");
        }
        // From here on this is the current channel, and the note lines that follow are added to
        // it.
        score_.channels.push_back(std::move(channel));
    }

    // Appends the group's notes times - 1 more, since the first pass is already in the channel.
    // Inner groups close first, so an outer repeat copies notes that are already expanded: three
    // notes in "[ [ ... ]x2 ]x4" become 6, then 24.
    void CloseGroup(std::string_view count) {
        if (groups_.empty())
            Fail("']' without '['");
        int times = 0;
        if (!ParseInt(count, times) || times < 1 || times > 256) {
            Fail("repeat count \"" + std::string(count) + "\" wants 1..256");
        }
        const Group group = groups_.back();
        groups_.pop_back();
        ScoreChannel& channel = Current();
        // Fixed before copying starts, so the loop below reads only the original notes and not the
        // copies it appends.
        const std::size_t end = channel.notes.size();
        if (end == group.firstNote)
            Fail("empty '[ ]'");
        // The channel's end minus the group's first start. For "[C5 16 D5 16]x2" opened at beat 4
        // this is 4.5 - 4 = 0.5; the copies start at 4.5 and 4.75, and the channel then ends at
        // beat 5.
        const float groupBeats = channel.beats - channel.notes[group.firstNote].startBeat;
        // Checked before copying: nested repeats multiply, and a few bytes could ask for
        // gigabytes of notes.
        const std::size_t groupNotes = end - group.firstNote;
        // The subtraction cannot wrap below zero, because the note count is never allowed past the
        // maximum.
        if (groupNotes * static_cast<std::size_t>(times - 1) > Score::kMaxNotes - notes_) {
            Fail("the repeat makes more than " + std::to_string(Score::kMaxNotes) + " notes");
        }
        CheckLength(channel.beats + groupBeats * static_cast<float>(times - 1));
        for (int t = 1; t < times; ++t) {
            for (std::size_t n = group.firstNote; n < end; ++n) {
                ScoreNote copy = channel.notes[n];
                copy.startBeat += groupBeats * static_cast<float>(t);
                channel.notes.push_back(copy);
            }
        }
        channel.beats += groupBeats * static_cast<float>(times - 1);
        notes_ += groupNotes * static_cast<std::size_t>(times - 1);
    }

    // Returns the length in quarter notes, summing the parts joined by '+'. "4.+16" is 1 + 0.5 +
    // 0.25 = 1.75.
    float Length(std::string_view text) {
        float total = 0.0f;
        std::size_t pos = 0;
        // The <= gives an empty last part a turn, so "4+" is rejected as a bad length instead of
        // being read as "4".
        while (pos <= text.size()) {
            std::size_t plus = text.find('+', pos);
            if (plus == std::string_view::npos)
                plus = text.size();
            std::string_view part = text.substr(pos, plus - pos);
            int dots = 0;
            while (!part.empty() && part.back() == '.') {
                part.remove_suffix(1);
                ++dots;
            }
            int denominator = 0;
            if (!ParseInt(part, denominator) ||
                (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8 &&
                 denominator != 16 && denominator != 32) ||
                dots > 2) {
                Fail("bad length \"" + std::string(text) +
                     "\" (1 2 4 8 16 32, '.' dotted, '+' ties)");
            }
            // A whole note is 4 beats, and each dot adds half of what was added before: "2" is 2
            // beats, "2." is 3 and "2.." is 3.5.
            float beats = 4.0f / static_cast<float>(denominator);
            float add = beats;
            for (int d = 0; d < dots; ++d) {
                add *= 0.5f;
                beats += add;
            }
            total += beats;
            pos = plus + 1;
        }
        return total;
    }

    // Converts a note name to Hz in equal temperament, counting semitones from A4, which is number
    // 69 and 440 Hz. "F#3" is 4 * 12 + 6 = 54, 15 semitones below A4, or about 185 Hz.
    float Pitch(std::string_view text) {
        static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
        if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
            Fail("bad note \"" + std::string(text) + "\" (like C4, F#3, Bb5 or r)");
        }
        // The table is indexed by letter starting at A, but its values count from C, because
        // octave numbers change at C.
        int semitone = semitones[text[0] - 'A'];
        std::size_t i = 1;
        if (text[i] == '#') {
            ++semitone;
            ++i;
        } else if (text[i] == 'b') {
            // May go to -1, and a sharp may reach 12. Both are fine, as the sum below carries into
            // the neighbouring octave: "Cb4" gives 59, the same as "B3".
            --semitone;
            ++i;
        }
        int octave = 0;
        // The first test catches a name that ends after its accidental, such as "C#".
        if (i >= text.size() || !ParseInt(text.substr(i), octave) || octave < 0 || octave > 8) {
            Fail("bad note \"" + std::string(text) + "\" (octave 0..8)");
        }
        const int midi = (octave + 1) * 12 + semitone;
        return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
    }

    // Places the note at the channel's current end and then moves that end on by its length, which
    // keeps the notes in time order. A rest is stored as a note of frequency 0, so it takes up
    // time and counts towards the note limit. Both limits are checked before anything is stored.
    void Note(std::string_view pitch, std::string_view length) {
        ScoreChannel& channel = Current();
        const float frequency = pitch == "r" ? 0.0f : Pitch(pitch);
        const float beats = Length(length);
        if (notes_ >= Score::kMaxNotes)
            Fail("more than " + std::to_string(Score::kMaxNotes) + " notes");
        CheckLength(channel.beats + beats);
        channel.notes.push_back(ScoreNote{frequency, channel.beats, beats});
        ++notes_;
        channel.beats += beats;
    }

    // Fails unless a channel of `beats` quarter notes stays within the longest clip.
    void CheckLength(float beats) const {
        const float seconds = beats * score_.SecondsPerBeat();
        // The negated form also refuses a length that is not a number. At tempo 120 a beat lasts
        // 0.5 s, so a channel may hold up to 1200 beats.
        if (!(seconds <= Score::kMaxSeconds)) {
            Fail("the channel would last " + std::to_string(static_cast<long>(seconds)) +
                 " s, longer than the " + std::to_string(static_cast<int>(Score::kMaxSeconds)) +
                 " s a clip may");
        }
    }

    std::string_view text_;
    // A reference, so the file name must outlive the parser.
    const std::string& file_;
    int line_ = 0;
    Score score_;
    std::size_t notes_ = 0;  // in every channel so far
    std::vector<Group> groups_;
};

}  // namespace

// Channels may differ in length; the longest one decides. Without channels the result is 0.
float Score::Beats() const {
    float beats = 0.0f;
    for (const ScoreChannel& channel : channels)
        beats = std::max(beats, channel.beats);
    return beats;
}

Score Score::Parse(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).Run();
}

}  // namespace rr
