/*
 * Checks the line format, time stamps, file mode and failure path of an event trace. TraceEvent is
 * a free function that takes no trace object: while a TraceFile lives, both direct calls and
 * preference writes land in its file, and the tests read them back from there.
 */
#include "platform/services/Trace.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "platform/services/MemoryPreferenceStore.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

TEST(TraceTest, WritesOneObjectALineWithTheGameTimeFirst) {
    test::TraceFile file;
    double now = 4.55;
    // The clock reads now by reference, so assigning to now moves the trace time.
    file.trace().SetClock([&] { return now; });
    TraceEvent("scene", Json{{"name", "opening0"}});
    now = 7.0;
    TraceEvent("music", Json{{"fade", "out"}});
    // Times are written with at most three decimals: 4.55 stays as it is, a third becomes 0.333.
    now = 1.0 / 3.0;
    TraceEvent("effect", Json{{"name", "Decision"}});
    file.trace().SetClock(nullptr);
    // Would appear as 100.0 in the last line if the removed clock were still read.
    now = 100.0;
    TraceEvent("error", Json{{"message", "壊れた"}});

    std::ifstream in(file.path());
    std::string lines[4];
    for (std::string& line : lines)
        std::getline(in, line);
    EXPECT_EQ(lines[0], R"({"t":4.55,"event":"scene","name":"opening0"})");
    EXPECT_EQ(lines[1], R"({"t":7.0,"event":"music","fade":"out"})");
    EXPECT_EQ(lines[2], R"({"t":0.333,"event":"effect","name":"Decision"})");
    EXPECT_EQ(lines[3], R"({"t":0.333,"event":"error","message":"壊れた"})")
        << "without a clock the last time read stands";

    struct stat st {};
    ASSERT_EQ(::stat(file.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the trace holds what the store holds";
}

TEST(TraceTest, EveryPreferenceWrittenIsTracedWithItsValue) {
    test::TraceFile file;
    MemoryPreferenceStore store;
    store.SetString("KEY_BGM", "False");
    // The value is itself JSON but must be traced as a plain string, not as a nested object.
    store.SetString("SaveData", "{\"userId\":\"u\"}");
    // Events returns the payloads in the order written, without the time and event fields.
    EXPECT_EQ(file.Events("store"),
              (std::vector<Json>{Json{{"key", "KEY_BGM"}, {"value", "False"}},
                                 Json{{"key", "SaveData"}, {"value", "{\"userId\":\"u\"}"}}}));
}

TEST(TraceTest, NothingIsWrittenWithoutATraceAndABadPathIsNamed) {
    TraceEvent("scene", Json{{"name", "main"}});  // no trace installed: nothing to write to
    try {
        Trace trace("/nonexistent-folder/trace.jsonl");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/trace.jsonl"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace rr
