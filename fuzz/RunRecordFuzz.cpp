// The record a replay reads (--replay FILE), as it may come from a bug report: cut, damaged or
// made up. Opening either refuses it with std::runtime_error or plays exactly the frames it
// says are usable, each one sound; writing those frames again reads back the same.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/RunRecord.hpp"
#include "platform/engine/FrameClock.hpp"

namespace {

bool Sound(const rr::RecordedFrame& f) {
    if (!(f.input.dtTicks >= 0 && f.input.dtTicks <= 60 * rr::FrameClock::kTicksPerSecond))
        return false;
    if (!(f.screen.x >= 1.0f && f.screen.y >= 1.0f))
        return false;
    for (rr::Key k : f.input.pressed) {
        if (k == rr::Key::Unknown || k >= rr::Key::Count)
            return false;
    }
    for (const rr::PointerEvent& e : f.input.pointer) {
        if (e.phase > rr::PointerPhase::Cancel)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string again = (std::filesystem::temp_directory_path() /
                                      ("rr_fuzz_record_" + std::to_string(::getpid())))
                                         .string();
    std::vector<rr::RecordedFrame> frames;
    try {
        rr::RecordReader reader(std::string(reinterpret_cast<const char*>(data), size));
        rr::RecordedFrame frame;
        while (reader.Next(frame)) {
            if (!Sound(frame))
                __builtin_trap();
            frames.push_back(frame);
            if (frames.size() > 100000)
                return 0;  // a long idle run: nothing more to learn from it
        }
        if (frames.size() != reader.frames())
            __builtin_trap();
        {
            rr::RecordWriter writer(again, reader.header());
            for (const rr::RecordedFrame& f : frames) {
                writer.Frame(f.input, f.screen);
                for (const std::string& id : f.randomIds)
                    writer.RandomId(id);
            }
            writer.Finish("again");
        }
        rr::RecordReader back = rr::RecordReader::FromFile(again);
        if (!back.problem().empty() || back.frames() != frames.size())
            __builtin_trap();
        rr::RecordedFrame f;
        for (const rr::RecordedFrame& expected : frames) {
            if (!back.Next(f) || f.input.pointer.size() != expected.input.pointer.size() ||
                f.input.pressed != expected.input.pressed || f.input.dtTicks != expected.input.dtTicks ||
                f.randomIds != expected.randomIds)
                __builtin_trap();
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
