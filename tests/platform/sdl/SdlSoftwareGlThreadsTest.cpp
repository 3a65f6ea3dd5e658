#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/SdlBackend.hpp"

namespace rr::sdl {
namespace {

// Keeps the process's LP_NUM_THREADS as it found it.
class SdlSoftwareGlThreadsTest : public testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("LP_NUM_THREADS"))
            saved_ = v;
    }
    void TearDown() override {
        if (saved_)
            setenv("LP_NUM_THREADS", saved_->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
    }
    std::optional<std::string> saved_;
};

TEST_F(SdlSoftwareGlThreadsTest, MesaGetsAFewThreadsUnlessThePlayerChoseACount) {
    const int cores = std::max(1, SDL_GetCPUCount());
    struct Case {
        const char* before;  // null: unset
        int most;
        std::string after;
    };
    const Case cases[] = {
        {nullptr, 4, std::to_string(std::min(cores, 4))},
        {nullptr, 1, "1"},
        {nullptr, 0, "1"},                        // never none
        {nullptr, 1000, std::to_string(cores)},  // never more than the machine has
        {"7", 4, "7"},                            // the player's own count stays
        {"0", 4, "0"},                            // theirs too: rasterise on the calling thread
    };
    for (const Case& c : cases) {
        if (c.before)
            setenv("LP_NUM_THREADS", c.before, 1);
        else
            unsetenv("LP_NUM_THREADS");
        SdlBackend::LimitSoftwareGlThreads(c.most);
        const char* now = std::getenv("LP_NUM_THREADS");
        ASSERT_NE(now, nullptr) << "before " << (c.before ? c.before : "unset") << ", most " << c.most;
        EXPECT_EQ(std::string(now), c.after)
            << "before " << (c.before ? c.before : "unset") << ", most " << c.most;
    }
}

}  // namespace
}  // namespace rr::sdl
