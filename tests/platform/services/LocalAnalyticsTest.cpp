/*
 * Exercises an event log that appends JSON lines to a file in a temporary folder, and an
 * application service that hands URL opening to a callback. The log tests write through the object
 * and then read the file or its mode back from disk while the object is still alive, so each event
 * has to be in the file by the time CustomEvent returns.
 */
#include "platform/services/LocalAnalytics.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/LocalApplicationService.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

TEST(LocalAnalytics, AppendsOneJsonLinePerEventWithTheUserId) {
    // The process id keeps parallel runs apart, and the folder is cleared first because the log
    // appends: a leftover line would become the first one read.
    const fs::path dir = fs::temp_directory_path() / ("rr_analytics_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A fixed clock makes the time field constant, so whole lines can be compared as strings, key
    // order included.
    LocalAnalytics analytics(dir, "analytics.jsonl", [] { return std::int64_t{1700000000}; });
    EXPECT_EQ(analytics.CustomEvent("launch", {{"rebirth_count", 0}}), AnalyticsResult::Ok);
    analytics.SetUserId("user-1");
    EXPECT_EQ(analytics.CustomEvent("dead", {{"rebirth_count", 3}}), AnalyticsResult::Ok);
    // Refused names must leave no trace in the file: the third getline below fails only if neither
    // call wrote a line.
    EXPECT_EQ(analytics.CustomEvent("bad name", {}), AnalyticsResult::InvalidEventName);
    EXPECT_EQ(analytics.CustomEvent("", {}), AnalyticsResult::InvalidEventName);

    std::ifstream in(analytics.FilePath());
    std::string first;
    std::string second;
    std::string rest;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_FALSE(std::getline(in, rest));
    EXPECT_EQ(
        first,
        R"({"time":1700000000,"userId":"","event":"launch","parameters":{"rebirth_count":0}})");
    EXPECT_EQ(
        second,
        R"({"time":1700000000,"userId":"user-1","event":"dead","parameters":{"rebirth_count":3}})");
    fs::remove_all(dir);
}

// The lines carry the user id: the file is the user's alone, also one an older version made.
TEST(LocalAnalytics, TheFileIsReadableByTheUserAlone) {
    const fs::path dir =
        fs::temp_directory_path() / ("rr_analytics_mode_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const auto mode = [](const fs::path& p) {
        return fs::status(p).permissions() & fs::perms::all;
    };
    const fs::perms userOnly = fs::perms::owner_read | fs::perms::owner_write;
    {
        LocalAnalytics analytics(dir);
        EXPECT_EQ(analytics.CustomEvent("launch", {}), AnalyticsResult::Ok);
        EXPECT_EQ(mode(analytics.FilePath()), userOnly);
        // Widens the mode from 0600 to 0644; the next event has to narrow it again.
        fs::permissions(analytics.FilePath(), fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::others_read);
        EXPECT_EQ(analytics.CustomEvent("dead", {}), AnalyticsResult::Ok);
        EXPECT_EQ(mode(analytics.FilePath()), userOnly);
    }
    fs::remove_all(dir);
}

TEST(LocalApplicationService, OpenUrlGoesToTheHookAndIsRemembered) {
    std::string opened;
    LocalApplicationService app("Linux", "jp.example.game", [&](const std::string& url) {
        opened = url;
        return true;
    });
    EXPECT_TRUE(app.OpenUrl("market://details?id=x"));
    EXPECT_EQ(opened, "market://details?id=x");
    LocalApplicationService bare("Linux", "jp.example.game");
    // Without a hook the call reports failure, yet the URL is still recorded, hence one entry
    // below.
    EXPECT_FALSE(bare.OpenUrl("https://example.invalid/"));
    bare.Quit();
    EXPECT_TRUE(bare.QuitRequested());
    EXPECT_EQ(bare.OpenedUrls().size(), 1u);
}

}  // namespace
}  // namespace rr
