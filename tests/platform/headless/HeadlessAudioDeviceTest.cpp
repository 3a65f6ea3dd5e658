#include "platform/headless/HeadlessAudioDevice.hpp"

#include <gtest/gtest.h>

namespace rr::headless {
namespace {

// A soak plays sounds for hours: the log keeps the recent events, not every one since the start.
TEST(HeadlessAudioDevice, TheLogStaysBoundedAndKeepsTheLatestEvents) {
    HeadlessAudioDevice audio;
    const int voice = audio.CreateVoice();
    constexpr int kPlays = 100000;
    std::size_t largest = 0;
    for (int i = 0; i < kPlays; ++i) {
        audio.SetTime(i);
        audio.Play(voice, "Audio/Se/Attack", false);
        largest = std::max(largest, audio.log().size());
    }
    EXPECT_LE(largest, HeadlessAudioDevice::kMaxLogEvents);
    ASSERT_FALSE(audio.log().empty());
    EXPECT_EQ(audio.log().size() + audio.droppedEvents(), static_cast<std::size_t>(kPlays));
    EXPECT_EQ(audio.log().back().time, kPlays - 1);
    // What is kept is the unbroken tail: the latest events, in order.
    for (std::size_t i = 1; i < audio.log().size(); ++i)
        EXPECT_EQ(audio.log()[i].time, audio.log()[i - 1].time + 1) << i;
}

// Every scene load preloads its clips again; in a soak that is thousands of loads.
TEST(HeadlessAudioDevice, EachClipIsListedOnceHoweverOftenItIsPreloaded) {
    HeadlessAudioDevice audio;
    for (int load = 0; load < 1000; ++load) {
        audio.Preload("Audio/Bgm/Main");
        audio.Preload("Audio/Se/Attack");
    }
    EXPECT_EQ(audio.preloaded(), (std::vector<std::string>{"Audio/Bgm/Main", "Audio/Se/Attack"}));
}

}  // namespace
}  // namespace rr::headless
