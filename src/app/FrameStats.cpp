#include "app/FrameStats.hpp"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/text/TextParsing.hpp"

namespace rr {
namespace {

// 2 s and 500000000 ns give 2500 ms.
double ClockMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

double FrameStats::ThreadCpuMs() {
    return ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

double FrameStats::ProcessCpuMs() {
    return ClockMs(CLOCK_PROCESS_CPUTIME_ID);
}

double FrameStats::MsSinceProcessStart() {
    // The start time is field 22 of /proc/self/stat, counted after the command's closing paren
    // (the command itself may hold spaces and parens).
    std::string stat;
    if (!ReadWholeFile("/proc/self/stat", stat))
        return -1.0;
    // The last paren, since the command may itself contain one.
    const std::size_t paren = stat.rfind(')');
    if (paren == std::string::npos)
        return -1.0;
    const char* p = stat.c_str() + paren + 1;
    // p starts just before field 3 and each pass skips one field, so 19 passes leave it just
    // before field 22. strtoull skips the space that remains.
    for (int i = 3; i < 22; ++i) {
        while (*p == ' ')
            ++p;
        while (*p != ' ' && *p != '\0')
            ++p;
    }
    const unsigned long long start = std::strtoull(p, nullptr, 10);
    // The start is counted in clock ticks since boot, so it is set against the boot clock: at 100
    // ticks a second, 12345 ticks are 123450 ms.
    return ClockMs(CLOCK_BOOTTIME) -
           static_cast<double>(start) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long FrameStats::StatusKb(const char* key) {
    std::string status;
    if (!ReadWholeFile("/proc/self/status", status))
        return -1;
    const std::string_view name = key;
    long kb = -1;
    ForEachLine(status, [&](std::string_view line) {
        // The colon must follow the key directly, so a key that is merely the start of a longer
        // name does not match. strtol skips the padding after the colon and stops at the unit.
        if (kb < 0 && line.size() > name.size() && line.substr(0, name.size()) == name &&
            line[name.size()] == ':')
            kb = std::strtol(std::string(line.substr(name.size() + 1)).c_str(), nullptr, 10);
    });
    return kb;
}

void FrameStats::Print(std::FILE* out) const {
    std::fprintf(out, "frames=%llu\n", static_cast<unsigned long long>(frames_.Count()));
    std::fprintf(out, "frame_cpu_min_ms=%.3f\n", frames_.Min());
    std::fprintf(out, "frame_cpu_median_ms=%.3f\n", frames_.Quantile(0.5));
    std::fprintf(out, "frame_cpu_p99_ms=%.3f\n", frames_.Quantile(0.99));
    std::fprintf(out, "frame_cpu_max_ms=%.3f\n", frames_.Max());
    std::fprintf(out, "frame_cpu_avg_after10_ms=%.3f\n", frames_.MeanAfterWarmUp());
    if (process_.Count() > 0) {
        std::fprintf(out, "process_cpu_median_ms=%.3f\n", process_.Quantile(0.5));
        std::fprintf(out, "process_cpu_avg_after10_ms=%.3f\n", process_.MeanAfterWarmUp());
    }
    if (coveredScreens_ >= 0)
        std::fprintf(out, "covered_screens_per_frame=%.2f\n", coveredScreens_);
    std::fprintf(out, "first_frame_ms=%.0f\n", firstPresentMs_);
    std::fprintf(out, "peak_rss_kb=%ld\n", StatusKb("VmHWM"));
}

}  // namespace rr
