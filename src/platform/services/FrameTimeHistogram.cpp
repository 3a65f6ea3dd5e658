/*
 * Add files each time under the logarithm of its length, and Quantile walks the counts upwards
 * until it reaches the wanted rank. The exact minimum and maximum replace the estimate at both
 * ends.
 */
#include "platform/services/FrameTimeHistogram.hpp"

#include <algorithm>
#include <cmath>

namespace rr {

namespace {

constexpr double kLowestMs = 1e-3;
constexpr double kGrowth = 1.01;

}  // namespace

int FrameTimeHistogram::Bucket(double ms) {
    // Written as a negation so that NaN also lands in bucket 0 instead of reaching the logarithm.
    if (!(ms > kLowestMs))
        return 0;
    // For 1 ms, ln(1000) / ln(1.01) is about 694.2, so bucket 694, whose middle is about 1.003 ms.
    const double b = std::log(ms / kLowestMs) / std::log(kGrowth);
    // Compared before the cast, because converting a double too large for int is undefined.
    return b >= kBuckets - 1 ? kBuckets - 1 : static_cast<int>(b);
}

double FrameTimeHistogram::BucketMiddle(int bucket) {
    return kLowestMs * std::pow(kGrowth, static_cast<double>(bucket) + 0.5);
}

void FrameTimeHistogram::Add(double ms) {
    if (count_ == 0) {
        min_ = max_ = ms;
    } else {
        min_ = std::min(min_, ms);
        max_ = std::max(max_, ms);
    }
    // count_ is still the index of this frame: with a warm-up of 2, frames 0 and 1 are left out.
    if (count_ >= warmUp_)
        sumAfterWarmUp_ += ms;
    ++count_;
    ++counts_[static_cast<std::size_t>(Bucket(ms))];
}

double FrameTimeHistogram::Quantile(double q) const {
    if (count_ == 0)
        return 0.0;
    const double scaled = std::clamp(q, 0.0, 1.0) * static_cast<double>(count_);
    // With 4 frames, q = 1 scales to 4 and is cut to rank 3, the last frame.
    const std::uint64_t rank = std::min(count_ - 1, static_cast<std::uint64_t>(scaled));
    std::uint64_t seen = 0;
    for (int b = 0; b < kBuckets; ++b) {
        seen += counts_[static_cast<std::size_t>(b)];
        if (seen > rank) {
            // The extremes are known exactly; inside, the bucket's middle is within 0.5%.
            if (rank == 0)
                return min_;
            if (rank == count_ - 1)
                return max_;
            return std::clamp(BucketMiddle(b), min_, max_);
        }
    }
    return max_;
}

double FrameTimeHistogram::MeanAfterWarmUp() const {
    // The comparison also keeps the unsigned subtraction from wrapping.
    return count_ > warmUp_ ? sumAfterWarmUp_ / static_cast<double>(count_ - warmUp_) : 0.0;
}

}  // namespace rr
