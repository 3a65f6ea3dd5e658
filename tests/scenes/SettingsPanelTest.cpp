// The menu's settings panel in "main" as the game builds it: after the sound switches, a row for
// each of the player's settings, which a tap turns over, stores at once under its own key and
// shows, silently; the vibration row only where the device can buzz; every row on screen and
// clear of the others at the screen shapes the game meets.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/RecordingHaptics.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/services/Translation.hpp"
#include "platform/text/TextSize.hpp"
#include "save/GameSettings.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "scenes/GameComponents.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

class SettingsPanelScene : public ::testing::Test {
protected:
    explicit SettingsPanelScene(Vec2 screen = {1080.0f, 1920.0f}) : game(screen) {
        RegisterGameComponents(game.engine());
        game.AddScene("battle", [](Scene& s) { s.CreateObject("BattleStandIn"); });
    }

    // "main" entered with a finished tutorial, the menu up and the settings panel opened.
    void Open() {
        SaveDataUtility::PutSaveData(SaveDataUtility::FinishTutorial(
            SaveDataUtility::CreateInitialSaveData("settings-panel-test")));
        game.Start("main");
        game.Advance(1.4f);
        game.TapButton(game.scene().Get<Button>("Canvas/Menu/SoundConfigButton"));
        game.Advance(0.3f);
    }
    std::string Label(const std::string& row) const {
        return game.scene().Get<Text>("Canvas/SoundConfig/" + row + "/Switch/Label").text;
    }
    void Tap(const std::string& row) {
        game.TapButton(game.scene().Get<Button>("Canvas/SoundConfig/" + row + "/Switch"));
    }
    bool Shown(const std::string& row) const {
        return game.scene().GetObject("Canvas/SoundConfig/" + row).activeInHierarchy();
    }

    headless::TestGame game;
    FileAssetCatalogue files{RR_ASSETS_DIR};
    test::OverlayAssetCatalogue assets{files};
    MemoryPreferenceStore preferences;
    RecordingHaptics haptics;
    ScopedServices services{
        {.preferences = &preferences, .assets = &assets, .haptics = &haptics}};
    // The rows switch the process's language and text size: each test starts and ends at the
    // defaults.
    ScopedLanguage language{"ja", files};
    ScopedTextSize textSize{false};
};

class SettingsPanelTest : public SettingsPanelScene {
protected:
    test::TraceFile trace;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each row: its default on the label, the tap that turns it over (stored at once, shown, no
// other key written, no sound), a new visit that shows the stored value, a second tap back.
TEST_F(SettingsPanelTest, EachRowStoresItsSettingAtOnceAndShowsIt) {
    const struct {
        const char* row;
        const char* key;
        const char* before;
        const char* after;
        const char* stored;
        const char* storedBack;
    } rows[] = {
        {"LanguageRow", "Language", "日本語", "English", "en", "ja"},
        {"HoldToStrikeRow", "HoldToStrike", "OFF", "ON", "True", "False"},
        {"TextSizeRow", "LargeText", "標準", "大", "True", "False"},
        {"ReduceMotionRow", "ReduceMotion", "OFF", "ON", "True", "False"},
        {"VibrationRow", "Vibration", "ON", "OFF", "False", "True"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        Open();
        ASSERT_TRUE(Shown(r.row));
        EXPECT_TRUE(Contains(Label(r.row), r.before)) << Label(r.row);
        const std::size_t stores = trace.Events("store").size();
        const std::size_t effects = trace.Events("effect").size();
        const int saves = preferences.SaveCount();
        Tap(r.row);
        EXPECT_TRUE(Contains(Label(r.row), r.after)) << Label(r.row);
        EXPECT_EQ(preferences.GetString(r.key), std::optional<std::string>(r.stored));
        EXPECT_EQ(preferences.SaveCount(), saves + 1) << "written to disk at once";
        const std::vector<Json> written = trace.Events("store");
        ASSERT_EQ(written.size(), stores + 1);
        EXPECT_EQ(written.back().at("key"), r.key);
        EXPECT_EQ(trace.Events("effect").size(), effects) << "the rows play no sound";

        Open();
        EXPECT_TRUE(Contains(Label(r.row), r.after)) << "a new visit shows the stored value";
        Tap(r.row);
        EXPECT_TRUE(Contains(Label(r.row), r.before)) << Label(r.row);
        EXPECT_EQ(preferences.GetString(r.key), std::optional<std::string>(r.storedBack));
    }
    EXPECT_FALSE(preferences.HasKey("KEY_BGM"));
    EXPECT_FALSE(preferences.HasKey("KEY_SE"));
}

// The language row rebuilds the scene on screen in the language chosen, and the text size row
// draws every label a quarter bigger from the next frame, without a rebuild.
TEST_F(SettingsPanelTest, TheLanguageAndTextSizeRowsChangeTheRunningGame) {
    Open();
    Tap("LanguageRow");
    game.Advance(1.4f);
    EXPECT_EQ(game.scene().name(), "main");
    EXPECT_TRUE(game.ShowsText("Quest"));
    EXPECT_FALSE(game.ShowsText("クエスト"));

    Open();
    const std::uint64_t loads = game.engine().sceneLoads();
    const auto fontSizeOf = [&](std::string_view text) {
        for (const UiDraw& d : game.engine().drawList().ui)
            if (d.kind == UiDrawKind::Text && d.text.find(text) != std::string_view::npos)
                return d.fontSize;
        return 0.0f;
    };
    const std::string label = Label("LanguageRow");
    const float normal = fontSizeOf(label);
    ASSERT_GT(normal, 0.0f) << label;
    Tap("TextSizeRow");
    game.Step();
    EXPECT_FLOAT_EQ(fontSizeOf(label), normal * TextSize::LargeScale);
    EXPECT_EQ(game.engine().sceneLoads(), loads);

    Tap("LanguageRow");
    game.Advance(1.4f);
    EXPECT_TRUE(game.ShowsText("クエスト"));
    EXPECT_FALSE(game.ShowsText("Quest"));
}

// Large text for the run alone (--large-text), the stored setting normal: the row shows what is
// on screen, and its first press turns the texts normal without storing anything new.
TEST_F(SettingsPanelTest, TheTextSizeRowShowsARunsLargeTextAndItsFirstPressTurnsItNormal) {
    TextSize::SetLarge(true);
    Open();
    EXPECT_TRUE(Contains(Label("TextSizeRow"), "大")) << Label("TextSizeRow");
    Tap("TextSizeRow");
    EXPECT_FALSE(TextSize::Large());
    EXPECT_TRUE(Contains(Label("TextSizeRow"), "標準")) << Label("TextSizeRow");
    EXPECT_FALSE(preferences.HasKey("LargeText")) << "normal was stored already (by default)";
    Tap("TextSizeRow");
    EXPECT_TRUE(TextSize::Large());
    EXPECT_EQ(preferences.GetString("LargeText"), std::optional<std::string>("True"));
}

TEST_F(SettingsPanelTest, TheVibrationRowShowsOnlyWhereTheDeviceCanBuzz) {
    Open();
    EXPECT_TRUE(Shown("VibrationRow"));
    haptics.canVibrate = false;
    Open();
    EXPECT_FALSE(Shown("VibrationRow"));
    for (const char* row : {"LanguageRow", "HoldToStrikeRow", "TextSizeRow", "ReduceMotionRow"})
        EXPECT_TRUE(Shown(row)) << row;
}

// The panel at a phone's 9:16 and 9:19.5, a tablet's 3:4 and a landscape window: every row's
// name and switch lies inside the panel, which lies on the screen, and no two overlap.
class SettingsPanelLayoutTest : public SettingsPanelScene,
                                public ::testing::WithParamInterface<Vec2> {
protected:
    SettingsPanelLayoutTest() : SettingsPanelScene(GetParam()) {}
};

TEST_P(SettingsPanelLayoutTest, EveryRowFitsThePanelAndTheScreen) {
    Open();
    const auto rect = [&](const std::string& path) {
        return game.scene().GetObject("Canvas/SoundConfig" + path).transform().rectTransform()
            ->ScreenRect();
    };
    const PixelRect panel = rect("");
    const Vec2 screen = GetParam();
    const auto inside = [](const PixelRect& in, const PixelRect& out) {
        return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f &&
               in.x + in.w <= out.x + out.w + 0.5f && in.y + in.h <= out.y + out.h + 0.5f;
    };
    EXPECT_TRUE(inside(panel, PixelRect{0, 0, screen.x, screen.y}));
    std::vector<std::pair<std::string, PixelRect>> parts;
    for (const char* path : {"/BgmLabel", "/BgmButton", "/SeLabel", "/SeButton"})
        parts.emplace_back(path, rect(path));
    for (const char* row :
         {"LanguageRow", "HoldToStrikeRow", "TextSizeRow", "ReduceMotionRow", "VibrationRow"}) {
        parts.emplace_back(std::string("/") + row + "/Name", rect(std::string("/") + row + "/Name"));
        parts.emplace_back(std::string("/") + row + "/Switch",
                           rect(std::string("/") + row + "/Switch"));
    }
    parts.emplace_back("/Title", rect("/Title"));
    parts.emplace_back("/CloseButton", rect("/CloseButton"));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(inside(parts[i].second, panel)) << parts[i].first << " leaves the panel";
        // A finger needs room: every switch is at least a sixteenth of the panel high.
        if (Contains(parts[i].first, "Button") || Contains(parts[i].first, "Switch")) {
            EXPECT_GE(parts[i].second.h, panel.h / 16.0f) << parts[i].first;
        }
        for (std::size_t j = i + 1; j < parts.size(); ++j) {
            const PixelRect& a = parts[i].second;
            const PixelRect& b = parts[j].second;
            const bool overlap =
                a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
            EXPECT_FALSE(overlap) << parts[i].first << " overlaps " << parts[j].first;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SettingsPanelLayoutTest,
                         ::testing::Values(Vec2{540.0f, 960.0f}, Vec2{540.0f, 1170.0f},
                                           Vec2{900.0f, 1200.0f}, Vec2{1280.0f, 720.0f}));

}  // namespace
}  // namespace rr
