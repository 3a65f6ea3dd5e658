#include "app/RunRecord.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace rr {

namespace {

enum Op : std::uint8_t {
    OpDt = 0x01,
    OpScreen = 0x02,
    OpIdle = 0x03,
    OpFrame = 0x04,
    OpRandomId = 0x05,
    EvPointer = 0x10,
    EvWheel = 0x11,
    EvKeyDown = 0x12,
    EvKeyUp = 0x13,
    EvQuit = 0x14,
    EvLife = 0x15,
};

// A block holds at most this many frames, so a killed run loses no more than these (without
// input) and a whole game's headless record stays a few blocks of idle runs.
constexpr std::uint64_t kFramesPerBlock = 600;
// No block is larger: anything claiming more is damage, not data.
constexpr std::uint32_t kMaxBlock = 16u << 20;
// A random id is a short text.
constexpr std::uint64_t kMaxRandomId = 256;
// Events one frame can carry (a frame's worth of a restless mouse is far fewer).
constexpr std::uint64_t kMaxEvents = 1u << 16;

const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFu));
}

void PutF32(std::string& out, float f) {
    std::uint32_t v = 0;
    std::memcpy(&v, &f, sizeof v);
    PutU32(out, v);
}

void PutVarint(std::string& out, std::uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7Fu) | 0x80u));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

std::uint64_t ZigZag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}

std::int64_t UnZigZag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1u);
}

std::uint32_t GetU32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

// Reads the operations of one block's payload; running past its end throws Cut.
struct Cut {};
struct Bad {
    std::string why;
};

class OpReader {
public:
    OpReader(const std::string& bytes, std::size_t at, std::size_t end)
        : bytes_(bytes), at_(at), end_(end) {}

    bool AtEnd() const { return at_ >= end_; }
    std::size_t at() const { return at_; }
    std::uint8_t Byte() {
        if (at_ >= end_)
            throw Cut{};
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint8_t PeekByte() const { return static_cast<std::uint8_t>(bytes_[at_]); }
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7Fu) << shift;
            if ((b & 0x80u) == 0)
                return v;
        }
        throw Bad{"a number runs on past ten bytes"};
    }
    float F32() {
        if (end_ - at_ < 4 || at_ > end_)
            throw Cut{};
        const std::uint32_t v = GetU32(bytes_, at_);
        at_ += 4;
        float f = 0.0f;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
    std::string Text(std::uint64_t length) {
        if (length > end_ - at_)
            throw Cut{};
        std::string s = bytes_.substr(at_, static_cast<std::size_t>(length));
        at_ += static_cast<std::size_t>(length);
        return s;
    }

private:
    const std::string& bytes_;
    std::size_t at_;
    std::size_t end_;
};

Key KeyFrom(std::uint8_t v) {
    if (v == 0 || v >= static_cast<std::uint8_t>(Key::Count))
        throw Bad{"a key numbered " + std::to_string(v) + " that the game does not have"};
    return static_cast<Key>(v);
}

// One frame's events, appended to `input`.
void ReadEvents(OpReader& r, FrameInput& input) {
    const std::uint64_t n = r.Varint();
    if (n > kMaxEvents)
        throw Bad{"a frame with " + std::to_string(n) + " events"};
    for (std::uint64_t i = 0; i < n; ++i) {
        switch (r.Byte()) {
            case EvPointer: {
                const std::uint8_t phase = r.Byte();
                if (phase > static_cast<std::uint8_t>(PointerPhase::Cancel))
                    throw Bad{"a pointer step of kind " + std::to_string(phase)};
                PointerEvent e;
                e.phase = static_cast<PointerPhase>(phase);
                e.pointer = UnZigZag(r.Varint());
                e.position.x = r.F32();
                e.position.y = r.F32();
                input.pointer.push_back(e);
                break;
            }
            case EvWheel: {
                WheelEvent e;
                e.position.x = r.F32();
                e.position.y = r.F32();
                e.steps = r.F32();
                input.wheel.push_back(e);
                break;
            }
            case EvKeyDown:
                input.pressed.push_back(KeyFrom(r.Byte()));
                break;
            case EvKeyUp:
                input.released.push_back(KeyFrom(r.Byte()));
                break;
            case EvQuit:
                input.quit = true;
                break;
            case EvLife: {
                const std::uint8_t v = r.Byte();
                if (v >= static_cast<std::uint8_t>(LifeEvent::Count))
                    throw Bad{"an app life event numbered " + std::to_string(v)};
                input.life.push_back(static_cast<LifeEvent>(v));
                break;
            }
            default:
                throw Bad{"an input event of unknown kind"};
        }
    }
}

float CheckedDt(float dt) {
    // Game time only goes forward, and no frame lasts longer than a minute.
    if (!(dt >= 0.0f && dt <= 60.0f))
        throw Bad{"a frame step of " + std::to_string(dt) + " s"};
    return dt;
}

Vec2 CheckedScreen(float w, float h) {
    if (!(w >= 1.0f && h >= 1.0f && w <= 65536.0f && h <= 65536.0f))
        throw Bad{"a screen of " + std::to_string(w) + "x" + std::to_string(h) + " pixels"};
    return Vec2{w, h};
}

std::string Describe(std::size_t offset, std::uint64_t frames) {
    return "at byte " + std::to_string(offset) + " (after frame " + std::to_string(frames) + ")";
}

}  // namespace

std::uint32_t Crc32(std::string_view bytes, std::uint32_t crc) {
    const auto& table = CrcTable();
    crc = ~crc;
    for (const char ch : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

// --- header ------------------------------------------------------------------------------

Json RecordHeader::ToJson() const {
    return Json{{"format", 1},
                {"build", build},
                {"content", content},
                {"seed", seed},
                {"options", options},
                {"files", files},
                {"screen", Json::array({screen.x, screen.y})}};
}

RecordHeader RecordHeader::FromJson(const Json& json) {
    auto need = [&](const char* key) -> const Json& {
        if (!json.is_object() || !json.contains(key))
            throw std::runtime_error(std::string("the record's header has no \"") + key + "\"");
        return json.at(key);
    };
    auto wrong = [](const char* key, const char* what) {
        return std::runtime_error(std::string("the record's header: \"") + key + "\" is not " +
                                  what);
    };
    const Json& format = need("format");
    if (!format.is_number_integer())
        throw wrong("format", "a whole number");
    if (format.get<int>() != 1) {
        throw std::runtime_error("the record is of format " + format.dump() +
                                 "; this build reads format 1");
    }
    RecordHeader h;
    if (!need("build").is_string())
        throw wrong("build", "a text");
    h.build = json.at("build").get<std::string>();
    if (!need("content").is_object())
        throw wrong("content", "an object");
    h.content = json.at("content");
    for (const auto& [folder, hash] : h.content.items()) {
        if (!hash.is_string())
            throw wrong("content", "an object of texts");
    }
    if (!need("seed").is_number_unsigned())
        throw wrong("seed", "a whole number >= 0");
    h.seed = json.at("seed").get<std::uint64_t>();
    if (!need("options").is_object())
        throw wrong("options", "an object");
    h.options = json.at("options");
    if (!need("files").is_object())
        throw wrong("files", "an object");
    h.files = json.at("files");
    for (const auto& [name, contents] : h.files.items()) {
        if (!contents.is_string() || name.empty() || name.find('/') != std::string::npos ||
            name == "." || name == "..") {
            throw wrong("files", "an object of plain file names and texts");
        }
    }
    const Json& screen = need("screen");
    if (!screen.is_array() || screen.size() != 2 || !screen[0].is_number() ||
        !screen[1].is_number()) {
        throw wrong("screen", "[width, height]");
    }
    try {
        h.screen = CheckedScreen(screen[0].get<float>(), screen[1].get<float>());
    } catch (const Bad& bad) {
        throw std::runtime_error("the record's header: " + bad.why);
    }
    return h;
}

// --- writer ------------------------------------------------------------------------------

RecordWriter::RecordWriter(const std::string& path, const RecordHeader& header, std::size_t limit)
    : path_(path), limit_(limit) {
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        throw std::runtime_error("cannot write the record " + path + ": " +
                                 std::strerror(errno));
    }
    // The record holds the preference file, user id included: the user's alone.
    ::fchmod(::fileno(file_), 0600);
    std::string start(kRecordMagic);
    if (std::fwrite(start.data(), 1, start.size(), file_) != start.size()) {
        std::fclose(file_);
        file_ = nullptr;
        throw std::runtime_error("cannot write the record " + path);
    }
    written_ = start.size();
    WriteBlock('H', header.ToJson().dump());
    std::fflush(file_);
    // The bound is on what the run adds: a header holding a large preference file still
    // leaves the frames their room.
    if (limit_ > 0)
        limit_ += written_;
    screen_ = header.screen;
}

RecordWriter::~RecordWriter() {
    if (file_ != nullptr)
        Finish("the run ended without saying why");
}

void RecordWriter::WriteBlock(char kind, const std::string& payload) {
    std::string block;
    block.reserve(payload.size() + 9);
    block.push_back(kind);
    PutU32(block, static_cast<std::uint32_t>(payload.size()));
    block += payload;
    PutU32(block, Crc32(block));
    if (std::fwrite(block.data(), 1, block.size(), file_) == block.size())
        written_ += block.size();
}

void RecordWriter::Flush() {
    if (file_ == nullptr || full_)
        return;
    if (idle_ > 0) {
        pending_.push_back(static_cast<char>(OpIdle));
        PutVarint(pending_, idle_);
        idle_ = 0;
    }
    if (pending_.empty())
        return;
    std::string payload;
    PutVarint(payload, blockFirst_);
    payload += pending_;
    // The end mark must fit after this block too.
    if (limit_ > 0 && written_ + payload.size() + 9 + 128 > limit_) {
        full_ = true;
        frames_ = blockFirst_;
        WriteBlock('E', Json{{"frames", blockFirst_},
                             {"why", "the record reached its bound of " +
                                         std::to_string(limit_) + " bytes"}}
                            .dump());
        std::fflush(file_);
        pending_.clear();
        return;
    }
    WriteBlock('F', payload);
    std::fflush(file_);
    pending_.clear();
    blockFirst_ = frames_;
    pendingFrames_ = 0;
}

void RecordWriter::Frame(const FrameInput& input, Vec2 screen) {
    if (file_ == nullptr || full_)
        return;
    // Stored as seconds in a float, which gives back the same whole ticks when read.
    const auto dt = static_cast<float>(FrameClock::ToSeconds(input.dtTicks));
    const bool changes = dt != dt_ || screen.x != screen_.x || screen.y != screen_.y;
    const bool events = !input.pointer.empty() || !input.wheel.empty() ||
                        !input.pressed.empty() || !input.released.empty() ||
                        !input.life.empty() || input.quit;
    if (changes || events) {
        if (idle_ > 0) {
            pending_.push_back(static_cast<char>(OpIdle));
            PutVarint(pending_, idle_);
            idle_ = 0;
        }
        if (dt != dt_) {
            pending_.push_back(static_cast<char>(OpDt));
            PutF32(pending_, dt);
            dt_ = dt;
        }
        if (screen.x != screen_.x || screen.y != screen_.y) {
            pending_.push_back(static_cast<char>(OpScreen));
            PutF32(pending_, screen.x);
            PutF32(pending_, screen.y);
            screen_ = screen;
        }
    }
    ++frames_;
    ++pendingFrames_;
    if (!events) {
        ++idle_;
    } else {
        pending_.push_back(static_cast<char>(OpFrame));
        PutVarint(pending_, input.pointer.size() + input.wheel.size() + input.pressed.size() +
                                input.released.size() + input.life.size() + (input.quit ? 1 : 0));
        for (const PointerEvent& e : input.pointer) {
            pending_.push_back(static_cast<char>(EvPointer));
            pending_.push_back(static_cast<char>(e.phase));
            PutVarint(pending_, ZigZag(e.pointer));
            PutF32(pending_, e.position.x);
            PutF32(pending_, e.position.y);
        }
        for (const WheelEvent& e : input.wheel) {
            pending_.push_back(static_cast<char>(EvWheel));
            PutF32(pending_, e.position.x);
            PutF32(pending_, e.position.y);
            PutF32(pending_, e.steps);
        }
        for (Key k : input.pressed) {
            pending_.push_back(static_cast<char>(EvKeyDown));
            pending_.push_back(static_cast<char>(k));
        }
        for (Key k : input.released) {
            pending_.push_back(static_cast<char>(EvKeyUp));
            pending_.push_back(static_cast<char>(k));
        }
        if (input.quit)
            pending_.push_back(static_cast<char>(EvQuit));
        for (LifeEvent l : input.life) {
            pending_.push_back(static_cast<char>(EvLife));
            pending_.push_back(static_cast<char>(l));
        }
    }
    // An input is never left in memory: a kill right after it still finds it in the file.
    if (events || pendingFrames_ >= kFramesPerBlock)
        Flush();
}

void RecordWriter::RandomId(std::string_view id) {
    if (file_ == nullptr || full_)
        return;
    if (idle_ > 0) {
        pending_.push_back(static_cast<char>(OpIdle));
        PutVarint(pending_, idle_);
        idle_ = 0;
    }
    const std::string_view kept = id.substr(0, kMaxRandomId);
    pending_.push_back(static_cast<char>(OpRandomId));
    PutVarint(pending_, kept.size());
    pending_.append(kept);
    Flush();
}

void RecordWriter::Finish(const std::string& why) {
    if (file_ == nullptr)
        return;
    Flush();
    if (!full_)
        WriteBlock('E', Json{{"frames", frames_}, {"why", why}}.dump());
    std::fclose(file_);
    file_ = nullptr;
}

// --- reader ------------------------------------------------------------------------------

RecordReader RecordReader::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the record " + path + ": " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    try {
        return RecordReader(bytes.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

RecordReader::RecordReader(std::string bytes) : bytes_(std::move(bytes)) {
    Scan();
    screen_ = header_.screen;
}

void RecordReader::Scan() {
    if (bytes_.compare(0, kRecordMagic.size(), kRecordMagic) != 0)
        throw std::runtime_error("not a record of this game (it does not begin with RRREC1)");
    std::size_t at = kRecordMagic.size();
    bool haveHeader = false;
    float dt = 0.0f;
    while (at < bytes_.size()) {
        if (bytes_.size() - at < 9) {
            problem_ = "the record is cut short " + Describe(at, frames_) +
                       ": its last block is incomplete";
            break;
        }
        const char kind = bytes_[at];
        const std::uint32_t length = GetU32(bytes_, at + 1);
        if (length > kMaxBlock) {
            problem_ = "the record is damaged " + Describe(at, frames_) + ": a block claims " +
                       std::to_string(length) + " bytes";
            break;
        }
        if (bytes_.size() - at - 9 < length) {
            problem_ = "the record is cut short " + Describe(at, frames_) +
                       ": its last block is incomplete";
            break;
        }
        const std::uint32_t stored = GetU32(bytes_, at + 5 + length);
        // The fuzz target reads past the checks, or it would never get beyond them.
#ifdef RR_RECORD_FUZZING
        const bool checked = (static_cast<void>(stored), true);
#else
        const bool checked = Crc32(std::string_view(bytes_).substr(at, 5 + length)) == stored;
#endif
        if (!checked) {
            problem_ = "the record is damaged " + Describe(at, frames_) +
                       ": a block's check does not match its contents";
            break;
        }
        const std::size_t begin = at + 5;
        const std::size_t end = begin + length;
        if (!haveHeader) {
            if (kind != 'H')
                throw std::runtime_error("the record's first block is not its header");
            Json json = Json::parse(bytes_.begin() + static_cast<std::ptrdiff_t>(begin),
                                    bytes_.begin() + static_cast<std::ptrdiff_t>(end), nullptr,
                                    false);
            if (json.is_discarded())
                throw std::runtime_error("the record's header is not JSON");
            header_ = RecordHeader::FromJson(json);
            haveHeader = true;
        } else if (kind == 'F') {
            // Checks every operation now, so playing back never meets a fault halfway.
            std::uint64_t frames = frames_;
            try {
                OpReader r(bytes_, begin, end);
                if (r.Varint() != frames_)
                    throw Bad{"a block of frames out of order"};
                FrameInput scratch;
                while (!r.AtEnd()) {
                    switch (r.Byte()) {
                        case OpDt:
                            dt = CheckedDt(r.F32());
                            break;
                        case OpScreen: {
                            const float w = r.F32();
                            CheckedScreen(w, r.F32());
                            break;
                        }
                        case OpIdle: {
                            const std::uint64_t n = r.Varint();
                            if (n == 0 || n > (1ull << 40))
                                throw Bad{"a run of " + std::to_string(n) + " frames"};
                            frames += n;
                            break;
                        }
                        case OpFrame:
                            scratch.Clear();
                            ReadEvents(r, scratch);
                            ++frames;
                            break;
                        case OpRandomId: {
                            const std::uint64_t n = r.Varint();
                            if (n > kMaxRandomId)
                                throw Bad{"a random id of " + std::to_string(n) + " bytes"};
                            r.Text(n);
                            break;
                        }
                        default:
                            throw Bad{"an operation of unknown kind"};
                    }
                }
            } catch (const Cut&) {
                problem_ = "the record is damaged " + Describe(at, frames_) +
                           ": a block of frames ends in the middle of one";
                break;
            } catch (const Bad& bad) {
                problem_ = "the record is damaged " + Describe(at, frames_) + ": " + bad.why;
                break;
            }
            (void)dt;
            blocks_.push_back(Block{begin, end});
            frames_ = frames;
        } else if (kind == 'E') {
            Json json = Json::parse(bytes_.begin() + static_cast<std::ptrdiff_t>(begin),
                                    bytes_.begin() + static_cast<std::ptrdiff_t>(end), nullptr,
                                    false);
            if (json.is_discarded() || !json.is_object()) {
                problem_ = "the record is damaged " + Describe(at, frames_) +
                           ": its end mark is not JSON";
                break;
            }
            end_ = std::move(json);
            at = end + 4;
            if (at != bytes_.size())
                problem_ = "the record goes on after its end mark " + Describe(at, frames_);
            break;
        } else {
            problem_ = "the record is damaged " + Describe(at, frames_) +
                       ": a block of unknown kind";
            break;
        }
        at = end + 4;
    }
    if (!haveHeader)
        throw std::runtime_error(problem_.empty() ? std::string("the record has no header")
                                                  : "the record's header is unusable: " + problem_);
    if (problem_.empty() && end_.is_null())
        problem_ = "the record has no end mark: the run was stopped after frame " +
                   std::to_string(frames_);
    // The ids drawn before the first frame lead the first block.
    if (!blocks_.empty()) {
        OpReader r(bytes_, blocks_[0].begin, blocks_[0].end);
        r.Varint();
        while (!r.AtEnd() && r.PeekByte() == OpRandomId) {
            r.Byte();
            early_.push_back(r.Text(r.Varint()));
        }
        at_ = r.at();
    }
}

bool RecordReader::Next(RecordedFrame& frame) {
    frame.input.Clear();
    frame.randomIds.clear();
    if (read_ >= frames_ || blocks_.empty())
        return false;
    auto reader = [&]() -> OpReader {
        return OpReader(bytes_, at_, blocks_[block_].end);
    };
    // Moves on to the next block when this one is done; false after the last.
    auto nextBlock = [&]() {
        while (at_ >= blocks_[block_].end) {
            if (block_ + 1 >= blocks_.size())
                return false;
            ++block_;
            OpReader r(bytes_, blocks_[block_].begin, blocks_[block_].end);
            r.Varint();
            at_ = r.at();
        }
        return true;
    };
    bool produced = false;
    if (idleLeft_ > 0) {
        --idleLeft_;
        produced = true;
    }
    try {
        while (!produced) {
            if (!nextBlock())
                return false;
            OpReader r = reader();
            switch (r.Byte()) {
                case OpDt:
                    dt_ = r.F32();
                    break;
                case OpScreen: {
                    const float w = r.F32();
                    screen_ = Vec2{w, r.F32()};
                    break;
                }
                case OpIdle:
                    idleLeft_ = r.Varint() - 1;
                    produced = true;
                    break;
                case OpFrame:
                    ReadEvents(r, frame.input);
                    produced = true;
                    break;
                case OpRandomId:
                    // Only where no frame came before: already taken as an early id.
                    r.Text(r.Varint());
                    break;
                default:
                    return false;
            }
            at_ = r.at();
        }
        // The ids this frame drew follow it, possibly in the next block.
        if (idleLeft_ == 0) {
            while (nextBlock()) {
                OpReader r = reader();
                if (r.PeekByte() != OpRandomId)
                    break;
                r.Byte();
                frame.randomIds.push_back(r.Text(r.Varint()));
                at_ = r.at();
            }
        }
    } catch (const Cut&) {
        return false;
    } catch (const Bad&) {
        return false;
    }
    frame.input.dtTicks = FrameClock::ToTicks(static_cast<double>(dt_));
    frame.screen = screen_;
    ++read_;
    return true;
}

}  // namespace rr
