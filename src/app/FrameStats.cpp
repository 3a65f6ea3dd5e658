#include "app/FrameStats.hpp"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace rr {
namespace {

double ClockMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

double FrameStats::ThreadCpuMs() {
    return ClockMs(CLOCK_THREAD_CPUTIME_ID);
}

double FrameStats::MsSinceProcessStart() {
    std::ifstream file("/proc/self/stat");
    std::string line;
    std::getline(file, line);
    const std::size_t paren = line.rfind(')');
    if (paren == std::string::npos)
        return -1.0;
    std::istringstream fields(line.substr(paren + 2));
    std::string field;
    for (int i = 3; i < 22; ++i)
        fields >> field;
    unsigned long long start = 0;
    fields >> start;
    return ClockMs(CLOCK_BOOTTIME) -
           static_cast<double>(start) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long FrameStats::StatusKb(const char* key) {
    std::ifstream file("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(file, line)) {
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':') {
            return std::strtol(line.c_str() + n + 1, nullptr, 10);
        }
    }
    return -1;
}

void FrameStats::Print(std::FILE* out) const {
    std::fprintf(out, "frames=%llu\n", static_cast<unsigned long long>(frames_.Count()));
    std::fprintf(out, "frame_cpu_min_ms=%.3f\n", frames_.Min());
    std::fprintf(out, "frame_cpu_median_ms=%.3f\n", frames_.Quantile(0.5));
    std::fprintf(out, "frame_cpu_p99_ms=%.3f\n", frames_.Quantile(0.99));
    std::fprintf(out, "frame_cpu_max_ms=%.3f\n", frames_.Max());
    std::fprintf(out, "frame_cpu_avg_after10_ms=%.3f\n", frames_.MeanAfterWarmUp());
    std::fprintf(out, "first_frame_ms=%.0f\n", firstPresentMs_);
    std::fprintf(out, "peak_rss_kb=%ld\n", StatusKb("VmHWM"));
}

}  // namespace rr
