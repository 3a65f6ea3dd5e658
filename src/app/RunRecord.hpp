#pragma once

// The record of a run (--record, --replay, the session's rolling record): what the run's
// outcome depends on, so that playing it back gives the same game frame for frame.
//
// The file is a magic line and then blocks, each `kind (1 byte) | length (u32 LE) | payload |
// CRC-32 of kind, length and payload (u32 LE)`, appended as the run goes:
//   'H' once, first: a JSON object (build and content identity, seed, options, the data folder's
//       files as the run found them, the first screen size)
//   'F' frames: varint first frame index, then operations, each an opcode byte:
//       0x01 f32          the frame step of the frames that follow, in seconds (whole ticks
//                         of the frame clock, which a float gives back exactly)
//       0x02 f32 f32      the screen size (pixels) from the frames that follow
//       0x03 varint n     n frames without input
//       0x04 varint n ... one frame with n input events (below)
//       0x05 varint len   a random id the frame just before drew (len bytes of text)
//     events: 0x10 phase u8, pointer zigzag varint, x f32, y f32 (pointer step)
//             0x11 x f32, y f32, steps f32 (wheel)   0x12 key u8 (down)   0x13 key u8 (up)
//             0x14 (quit)   0x15 u8 (app life cycle, LifeEvent)
//   'E' once, last: a JSON object (frames, why the run ended)
// A killed run leaves no 'E' and at most the frames without input since its last block
// unwritten; every input is written in the block of its own frame. Numbers are little-endian.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Backend.hpp"
#include <nlohmann/json.hpp>

#include "platform/services/Json.hpp"

namespace rr {

// The first bytes of every record.
inline constexpr std::string_view kRecordMagic = "RRREC1\n";

// The header: everything the run started from.
struct RecordHeader {
    std::string build;       // the build identity (RunIdentity::Build)
    Json content;            // {"Audio": "hash", "GameData": "hash", ...}
    std::uint64_t seed = 0;  // the random source's seed
    Json options;            // the command line's options that shape the game
    // The data folder's files as the run found them: name -> contents (a missing file absent).
    Json files = Json::object();
    Vec2 screen;

    Json ToJson() const;
    // Throws std::runtime_error naming the member at fault.
    static RecordHeader FromJson(const Json& json);
};

// Writes a record as the run goes. Every write goes straight to the file (no buffering beyond
// one block), so whatever killed the run, the file holds every block finished before.
class RecordWriter {
public:
    // Creates (or empties) `path` and writes the header. `limit` > 0 bounds what follows the
    // header: once the next block would pass it, an end mark saying so is written and the
    // record stops. Throws
    // std::runtime_error naming the file when it cannot be written.
    RecordWriter(const std::string& path, const RecordHeader& header, std::size_t limit = 0);
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // One frame: its input as the engine gets it and the screen size it sees.
    void Frame(const FrameInput& input, Vec2 screen);
    // A random id drawn during the last frame written (or before the first).
    void RandomId(std::string_view id);
    // Writes the frames still pending (a block of frames without input is held back until it
    // is full), so that the file is the run up to now.
    void Sync() { Flush(); }
    // Writes what is pending and the end mark; the record is then closed. `why` says how
    // the run ended.
    void Finish(const std::string& why);

    const std::string& path() const { return path_; }
    std::uint64_t frames() const { return frames_; }
    // Bytes in the file so far.
    std::size_t size() const { return written_; }
    // Whether the record stopped at its bound.
    bool full() const { return full_; }
    bool finished() const { return file_ == nullptr; }

private:
    void WriteBlock(char kind, const std::string& payload);
    void Flush();

    std::string path_;
    std::FILE* file_ = nullptr;
    std::size_t limit_;
    std::size_t written_ = 0;
    bool full_ = false;
    std::uint64_t frames_ = 0;      // frames written or pending
    std::uint64_t blockFirst_ = 0;  // the first frame of the pending block
    std::string pending_;           // operations of the block being built
    std::uint64_t idle_ = 0;        // frames without input not yet in pending_
    std::uint64_t pendingFrames_ = 0;
    float dt_ = -1.0f;  // the step last written
    Vec2 screen_{-1.0f, -1.0f};
};

// One frame read back.
struct RecordedFrame {
    FrameInput input;
    Vec2 screen;
    std::vector<std::string> randomIds;  // drawn during this frame
};

// Reads a record. Opening checks every block and keeps those before the first fault, so a
// damaged or cut record plays up to the fault and Problem() says where it stopped.
class RecordReader {
public:
    // Throws std::runtime_error when the bytes are no record or its header is unusable.
    explicit RecordReader(std::string bytes);
    static RecordReader FromFile(const std::string& path);

    const RecordHeader& header() const { return header_; }
    // The random ids drawn before the first frame.
    const std::vector<std::string>& earlyRandomIds() const { return early_; }
    // Frames in the usable part.
    std::uint64_t frames() const { return frames_; }
    // Empty for a whole record; else where and why the usable part ends.
    const std::string& problem() const { return problem_; }
    // The end mark, or null when the record has none (a killed run, or a cut record).
    const Json& end() const { return end_; }

    // The next frame; false after the last usable one.
    bool Next(RecordedFrame& frame);
    std::uint64_t framesRead() const { return read_; }

private:
    void Scan();
    // Decodes operations of the block at `block_` from `at_` until a frame is complete.
    bool Decode(RecordedFrame* frame, std::uint64_t* counted);

    std::string bytes_;
    RecordHeader header_;
    std::vector<std::string> early_;
    Json end_;
    std::string problem_;
    std::uint64_t frames_ = 0;
    // Usable frame blocks: payload offset and end.
    struct Block {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Block> blocks_;
    // Playback position.
    std::size_t block_ = 0;
    std::size_t at_ = 0;
    std::uint64_t idleLeft_ = 0;
    float dt_ = 0.0f;
    Vec2 screen_;
    std::uint64_t read_ = 0;
};

// CRC-32 (IEEE), as the blocks carry.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc = 0);

}  // namespace rr
