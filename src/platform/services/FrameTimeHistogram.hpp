#pragma once

#include <array>
#include <cstdint>

namespace rr {

// Frame times of a run of any length in fixed memory: counts in logarithmic buckets 1% wide
// from 1 microsecond to a minute (times outside go to the end buckets), with the exact count,
// minimum, maximum and sum beside them. Quantiles come out within 1% of the exact ones.
class FrameTimeHistogram {
public:
    // The first `warmUpFrames` frames count everywhere but in MeanAfterWarmUp().
    explicit FrameTimeHistogram(std::uint64_t warmUpFrames = 0) : warmUp_(warmUpFrames) {}

    void Add(double ms);

    std::uint64_t Count() const { return count_; }
    // 0 when no frame was added.
    double Min() const { return count_ ? min_ : 0.0; }
    double Max() const { return count_ ? max_ : 0.0; }
    // The time of the frame at rank min(n - 1, floor(q * n)) in ascending order (q in 0..1), to
    // within 1%; 0 when no frame was added.
    double Quantile(double q) const;
    // The mean of the frames after the warm-up; 0 when there were none.
    double MeanAfterWarmUp() const;

private:
    static constexpr int kBuckets = 1800;  // 1.01^1800 covers 1e-3 .. 6e4 ms
    static int Bucket(double ms);
    static double BucketMiddle(int bucket);

    std::array<std::uint64_t, kBuckets> counts_{};
    std::uint64_t warmUp_;
    std::uint64_t count_ = 0;
    double min_ = 0.0;
    double max_ = 0.0;
    double sumAfterWarmUp_ = 0.0;
};

}  // namespace rr
