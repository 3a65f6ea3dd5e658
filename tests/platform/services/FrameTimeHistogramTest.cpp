#include "platform/services/FrameTimeHistogram.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace rr {
namespace {

// The exact figure the --stats output gave when every frame was kept.
double ExactQuantile(std::vector<double> sorted, double q) {
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    return sorted[std::min(n - 1, static_cast<std::size_t>(q * static_cast<double>(n)))];
}

TEST(FrameTimeHistogram, QuantilesAreWithinOnePercentOfTheExactOnes) {
    std::mt19937 random(7);
    std::lognormal_distribution<double> typical(std::log(0.8), 0.5);  // around 0.8 ms
    std::vector<double> frames;
    FrameTimeHistogram histogram(10);
    for (int i = 0; i < 200000; ++i) {
        // A few slow frames (a load, a hiccup) among the typical ones.
        const double ms = i % 997 == 0 ? 40.0 + i % 13 : typical(random);
        frames.push_back(ms);
        histogram.Add(ms);
    }
    EXPECT_EQ(histogram.Count(), frames.size());
    EXPECT_EQ(histogram.Min(), *std::min_element(frames.begin(), frames.end()));
    EXPECT_EQ(histogram.Max(), *std::max_element(frames.begin(), frames.end()));
    for (const double q : {0.0, 0.01, 0.25, 0.5, 0.9, 0.99, 0.999, 1.0}) {
        const double exact = ExactQuantile(frames, q);
        EXPECT_NEAR(histogram.Quantile(q), exact, exact * 0.01) << q;
    }
    double sum = 0.0;
    for (std::size_t i = 10; i < frames.size(); ++i)
        sum += frames[i];
    EXPECT_NEAR(histogram.MeanAfterWarmUp(), sum / static_cast<double>(frames.size() - 10), 1e-9);
}

TEST(FrameTimeHistogram, EmptyTinyAndHugeTimes) {
    FrameTimeHistogram histogram(10);
    EXPECT_EQ(histogram.Quantile(0.5), 0.0);
    EXPECT_EQ(histogram.MeanAfterWarmUp(), 0.0);
    EXPECT_EQ(histogram.Max(), 0.0);
    // Outside the buckets' range: the extremes stay exact, the middle stays between them.
    for (const double ms : {0.0, 1e-6, 5.0, 1e6, 1e9})
        histogram.Add(ms);
    EXPECT_EQ(histogram.Quantile(0.0), 0.0);
    EXPECT_EQ(histogram.Quantile(1.0), 1e9);
    EXPECT_NEAR(histogram.Quantile(0.5), 5.0, 0.05);
    EXPECT_EQ(histogram.MeanAfterWarmUp(), 0.0);  // all five were warm-up
}

}  // namespace
}  // namespace rr
