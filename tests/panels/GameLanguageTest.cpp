#include "panels/GameLanguage.hpp"

#include <gtest/gtest.h>

#include "platform/scene/Scene.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"
#include "platform/services/Translation.hpp"
#include "platform/text/TextSize.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameComponents.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

TEST(GameLanguage, TheFlagThenTheSettingThenAnEnglishSystemChooseTheLanguage) {
    using L = Language;
    struct Case {
        std::optional<L> flag;
        std::optional<L> stored;
        std::vector<std::string> system;
        L chosen;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, {}, L::Japanese},
        {std::nullopt, std::nullopt, {"en"}, L::English},
        {std::nullopt, std::nullopt, {"en", "ja"}, L::English},
        {std::nullopt, std::nullopt, {"ja", "en"}, L::Japanese},
        {std::nullopt, std::nullopt, {"fr", "en"}, L::Japanese},
        {std::nullopt, std::nullopt, {"de"}, L::Japanese},
        {std::nullopt, L::Japanese, {"en"}, L::Japanese},
        {std::nullopt, L::English, {"ja"}, L::English},
        {L::Japanese, L::English, {"en"}, L::Japanese},
        {L::English, L::Japanese, {"ja"}, L::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameLanguage::Choose(c.flag, c.stored, c.system), c.chosen)
            << (c.system.empty() ? "no system language" : c.system.front());
    }
}

// The settings panel's switch: the scene on screen is built again and reads in the new
// language; the text size needs no rebuild.
TEST(GameLanguage, SwitchingWhileRunningRebuildsTheSceneInTheNewLanguage) {
    headless::TestGame game;
    RegisterGameComponents(game.engine());
    MemoryAssetCatalogue assets;
    assets.Put("Lang/en/game", R"({"texts": {"ようこそ": "Welcome"}})");
    assets.Put("Scenes/hello", R"({"objects": [{"name": "Canvas", "Canvas": {}, "children": [
        {"name": "Label", "rect": {"size": [400, 100]}, "Text": {"text": "ようこそ"}}]}]})");
    ScopedServices services{{.assets = &assets}};
    ScopedLanguage japanese("ja", assets);
    game.Start("hello");
    const std::uint64_t loads = game.engine().sceneLoads();
    EXPECT_TRUE(game.ShowsText("ようこそ"));

    GameLanguage::SetLanguage(game.engine(), Language::English);
    game.Step(2);  // the load at the end of one frame, the new scene drawn by the next
    EXPECT_EQ(game.engine().sceneLoads(), loads + 1);
    EXPECT_EQ(game.scene().name(), "hello");
    EXPECT_TRUE(game.ShowsText("Welcome"));
    EXPECT_EQ(GameLanguage::Current(), Language::English);

    const float normal = game.engine().drawList().ui.back().fontSize;
    GameLanguage::SetLargeText(true);
    game.Step();
    EXPECT_FLOAT_EQ(game.engine().drawList().ui.back().fontSize, normal * TextSize::LargeScale);
    EXPECT_EQ(game.engine().sceneLoads(), loads + 1);
    GameLanguage::SetLargeText(false);

    GameLanguage::SetLanguage(game.engine(), Language::Japanese);
    game.Step(2);
    EXPECT_TRUE(game.ShowsText("ようこそ"));
}

}  // namespace
}  // namespace rr
