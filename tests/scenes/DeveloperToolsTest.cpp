// The developer tools on the headless backend with their real scenes: the tap-speed counter
// ("click_counter"), the keyboard animation tester ("character_animator"), the back-key handler
// that outlives scene changes, and the dev scene's list of buttons that load a named scene.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/LocalApplicationService.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "scenes/AndroidBackeyHandler.hpp"
#include "scenes/CountClickSceneManager.hpp"
#include "scenes/DevSceneManager.hpp"
#include "scenes/EndingSceneManager.hpp"
#include "scenes/GameComponents.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

class DeveloperToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(game.engine());
        game.AddScene("elsewhere", [](Scene&) {});
    }
    Button& ButtonAt(const std::string& path) const { return game.scene().Get<Button>(path); }
    const std::string& TextAt(const std::string& path) const {
        return game.scene().Get<Text>(path).text;
    }
    void Tap(const std::string& path) { game.TapButton(ButtonAt(path)); }

    headless::TestGame game;
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    MemoryPreferenceStore preferences;
    // The service gets a callback that quits this fixture's game; the lambda runs only when a quit
    // is requested.
    LocalApplicationService app{
        "Android", "com.rebirthroad.game", {}, [this] { game.engine().Quit(); }};
    ScopedServices services{{.preferences = &preferences, .assets = &assets, .application = &app}};
};

constexpr const char* kDuration = "Canvas/SettingPhase/Duration";
constexpr const char* kUp = "Canvas/SettingPhase/UpButton";
constexpr const char* kDown = "Canvas/SettingPhase/DownButton";
constexpr const char* kStart = "Canvas/SettingPhase/StartButton";
constexpr const char* kClick = "Canvas/PlayingPhase/ClickButton";
constexpr const char* kTimer = "Canvas/PlayingPhase/Timer";
constexpr const char* kCount = "Canvas/PlayingPhase/Count";

TEST_F(DeveloperToolsTest, TheDurationStaysWithinTheList) {
    game.Start("click_counter");
    EXPECT_EQ(TextAt(kDuration), "5");
    Tap(kDown);
    EXPECT_EQ(TextAt(kDuration), "5");
    // The values are 5, 10, 30 and 60. The second 60 is a tap on the up button at the end of the
    // list, which must stay there rather than go round to 5, as the down button stayed at 5 above.
    const std::vector<std::string> upwards = {"10", "30", "60", "60"};
    for (const std::string& shown : upwards) {
        Tap(kUp);
        EXPECT_EQ(TextAt(kDuration), shown);
    }
    Tap(kDown);
    EXPECT_EQ(TextAt(kDuration), "30");
}

TEST_F(DeveloperToolsTest, TapsCountOnlyWhileTheTimeRunsAndTheSceneThenStartsAgain) {
    game.Start("click_counter");
    const auto& manager = game.Find<CountClickSceneManager>();
    EXPECT_FLOAT_EQ(game.scene().Get<WidgetGroup>("Canvas/PlayingPhase").alpha, 0.0f);
    Tap(kStart);
    // Later waits are measured from this moment instead of adding up Advance calls, so rounding to
    // whole frames and time spent on taps cannot pile up.
    const double started = game.time();
    // Just past the 0.25 s fade between the two phases: the playing phase is fully visible and the
    // setting phase no longer takes input.
    game.Advance(0.3f);
    EXPECT_FLOAT_EQ(game.scene().Get<WidgetGroup>("Canvas/PlayingPhase").alpha, 1.0f);
    EXPECT_FALSE(game.scene().Get<WidgetGroup>("Canvas/SettingPhase").interactable);
    EXPECT_EQ(TextAt(kTimer), "3");
    Tap(kClick);  // during the count-down
    game.Advance(1.0f);
    // The count-down starts at 0.25 s and changes at 1.25 and 2.25 s; the samples at about 1.3 and
    // 2.3 s fall just after those changes.
    EXPECT_EQ(TextAt(kTimer), "2");
    Tap(kClick);
    game.Advance(1.0f);
    EXPECT_EQ(TextAt(kTimer), "1");
    // Both taps made during the count-down must have been ignored, in the counter itself and in
    // the text on screen.
    EXPECT_EQ(manager.ClickCount(), 0);
    EXPECT_EQ(TextAt(kCount), "0");

    // 0.25 s + 3 s: the 5 s run begins.
    while (game.time() - started < 3.3)
        game.Step();
    ASSERT_TRUE(manager.Playing());
    // Seven taps 0.2 s apart use about 1.4 s of the run. Begun at 3.3 s, that leaves about 8.25 -
    // 4.7 = 3.55 s on the timer, inside the wide bounds below that allow for time the taps
    // themselves take.
    for (int i = 0; i < 7; ++i) {
        Tap(kClick);
        game.Advance(0.2f);
    }
    EXPECT_EQ(manager.ClickCount(), 7);
    EXPECT_EQ(TextAt(kCount), "7");
    const float left = std::stof(TextAt(kTimer));
    EXPECT_GT(left, 1.5f);
    EXPECT_LT(left, 3.7f);

    // The run ends at 3.25 + 5 = 8.25 s, so at 8.35 s it is certainly over.
    while (game.time() - started < 8.35)
        game.Step();
    EXPECT_FALSE(manager.Playing());
    EXPECT_EQ(TextAt(kTimer), "0");
    Tap(kClick);  // time is up
    EXPECT_EQ(manager.ClickCount(), 7);
    EXPECT_EQ(TextAt(kCount), "7");

    // The result is held 5 s, then the scene loads itself anew.
    const Scene* before = &game.scene();
    // The reload is due at 8.25 + 5 = 13.25 s. At 13.2 s the scene must still be the same object,
    // and 0.2 s later a new one is expected.
    while (game.time() - started < 13.2)
        game.Step();
    EXPECT_EQ(&game.scene(), before);
    game.Advance(0.2f);
    EXPECT_EQ(game.scene().name(), "click_counter");
    // The manager is fetched again because the earlier reference belongs to the scene that has
    // been replaced.
    EXPECT_EQ(game.Find<CountClickSceneManager>().ClickCount(), 0);
    EXPECT_FALSE(game.Find<CountClickSceneManager>().Playing());
    EXPECT_FLOAT_EQ(game.scene().Get<WidgetGroup>("Canvas/PlayingPhase").alpha, 0.0f);
}

TEST_F(DeveloperToolsTest, TheAnimationTesterTakesTheFirstKeyOfTheFrame) {
    game.Start("character_animator");
    const Animator& hero = game.scene().Get<Animator>("Hero");
    struct Case {
        Key key;
        const char* state;  // null: the state stays
        float hpRate;
    };
    // Order matters twice: it is the priority when several keys go down together, and each row
    // starts from the state the previous one left. Space therefore puts the hero into Default
    // before the rows that must not change the state, and A must change neither state nor rate.
    const std::vector<Case> cases = {
        {Key::Down, "Down", 0.0f},     {Key::Up, "Up", 0.0f},   {Key::Right, "Right", 0.0f},
        {Key::Left, "Left", 0.0f},     {Key::Q, "Hit", 0.0f},   {Key::W, "Attack", 0.0f},
        {Key::Space, "Default", 0.0f}, {Key::R, nullptr, 0.2f}, {Key::T, nullptr, 0.4f},
        {Key::Y, nullptr, 0.0f},       {Key::A, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Taken before the key press so that rows with a null state can be compared with what was
        // there.
        const std::string before = hero.currentState();
        game.PressKey(c.key);
        EXPECT_EQ(hero.currentState(), c.state ? c.state : before);
        EXPECT_FLOAT_EQ(hero.GetFloat("HpRate"), c.hpRate);
    }
    // Two keys in one frame: the earlier of the table acts.
    game.backend().KeyDown(Key::W);
    game.backend().KeyDown(Key::Up);
    game.Step();
    EXPECT_EQ(hero.currentState(), "Up");
}

TEST_F(DeveloperToolsTest, HoldingBackQuitsOnAndroidOnlyAndTheHandlerOutlivesItsScene) {
    struct Case {
        const char* platform;
        bool quits;
    };
    for (const Case& c : {Case{"Android", true}, Case{"Linux", false}}) {
        SCOPED_TRACE(c.platform);
        LocalApplicationService platform{
            c.platform, "com.rebirthroad.game", {}, [this] { game.engine().Quit(); }};
        ScopedServices installed({.application = &platform});
        headless::TestGame fresh;
        RegisterGameComponents(fresh.engine());
        fresh.AddScene("elsewhere", [](Scene&) {});
        fresh.Start("click_counter");
        fresh.Start("character_animator");  // a second handler hands over to the first
        fresh.Start("elsewhere");
        EXPECT_EQ(fresh.engine().persistentScene().FindObjectsOfType<AndroidBackeyHandler>().size(),
                  1u);
        fresh.Advance(0.5f);
        EXPECT_FALSE(platform.QuitRequested());
        fresh.PressKey(Key::Escape);
        EXPECT_EQ(platform.QuitRequested(), c.quits);
    }
}

TEST_F(DeveloperToolsTest, TheDevListLoadsEachNamedSceneAndTheToolsLeadBack) {
    const std::vector<std::pair<std::string, std::string>> list = {
        {"Canvas/DevList/ClickCounter", "click_counter"},
        {"Canvas/DevList/CharacterAnimator", "character_animator"},
        {"Canvas/DevList/Ending", "ending"},
    };
    for (const auto& [path, name] : list) {
        SCOPED_TRACE(name);
        game.Start("dev");
        Tap(path);
        // The tap only asks for the scene; one more frame is run before the current scene's name
        // is compared.
        game.Step();
        EXPECT_EQ(game.scene().name(), name);
    }
    // The way back differs by scene: in the click counter the button sits inside the setting
    // phase, in the animation tester directly on the canvas.
    const std::vector<std::pair<std::string, std::string>> back = {
        {"click_counter", "Canvas/SettingPhase/BackButton"},
        {"character_animator", "Canvas/BackButton"},
    };
    for (const auto& [scene, path] : back) {
        SCOPED_TRACE(scene);
        game.Start(scene);
        Tap(path);
        game.Step();
        EXPECT_EQ(game.scene().name(), "dev");
    }
}

}  // namespace
}  // namespace rr
