#pragma once

// The --stats figures, measured the way the bare-SDL baseline measures them so the two compare:
// main-thread CPU time of each frame (CLOCK_THREAD_CPUTIME_ID, read once a frame: a frame runs
// from the end of the one before, so the loop's own few instructions count with it), the time
// from the kernel's start of the process to the first presented frame, and peak resident memory
// (VmHWM). The frame times are kept as a histogram, so quantiles are within 1%.

#include <cstdio>

#include "platform/services/FrameTimeHistogram.hpp"

namespace rr {

class FrameStats {
public:
    // Thread CPU time in milliseconds.
    static double ThreadCpuMs();
    // CPU time of the whole process (every thread: the GL rasteriser's, the mixer's, the
    // synthesis worker's) in milliseconds.
    static double ProcessCpuMs();
    // Milliseconds since the kernel started this process (10 ms resolution).
    static double MsSinceProcessStart();
    // A /proc/self/status field in kB ("VmHWM", "VmRSS"), or -1.
    static long StatusKb(const char* key);

    void AddFrame(double cpuMs) { frames_.Add(cpuMs); }
    // The process's CPU time over one frame (the frame's share of every thread's work).
    void AddProcessFrame(double cpuMs) { process_.Add(cpuMs); }
    // Window-fulls of pixels drawn over the frames counted.
    void SetCoveredScreens(double screens) { coveredScreens_ = screens; }
    void FirstPresent() {
        if (firstPresentMs_ < 0)
            firstPresentMs_ = MsSinceProcessStart();
    }
    // Prints key=value lines.
    void Print(std::FILE* out) const;

private:
    FrameTimeHistogram frames_{10};  // fixed memory however long the run
    FrameTimeHistogram process_{10};
    double coveredScreens_ = -1.0;
    double firstPresentMs_ = -1.0;
};

}  // namespace rr
