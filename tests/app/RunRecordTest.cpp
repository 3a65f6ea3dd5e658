#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/RunIdentity.hpp"
#include "app/RunRecord.hpp"
#include "app/RunRecording.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/services/Uuid.hpp"
#include "support/TempPath.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, gone afterwards.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = test::UniqueTempPath("record", "_" + std::to_string(++counter));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

RecordHeader SampleHeader() {
    RecordHeader h;
    h.build = "0123456789ab";
    h.content = Json{{"GameData", "00000000000000aa"}, {"Scenes", "00000000000000bb"}};
    h.seed = 18446744073709551615ull;
    h.options = RecordedOptions(CommandLine{});
    h.files = Json{{"preferences.json", "{\"SaveData\":\"x\"}"}};
    h.screen = Vec2{540.0f, 960.0f};
    return h;
}

FrameInput Idle(float dt) {
    FrameInput f;
    f.dtTicks = FrameClock::ToTicks(static_cast<double>(dt));
    return f;
}

// Frames that use every kind of event and change the step and the screen now and then.
struct Played {
    FrameInput input;
    Vec2 screen;
    std::vector<std::string> ids;
};

std::vector<Played> SampleFrames() {
    std::vector<Played> frames;
    const Vec2 portrait{540.0f, 960.0f};
    for (int i = 0; i < 700; ++i)  // more than one block's worth of idle frames
        frames.push_back({Idle(1.0f / 60.0f), portrait, {}});
    FrameInput tap = Idle(1.0f / 60.0f);
    tap.pointer.push_back({PointerPhase::Press, 7, {100.25f, 200.5f}});
    tap.pointer.push_back({PointerPhase::Release, 7, {100.25f, 200.5f}});
    frames.push_back({tap, portrait, {"8c4d1f0e-3b2a-4c5d-9e8f-0a1b2c3d4e5f"}});
    FrameInput drag = Idle(0.0213f);
    drag.pointer.push_back({PointerPhase::Press, -3, {0.0f, 959.0f}});
    drag.pointer.push_back({PointerPhase::Move, -3, {-40.0f, 1200.0f}});
    drag.pointer.push_back({PointerPhase::Cancel, -3, {-40.0f, 1200.0f}});
    drag.wheel.push_back({{10.0f, 20.0f}, -2.0f});
    drag.pressed = {Key::Escape, Key::Z};
    drag.released = {Key::Num9};
    drag.life = {LifeEvent::FocusLost, LifeEvent::Background};
    frames.push_back({drag, portrait, {}});
    frames.push_back({Idle(0.0f), portrait, {}});  // a paused frame
    const Vec2 landscape{1280.0f, 720.0f};
    for (int i = 0; i < 3; ++i)
        frames.push_back({Idle(0.016f + 0.001f * static_cast<float>(i)), landscape, {}});
    frames.push_back({Idle(1.0f / 60.0f), landscape, {"a", "b"}});
    FrameInput quit = Idle(1.0f / 60.0f);
    quit.quit = true;
    frames.push_back({quit, landscape, {}});
    return frames;
}

// Writes the sample frames (with one id drawn before the first frame) and returns the file.
std::string WriteSample(const TempFolder& dir) {
    const std::string path = (dir / "run.rrrec").string();
    RecordWriter writer(path, SampleHeader());
    writer.RandomId("early-id");
    for (const Played& p : SampleFrames()) {
        writer.Frame(p.input, p.screen);
        for (const std::string& id : p.ids)
            writer.RandomId(id);
    }
    writer.Finish("quit");
    return path;
}

void ExpectSameInput(const FrameInput& a, const FrameInput& b, std::size_t frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_EQ(a.dtTicks, b.dtTicks);
    ASSERT_EQ(a.pointer.size(), b.pointer.size());
    for (std::size_t i = 0; i < a.pointer.size(); ++i) {
        EXPECT_EQ(a.pointer[i].phase, b.pointer[i].phase);
        EXPECT_EQ(a.pointer[i].pointer, b.pointer[i].pointer);
        EXPECT_EQ(a.pointer[i].position.x, b.pointer[i].position.x);
        EXPECT_EQ(a.pointer[i].position.y, b.pointer[i].position.y);
    }
    ASSERT_EQ(a.wheel.size(), b.wheel.size());
    for (std::size_t i = 0; i < a.wheel.size(); ++i) {
        EXPECT_EQ(a.wheel[i].position.x, b.wheel[i].position.x);
        EXPECT_EQ(a.wheel[i].steps, b.wheel[i].steps);
    }
    EXPECT_EQ(a.pressed, b.pressed);
    EXPECT_EQ(a.released, b.released);
    EXPECT_EQ(a.life, b.life);
    EXPECT_EQ(a.quit, b.quit);
}

TEST(RunRecord, ReadsBackEveryFrameEventAndIdAsWritten) {
    TempFolder dir;
    RecordReader reader = RecordReader::FromFile(WriteSample(dir));
    EXPECT_TRUE(reader.problem().empty()) << reader.problem();
    EXPECT_EQ(reader.end().at("why"), "quit");
    EXPECT_EQ(reader.header().ToJson(), SampleHeader().ToJson());
    EXPECT_EQ(reader.earlyRandomIds(), std::vector<std::string>{"early-id"});
    const std::vector<Played> frames = SampleFrames();
    ASSERT_EQ(reader.frames(), frames.size());
    RecordedFrame got;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(reader.Next(got)) << "frame " << i;
        ExpectSameInput(frames[i].input, got.input, i);
        EXPECT_EQ(got.screen.x, frames[i].screen.x) << "frame " << i;
        EXPECT_EQ(got.screen.y, frames[i].screen.y) << "frame " << i;
        EXPECT_EQ(got.randomIds, frames[i].ids) << "frame " << i;
    }
    EXPECT_FALSE(reader.Next(got));
}

TEST(RunRecord, AWholeIdleHourIsAFewBlocks) {
    TempFolder dir;
    const std::string path = (dir / "idle.rrrec").string();
    {
        RecordWriter writer(path, SampleHeader());
        for (int i = 0; i < 60 * 3600; ++i)
            writer.Frame(Idle(1.0f / 60.0f), Vec2{540.0f, 960.0f});
        writer.Finish("the seconds asked for");
    }
    // One block per ten seconds: the header and some 360 blocks of one run each.
    EXPECT_LT(fs::file_size(path), 8u * 1024u);
    EXPECT_EQ(RecordReader::FromFile(path).frames(), 60u * 3600u);
}

// Where a record is spoilt, and what reading it must say.
struct Spoilt {
    const char* name;
    // Returns the spoilt bytes of a good record, given the offset of its first frame block.
    std::string (*spoil)(std::string bytes, std::size_t firstFrames);
    // Empty: the record is refused with a message holding `refused`; else it reads and stops
    // with a problem holding `stopped`.
    const char* refused;
    const char* stopped;
};

std::size_t FirstFrameBlock(const std::string& bytes) {
    const std::size_t header = kRecordMagic.size();
    const auto length = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[header + 1])) |
                        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[header + 2]))
                            << 8 |
                        static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[header + 3]))
                            << 16;
    return header + 9 + length;
}

TEST(RunRecord, ASpoiltRecordIsRefusedOrCutWithWhereItStopped) {
    const Spoilt cases[] = {
        {"empty", [](std::string, std::size_t) { return std::string(); }, "not a record", ""},
        {"another file", [](std::string, std::size_t) { return std::string("{\"a\":1}\n"); },
         "not a record", ""},
        {"cut in the header",
         [](std::string b, std::size_t) { return b.substr(0, kRecordMagic.size() + 20); },
         "header", ""},
        {"a flipped byte in the header",
         [](std::string b, std::size_t) {
             b[kRecordMagic.size() + 12] ^= 0x01;
             return b;
         },
         "header", ""},
        {"cut in the middle",
         [](std::string b, std::size_t first) {
             return b.substr(0, first + (b.size() - first) / 2);
         },
         "", "cut short"},
        {"cut just before the end mark",
         [](std::string b, std::size_t) { return b.substr(0, b.size() - 3); }, "", "cut short"},
        {"a flipped byte in the frames",
         [](std::string b, std::size_t first) {
             b[first + 20] ^= 0x40;
             return b;
         },
         "", "check does not match"},
        {"a flipped byte in a later block",
         [](std::string b, std::size_t) {
             b[b.size() - 40] ^= 0x01;
             return b;
         },
         "", "check does not match"},
        {"garbage after the end mark", [](std::string b, std::size_t) { return b + "xyz"; }, "",
         "after its end mark"},
    };
    TempFolder dir;
    const std::string good = ReadFile(WriteSample(dir));
    const std::uint64_t allFrames = RecordReader(good).frames();
    for (const Spoilt& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = c.spoil(good, FirstFrameBlock(good));
        if (*c.refused != '\0') {
            try {
                RecordReader reader(bytes);
                ADD_FAILURE() << "read, with problem: " << reader.problem();
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find(c.refused), std::string::npos) << e.what();
            }
            continue;
        }
        RecordReader reader(bytes);
        EXPECT_NE(reader.problem().find(c.stopped), std::string::npos) << reader.problem();
        EXPECT_NE(reader.problem().find("after frame " + std::to_string(reader.frames())),
                  std::string::npos)
            << reader.problem();
        EXPECT_LE(reader.frames(), allFrames);
        // It plays up to where it stopped, and not a frame further.
        RecordedFrame frame;
        std::uint64_t played = 0;
        while (reader.Next(frame))
            ++played;
        EXPECT_EQ(played, reader.frames());
    }
}

TEST(RunRecord, AKilledRunLeavesEveryInputAndSaysItWasStopped) {
    TempFolder dir;
    const std::string path = (dir / "killed.rrrec").string();
    RecordWriter writer(path, SampleHeader());
    for (int i = 0; i < 100; ++i)
        writer.Frame(Idle(1.0f / 60.0f), Vec2{540.0f, 960.0f});
    FrameInput tap = Idle(1.0f / 60.0f);
    tap.pointer.push_back({PointerPhase::Press, 1, {5.0f, 5.0f}});
    writer.Frame(tap, Vec2{540.0f, 960.0f});
    // No Finish: the file is read as a kill would leave it, with the writer still open.
    RecordReader reader = RecordReader::FromFile(path);
    EXPECT_EQ(reader.frames(), 101u);
    EXPECT_TRUE(reader.end().is_null());
    EXPECT_NE(reader.problem().find("no end mark"), std::string::npos) << reader.problem();
    RecordedFrame frame;
    for (int i = 0; i < 101; ++i)
        ASSERT_TRUE(reader.Next(frame));
    ASSERT_EQ(frame.input.pointer.size(), 1u);
    EXPECT_EQ(frame.input.pointer[0].phase, PointerPhase::Press);
}

TEST(RunRecord, TheRollingBoundHoldsOverTenHoursOfWindowFrames) {
    TempFolder dir;
    const std::string path = (dir / "session.rrrec").string();
    const std::size_t bound = 256u * 1024u;
    RecordWriter writer(path, SampleHeader(), bound);
    const std::size_t header = writer.size();
    // A window's frames: a step that varies every frame and a tap twice a second.
    for (long i = 0; i < 60L * 3600L * 10L; ++i) {
        FrameInput f = Idle(0.015f + 0.00001f * static_cast<float>(i % 300));
        if (i % 30 == 0)
            f.pointer.push_back({PointerPhase::Press, i, {1.0f, 2.0f}});
        writer.Frame(f, Vec2{540.0f, 960.0f});
        ASSERT_LE(writer.size(), header + bound) << "frame " << i;
    }
    EXPECT_TRUE(writer.full());
    writer.Finish("quit");
    EXPECT_LE(fs::file_size(path), header + bound);
    EXPECT_GT(fs::file_size(path), header + bound - 1024);  // the room is used, not wasted
    RecordReader reader = RecordReader::FromFile(path);
    EXPECT_NE(reader.end().at("why").get<std::string>().find("bound"), std::string::npos);
    EXPECT_GT(reader.frames(), 10000u);
    EXPECT_EQ(reader.end().at("frames"), reader.frames());
}

TEST(RunIdentity, SaysWhichDiffers) {
    const Json content{{"GameData", "1"}, {"Scenes", "2"}};
    struct Case {
        const char* name;
        std::string build;
        Json content;
        const char* says;  // empty: the record plays
    } cases[] = {
        {"the same", "abc", content, ""},
        {"another build", "def", content, "made by build abc, this is build def"},
        {"one folder changed", "abc", Json{{"GameData", "9"}, {"Scenes", "2"}},
         "other content: the assets' GameData differs"},
        {"a folder more", "abc", Json{{"GameData", "1"}, {"Scenes", "2"}, {"Audio", "3"}},
         "the assets' Audio differs"},
        {"a folder fewer and one changed", "abc", Json{{"Scenes", "7"}},
         "the assets' GameData, Scenes differ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string said = RunIdentity::Mismatch("abc", content, c.build, c.content);
        if (*c.says == '\0')
            EXPECT_EQ(said, "");
        else
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
    }
}

TEST(RunIdentity, AChangedFileChangesItsFolderAlone) {
    TempFolder dir;
    fs::create_directories(dir / "GameData/Quest");
    fs::create_directories(dir / "Scenes");
    WriteFile(dir / "GameData/Quest/Quest00001.json", "{\"id\":1}");
    WriteFile(dir / "Scenes/main.json", "{}");
    const Json before = RunIdentity::Content(dir.str());
    EXPECT_EQ(before, RunIdentity::Content(dir.str()));
    WriteFile(dir / "GameData/Quest/Quest00001.json", "{\"id\":2}");
    const Json changed = RunIdentity::Content(dir.str());
    EXPECT_NE(changed.at("GameData"), before.at("GameData"));
    EXPECT_EQ(changed.at("Scenes"), before.at("Scenes"));
    // A file renamed with the same bytes is other content too.
    fs::rename(dir / "Scenes/main.json", dir / "Scenes/battle.json");
    EXPECT_NE(RunIdentity::Content(dir.str()).at("Scenes"), before.at("Scenes"));
}

// A record made with the assets named one way replays with them named another.
TEST(RunIdentity, TheContentDoesNotDependOnHowItsFolderIsNamed) {
    TempFolder dir;
    fs::create_directories(dir / "assets/GameData/Quest");
    WriteFile(dir / "assets/GameData/Quest/Quest00001.json", "{\"id\":1}");
    WriteFile(dir / "assets/GameData/top.json", "{}");
    const Json plain = RunIdentity::Content((dir / "assets").string());
    for (const std::string& named : {(dir / "assets/").string(), (dir / "assets/.").string(),
                                     (dir / "assets/GameData/../").string()}) {
        SCOPED_TRACE(named);
        EXPECT_EQ(RunIdentity::Content(named), plain);
    }
    // The names inside a folder count, not only the bytes: the same file one level up differs.
    fs::rename(dir / "assets/GameData/Quest/Quest00001.json",
               dir / "assets/GameData/Quest00001.json");
    EXPECT_NE(RunIdentity::Content((dir / "assets").string()), plain);
}

// The identity the site's build packs for the page, as the web pack script prints it.
Json PackedIdentityOf(const std::string& folder) {
    const std::string script = std::string(RR_ASSETS_DIR) + "/../web/pack_assets.py";
    const std::string command = "python3 '" + script + "' --print-identity '" + folder + "'";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return Json::parse(out);
}

// A record made on the page replays on the desktop with the same assets, so the identity the
// pack carries must be the one the game computes, for the shipped assets and for the names
// whose order or boundaries a careless hash would get wrong.
TEST(RunIdentity, ThePackedIdentityIsTheOneTheGameComputes) {
    EXPECT_EQ(PackedIdentityOf(RR_ASSETS_DIR), RunIdentity::Content(RR_ASSETS_DIR));

    TempFolder dir;
    fs::create_directories(dir / "Sprites/a");
    fs::create_directories(dir / "Sprites/a b/deep");
    fs::create_directories(dir / "Empty");
    WriteFile(dir / "Sprites/a/b.px", "one");
    WriteFile(dir / "Sprites/a-c.px", "two");  // '-' sorts before '/', the folder "a" first
    WriteFile(dir / "Sprites/a b/deep/x.json", "{ \"spaced\" : 1 }");
    WriteFile(dir / "Sprites/.hidden", "");
    WriteFile(dir / "Sprites/\xe5\x89\xa3.px", "sword");
    WriteFile(dir / "Sprites/ab", "c");  // "ab"+"c" is not "a"+"bc": the NUL parts them
    WriteFile(dir / "Sprites/a/bc", "");
    WriteFile(dir / "top.json", "{}");  // outside every folder: in neither
    EXPECT_EQ(PackedIdentityOf(dir.str()), RunIdentity::Content(dir.str()));
}

TEST(RunIdentity, APackedIdentityThatCannotBeUsedSaysWhy) {
    TempFolder dir;
    EXPECT_EQ(RunIdentity::PackedFile("/assets"), "/assets.identity.json");
    EXPECT_EQ(RunIdentity::PackedFile("/assets/"), "/assets.identity.json");
    EXPECT_EQ(RunIdentity::PackedFile("/x/../assets/."), "/assets.identity.json");

    const std::string good = (dir / "good.json").string();
    WriteFile(good, "{\"GameData\":\"0123456789abcdef\",\"Scenes\":\"fedcba9876543210\"}");
    EXPECT_EQ(RunIdentity::ReadPacked(good),
              (Json{{"GameData", "0123456789abcdef"}, {"Scenes", "fedcba9876543210"}}));

    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"{\"GameData\": ", "is not a content identity"},
        {"[]", "is not a content identity"},
        {"{}", "is not a content identity"},
        {"{\"GameData\":\"12\"}", "the hash of \"GameData\" is not 16 hexadecimal digits"},
        {"{\"Scenes\":1}", "the hash of \"Scenes\" is not 16 hexadecimal digits"},
        {"{\"Scenes\":\"0123456789ABCDEF\"}", "the hash of \"Scenes\""},
    };
    const std::string bad = (dir / "bad.json").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteFile(bad, c.text);
        try {
            RunIdentity::ReadPacked(bad);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
    try {
        RunIdentity::ReadPacked((dir / "none.json").string());
        ADD_FAILURE() << "read";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("none.json"), std::string::npos) << e.what();
    }
}

TEST(RunRecording, TheDataFolderComesBackAsTheRunFoundItAndNoSaveIsOverwritten) {
    TempFolder from;
    WriteFile(from / "preferences.json", "{\"SaveData\":\"now\"}");
    WriteFile(from / "preferences.json.bak", "{\"SaveData\":\"before\"}");
    WriteFile(from / "analytics.jsonl", "not a starting file\n");
    const Json files = ReadDataFiles(from.str());
    EXPECT_EQ(files.size(), 2u);
    TempFolder to;
    WriteDataFiles(files, (to / "data").string());
    EXPECT_EQ(ReadFile(to / "data/preferences.json"), "{\"SaveData\":\"now\"}");
    EXPECT_EQ(ReadFile(to / "data/preferences.json.bak"), "{\"SaveData\":\"before\"}");
    try {
        WriteDataFiles(Json::object(), (to / "data").string());
        ADD_FAILURE() << "wrote over a save";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("already holds preferences.json"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(ReadFile(to / "data/preferences.json"), "{\"SaveData\":\"now\"}");
    EXPECT_THROW(WriteDataFiles(Json{{"other.txt", "x"}}, (to / "fresh").string()),
                 std::runtime_error);
}

TEST(RunRecording, RecordedOptionsComeBackAndABadOneIsNamed) {
    CommandLine recorded;
    recorded.scene = "battle";
    recorded.autoplay = true;
    recorded.tapsPerSecond = 8.0f;
    recorded.seeded = true;
    recorded.seed = 42;
    recorded.untilEnding = true;
    recorded.seconds = 90.0f;
    recorded.ads = AdsAvailability::Fail;
    recorded.reviewYes = true;
    recorded.width = 900;
    recorded.height = 1200;
    recorded.largeText = true;
    CommandLine shown;
    shown.trace = "t.jsonl";
    shown.headless = true;
    const CommandLine back = WithRecordedOptions(RecordedOptions(recorded), shown);
    EXPECT_EQ(back.scene, "battle");
    EXPECT_TRUE(back.autoplay);
    EXPECT_EQ(back.tapsPerSecond, 8.0f);
    EXPECT_EQ(back.seed, 42u);
    EXPECT_TRUE(back.untilEnding);
    EXPECT_EQ(back.seconds, 90.0f);
    EXPECT_EQ(back.ads, AdsAvailability::Fail);
    EXPECT_TRUE(back.reviewYes);
    EXPECT_EQ(back.width, 900);
    EXPECT_EQ(back.height, 1200);
    EXPECT_TRUE(back.largeText) << "a replay shows the screens at the size the player saw";
    // How it is shown stays the command line's.
    EXPECT_EQ(back.trace, "t.jsonl");
    EXPECT_TRUE(back.headless);

    Json broken = RecordedOptions(recorded);
    broken["tapsPerSecond"] = "fast";
    try {
        WithRecordedOptions(broken, shown);
        ADD_FAILURE() << "took a text for a rate";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("tapsPerSecond"), std::string::npos) << e.what();
    }
    broken = RecordedOptions(recorded);
    broken.erase("scene");
    EXPECT_THROW(WithRecordedOptions(broken, shown), std::runtime_error);
}

TEST(RunRecording, ARecordedRunPlaysBackToTheEngineFrameForFrame) {
    TempFolder dir;
    const std::string path = (dir / "run.rrrec").string();
    std::vector<std::string> drawnWhileRecording;
    {
        auto inner = std::make_unique<headless::HeadlessBackend>(Vec2{540.0f, 960.0f});
        headless::HeadlessBackend& script = *inner;
        RecordingBackend recording(std::move(inner));
        RecordWriter writer(path, SampleHeader());
        recording.AddWriter(&writer);
        FrameInput frame;
        for (int i = 0; i < 20; ++i) {
            if (i == 5)
                script.Tap(Vec2{10.0f, 20.0f});
            if (i == 9)
                script.KeyDown(Key::Escape);
            if (i == 12)
                script.SetNextFrameDt(0.0f);
            recording.BeginFrame(frame);
            if (i == 5 || i == 15)
                drawnWhileRecording.push_back(Uuid::NewV4());
        }
        recording.RemoveWriter(&writer);
        writer.Finish("quit");
    }
    RecordReader record = RecordReader::FromFile(path);
    ReplayBackend replay(std::make_unique<headless::HeadlessBackend>(Vec2{10.0f, 10.0f}), record);
    EXPECT_EQ(replay.ScreenSize().x, 540.0f);
    FrameInput frame;
    std::vector<std::string> drawnInReplay;
    for (int i = 0; i < 20; ++i) {
        ASSERT_FALSE(replay.Exhausted()) << "frame " << i;
        replay.BeginFrame(frame);
        EXPECT_EQ(frame.pointer.size(), i == 5 ? 2u : 0u) << "frame " << i;
        EXPECT_EQ(frame.pressed.size(), i == 9 ? 1u : 0u) << "frame " << i;
        EXPECT_EQ(frame.dtTicks, i == 12 ? 0 : FrameClock::ToTicks(1.0 / 60.0)) << "frame " << i;
        if (i == 5 || i == 15)
            drawnInReplay.push_back(Uuid::NewV4());
    }
    EXPECT_TRUE(replay.Exhausted());
    EXPECT_EQ(drawnInReplay, drawnWhileRecording);
    EXPECT_TRUE(replay.divergence().empty());
    // An id more than the record holds is the replay going its own way.
    Uuid::NewV4();
    EXPECT_NE(replay.divergence().find("does not hold"), std::string::npos);
}

}  // namespace
}  // namespace rr
