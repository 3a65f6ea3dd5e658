#include "app/FrameStats.hpp"

#include <unistd.h>

#include <algorithm>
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
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    auto at = [&](double q) {
        return n == 0
                   ? 0.0
                   : sorted[std::min(n - 1, static_cast<std::size_t>(q * static_cast<double>(n)))];
    };
    double sum = 0.0;
    for (std::size_t i = 10; i < frames_.size(); ++i)
        sum += frames_[i];
    std::fprintf(out, "frames=%zu\n", n);
    std::fprintf(out, "frame_cpu_min_ms=%.3f\n", n ? sorted.front() : 0.0);
    std::fprintf(out, "frame_cpu_median_ms=%.3f\n", at(0.5));
    std::fprintf(out, "frame_cpu_p99_ms=%.3f\n", at(0.99));
    std::fprintf(out, "frame_cpu_max_ms=%.3f\n", n ? sorted.back() : 0.0);
    std::fprintf(out, "frame_cpu_avg_after10_ms=%.3f\n",
                 frames_.size() > 10 ? sum / static_cast<double>(frames_.size() - 10) : 0.0);
    std::fprintf(out, "first_frame_ms=%.0f\n", firstPresentMs_);
    std::fprintf(out, "peak_rss_kb=%ld\n", StatusKb("VmHWM"));
}

}  // namespace rr
