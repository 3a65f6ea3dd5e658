// The game played with keys alone, on the headless backend with the shipped scenes: on every
// screen the arrow keys reach each button a finger could press there (a list's rows too), the
// title to the menu, a won fight to its results, a lost one with the video offer declined, and
// the ending's review prompt are played with Space, Enter and Escape only, and Escape closes
// each of the menu's panels and brings the focus back to the button that opened it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "battle/AbstractBattleController.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/Theme.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/LocalApplicationService.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "platform/ui/WidgetRaycaster.hpp"
#include "records/PlayerSaveData.hpp"
#include "records/SaveData.hpp"
#include "save/GameSettings.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"
#include "save/TempDataUtility.hpp"
#include "scenes/GameComponents.hpp"
#include "scenes/MenuBot.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

constexpr std::int64_t kStrong = 60 * 60 * 60;
constexpr Key kArrows[] = {Key::Up, Key::Down, Key::Left, Key::Right};

std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

Vec2 Centre(const PixelRect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// What a tap at `p` lands on, walking up from the widget the raycast hits: a list that holds
// it takes the tap (`list` is then set), else the first button on the way.
const Button* TapReaches(Scene& scene, Vec2 p, const ScrollView*& list) {
    list = nullptr;
    const Button* first = nullptr;
    GameObject* hit = WidgetRaycaster::Raycast(scene, p);
    for (const Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (const auto* view = t->gameObject().GetComponent<ScrollView>()) {
            list = view;
            return nullptr;
        }
        if (const auto* b = t->gameObject().GetComponent<Button>(); b && b->enabled() && !first)
            first = b;
    }
    return first;
}

// The buttons a finger could press now: shown, fully faded in, taking taps, and the first thing
// a tap at their middle reaches; a list's rows while a tap on the list reaches the list (a
// finger would scroll to the rest).
std::set<std::string> FingerPressable(Scene& scene) {
    std::set<std::string> out;
    const Vec2 screen = scene.screenSize();
    for (Button* b : scene.FindObjectsOfType<Button>()) {
        const RectTransform* rect = b->transform().rectTransform();
        if (!rect || !b->enabled() || !MenuBot::Tappable(*b))
            continue;
        const ScrollView* owner = nullptr;
        for (const Transform* t = b->transform().parent(); t && !owner; t = t->parent())
            owner = t->gameObject().GetComponent<ScrollView>();
        const ScrollView* list = nullptr;
        if (owner) {
            const RectTransform* area = owner->transform().rectTransform();
            TapReaches(scene, Centre(area->ScreenRect()), list);
            if (list == owner && owner->isActiveAndEnabled())
                out.insert(PathOf(b->gameObject()));
            continue;
        }
        const Vec2 c = Centre(rect->ScreenRect());
        if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y)
            continue;
        if (TapReaches(scene, c, list) == b)
            out.insert(PathOf(b->gameObject()));
    }
    return out;
}

class KeyPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(game.engine());
        trace.trace().SetClock([this] { return game.time(); });
    }

    FocusNavigator& focus() { return game.engine().focus(); }
    std::string Focused() {
        const Button* b = focus().focused();
        return b ? PathOf(b->gameObject()) : "";
    }
    std::set<std::string> ReachableNow() {
        std::set<std::string> out;
        for (const FocusNavigator::Target& t : FocusNavigator::Reachable(game.scene()))
            out.insert(PathOf(t.button->gameObject()));
        return out;
    }
    // A key down and up over two frames in which no game time passes, so the screen holds
    // still while it is walked.
    void StillKey(Key key) {
        game.backend().KeyDown(key);
        game.backend().SetNextFrameTicks(0);
        game.Step();
        game.backend().KeyUp(key);
        game.backend().SetNextFrameTicks(0);
        game.Step();
    }
    // Every button the arrows lead to from the focus, from each button reached on.
    std::set<std::string> WalkWithArrows() {
        std::set<std::string> seen;
        StillKey(Key::Down);
        const std::set<std::string> reachable = ReachableNow();
        std::vector<Button*> todo;
        if (Button* start = focus().focused(); start && reachable.count(Focused())) {
            todo.push_back(start);
            seen.insert(Focused());
        }
        while (!todo.empty()) {
            Button* from = todo.back();
            todo.pop_back();
            for (const Key key : kArrows) {
                focus().Focus(game.scene(), *from);
                StillKey(key);
                Button* to = focus().focused();
                if (to && reachable.count(Focused()) && seen.insert(Focused()).second)
                    todo.push_back(to);
            }
        }
        return seen;
    }
    // Walks the screen and compares with what a finger could press; returns what was reached.
    std::set<std::string> ExpectArrowsReachEveryButton(const std::string& where) {
        SCOPED_TRACE(where);
        const std::set<std::string> finger = FingerPressable(game.scene());
        const std::set<std::string> reached = WalkWithArrows();
        EXPECT_EQ(reached, finger);
        EXPECT_EQ(ReachableNow(), finger);
        return reached;
    }

    Button* AttackButton() {
        auto* c = game.scene().FindObjectOfType<AbstractBattleController>();
        Button* attack = c ? c->AttackButton() : nullptr;
        return attack && MenuBot::Tappable(*attack) ? attack : nullptr;
    }
    // Plays on with keys only until `done`: Space while the attack button can be pressed, else
    // Enter on what has the focus. Each new screen of buttons is walked first; returns the
    // screens walked.
    std::vector<std::set<std::string>> PlayWithKeys(const std::function<bool()>& done,
                                                    float seconds, const char* what) {
        std::vector<std::set<std::string>> screens;
        std::set<std::string> last;
        const double until = game.time() + seconds;
        int frame = 0;
        while (!done()) {
            if (game.time() > until) {
                ADD_FAILURE() << what << ": not done after " << seconds << " s in scene "
                              << game.scene().name();
                break;
            }
            const std::set<std::string> now = ReachableNow();
            if (!now.empty() && now != last) {
                last = now;
                screens.push_back(now);
                ExpectArrowsReachEveryButton(std::string(what) + " in " + game.scene().name());
            }
            // A steady pace, as a person presses: a key every few frames.
            if (++frame % 6 != 0) {
                game.Step();
            } else if (AttackButton()) {
                game.PressKey(Key::Space);
            } else if (!now.empty()) {
                game.PressKey(Key::Return);
            } else {
                game.Step();
            }
        }
        return screens;
    }
    static bool HasCancel(const std::set<std::string>& screen, Scene& scene) {
        for (const std::string& path : screen) {
            if (scene.Get<Button>(path).cancel)
                return true;
        }
        return false;
    }

    static SaveData MakeSave(std::int64_t totalExperience, std::vector<std::int64_t> cleared) {
        const SaveData fresh = SaveDataUtility::FinishTutorial(
            SaveDataUtility::CreateInitialSaveData("key-play-test"));
        const PlayerSaveData& p = fresh.PlayerSaveData();
        const PlayerSaveData hero(p.Id(), totalExperience, p.GrowBonousParameter(),
                                  p.AbilityExperienceDataList(), p.CurrentLearningAbilityId());
        const auto count = static_cast<std::int64_t>(cleared.size());
        return SaveData(fresh.UserId(), std::move(cleared), 0, count, true, hero);
    }
    void EnterBattle(std::int64_t quest, const SaveData& save) {
        SaveDataUtility::PutSaveData(save);
        TempDataUtility::PutSelectedQuestId(quest);
        game.Start("battle");
    }
    bool InScene(const char* name) const { return game.scene().name() == name; }
    std::string LastEffect() const {
        const std::vector<Json> effects = trace.Events("effect");
        return effects.empty() ? "" : effects.back().at("name").get<std::string>();
    }

    headless::TestGame game;
    FileAssetCatalogue files{RR_ASSETS_DIR};
    test::OverlayAssetCatalogue assets{files};
    MemoryPreferenceStore preferences;
    SeededRandomSource random{7};
    test::RecordingAnalytics analytics;
    LocalApplicationService app{"Linux", "com.rebirthroad.test"};
    LocalRewardedVideo video{game.engine(), AdsAvailability::Ready};
    ScopedServices services{{.preferences = &preferences,
                             .assets = &assets,
                             .random = &random,
                             .analytics = &analytics,
                             .application = &app,
                             .rewardedVideo = &video}};
    test::TraceFile trace;
};

TEST_F(KeyPlayTest, AFirstLaunchPlaysThroughTheTutorialToTheMenuWithKeysAlone) {
    game.Start("launch");
    const auto screens = PlayWithKeys([&] { return InScene("main"); }, 900.0f, "the opening");
    EXPECT_FALSE(screens.empty());
    EXPECT_TRUE(SaveDataUtility::LoadSaveData().FinishedTutorial());
}

TEST_F(KeyPlayTest, EscapeClosesEachMenuPanelAndTheFocusGoesBackToItsButton) {
    SaveDataUtility::PutSaveData(MakeSave(kStrong, {1, 2, 3}));
    game.Start("main");
    game.Advance(1.4f);
    const std::set<std::string> menu = ExpectArrowsReachEveryButton("the menu");
    EXPECT_TRUE(menu.count("Canvas/Menu/QuestButton"));
    struct Case {
        const char* button;
        const char* panel;
    };
    for (const Case& c : {Case{"Canvas/Menu/QuestButton", "Canvas/QuestList"},
                          Case{"Canvas/Menu/AbilityButton", "Canvas/AbilityList"},
                          Case{"Canvas/Menu/StatusButton", "Canvas/Status"},
                          Case{"Canvas/Menu/SoundConfigButton", "Canvas/SoundConfig"}}) {
        SCOPED_TRACE(c.panel);
        const WidgetGroup& panel = *game.scene().GetObject(c.panel).GetComponent<WidgetGroup>();
        focus().Focus(game.scene(), game.scene().Get<Button>(c.button));
        game.PressKey(Key::Return);
        EXPECT_EQ(LastEffect(), "Decision") << "the sound of a tap on it";
        game.Advance(0.4f);
        ASSERT_FLOAT_EQ(panel.alpha, 1.0f) << "Enter opened the panel";
        const std::set<std::string> inside = ExpectArrowsReachEveryButton(c.panel);
        EXPECT_TRUE(inside.count(std::string(c.panel) + "/CloseButton"));
        for (const std::string& path : inside)
            EXPECT_EQ(path.rfind(c.panel, 0), 0u) << path << " lies under the panel";
        game.PressKey(Key::Escape);
        EXPECT_EQ(LastEffect(), "Cancel") << "the sound of a tap on the close button";
        game.Advance(0.4f);
        EXPECT_FLOAT_EQ(panel.alpha, 0.0f) << "Escape closed it";
        EXPECT_EQ(Focused(), c.button);
    }
    // A quest row pressed with Enter starts its fight, as a tap does.
    focus().Focus(game.scene(), game.scene().Get<Button>("Canvas/Menu/QuestButton"));
    game.PressKey(Key::Return);
    game.Advance(0.4f);
    game.PressKey(Key::Down);
    ASSERT_NE(Focused().find("QuestList"), std::string::npos);
    game.PressKey(Key::Return);
    EXPECT_TRUE(game.RunUntil([&] { return InScene("battle"); }, 5.0f));
}

// The frame's pieces drawn in the theme's focus colour, as one rectangle around them all.
struct Frame {
    int pieces = 0;
    PixelRect bounds;
};

TEST_F(KeyPlayTest, TheFocusShowsAsAFrameInTheThemesColourAroundItsButtonUntilATouch) {
    const Theme theme =
        Theme::Read(*assets.LoadJson("Prefabs/Theme"), assets.FileName("Prefabs/Theme"));
    ASSERT_TRUE(theme.FindColor("focus"));
    const Color focusColour = *theme.FindColor("focus");
    auto frame = [&] {
        Frame f;
        float x1 = 0, y1 = 0;
        for (const UiDraw& d : game.frame().ui) {
            const Color& c = d.color;
            if (d.kind != UiDrawKind::Image || d.picture.value != 0 || c.r != focusColour.r ||
                c.g != focusColour.g || c.b != focusColour.b || c.a != focusColour.a)
                continue;
            if (f.pieces++ == 0) {
                f.bounds = d.rect;
                x1 = d.rect.x + d.rect.w;
                y1 = d.rect.y + d.rect.h;
            }
            f.bounds.x = std::min(f.bounds.x, d.rect.x);
            f.bounds.y = std::min(f.bounds.y, d.rect.y);
            x1 = std::max(x1, d.rect.x + d.rect.w);
            y1 = std::max(y1, d.rect.y + d.rect.h);
            f.bounds.w = x1 - f.bounds.x;
            f.bounds.h = y1 - f.bounds.y;
        }
        return f;
    };
    SaveDataUtility::PutSaveData(MakeSave(kStrong, {1, 2, 3}));
    game.Start("main");
    game.Advance(1.4f);
    EXPECT_EQ(frame().pieces, 0) << "no frame before a key";
    game.PressKey(Key::Down);
    const Button& quests = game.scene().Get<Button>("Canvas/Menu/QuestButton");
    ASSERT_EQ(focus().focused(), &quests);
    const Frame shown = frame();
    const PixelRect r = quests.transform().rectTransform()->ScreenRect();
    EXPECT_EQ(shown.pieces, 4) << "four edges";
    EXPECT_LT(shown.bounds.x, r.x);
    EXPECT_LT(shown.bounds.y, r.y);
    EXPECT_GT(shown.bounds.x + shown.bounds.w, r.x + r.w);
    EXPECT_GT(shown.bounds.y + shown.bounds.h, r.y + r.h);
    EXPECT_LT(shown.bounds.w, r.w * 1.3f) << "close around the button";
    game.Tap({2.0f, 2.0f});
    EXPECT_FALSE(focus().shown());
    EXPECT_EQ(frame().pieces, 0) << "a touch hides it";
}

TEST_F(KeyPlayTest, AFightIsWonWithSpaceOneStrikeAPressAndItsResultsPassWithEnter) {
    game.AddScene("main", [](Scene& s) { s.CreateObject("MainStandIn"); });
    EnterBattle(1, MakeSave(kStrong, {}));
    ASSERT_TRUE(game.RunUntil([&] { return AttackButton() != nullptr; }, 20.0f));
    ExpectArrowsReachEveryButton("the fight");
    int strikes = 0;
    const Disposable counting = AttackButton()->onClick.AddListener([&] { ++strikes; });
    game.backend().KeyDown(Key::Space);
    game.Step(20);
    EXPECT_EQ(strikes, 1) << "a held Space strikes once";
    game.backend().KeyUp(Key::Space);
    game.Step();
    game.PressKey(Key::Space);
    EXPECT_EQ(strikes, 2);
    // The result panels play by themselves; anything pressable on the way is walked too.
    const auto screens = PlayWithKeys([&] { return InScene("main"); }, 120.0f, "the fight");
    EXPECT_FALSE(screens.empty());
}

// With hold to strike on, a held key holds the attack button as a finger does: it strikes at
// the press and then at the hold's pace, and stops when the key goes up.
TEST_F(KeyPlayTest, AHeldKeyHoldsTheAttackButtonForHoldToStrike) {
    game.AddScene("main", [](Scene& s) { s.CreateObject("MainStandIn"); });
    GameSettings settings = GameSettings::Read();
    settings.holdToStrike = true;
    GameSettings::Write(settings);
    EnterBattle(1, MakeSave(1, {}));
    ASSERT_TRUE(game.RunUntil([&] { return AttackButton() != nullptr; }, 20.0f));
    Button& attack = *AttackButton();
    int strikes = 0;
    const Disposable counting = attack.onClick.AddListener([&] { ++strikes; });
    for (const Key key : {Key::Space, Key::Return}) {
        SCOPED_TRACE(static_cast<int>(key));
        strikes = 0;
        game.backend().KeyDown(key);
        game.Step();
        EXPECT_EQ(strikes, 1) << "the press strikes at once";
        EXPECT_TRUE(attack.heldInside());
        game.Advance(0.59f);
        EXPECT_GE(strikes, 3) << "then at the hold's pace";
        EXPECT_LE(strikes, 4) << "never above five a second";
        game.backend().KeyUp(key);
        game.Step();
        EXPECT_FALSE(attack.heldInside());
        const int released = strikes;
        game.Advance(1.0f);
        EXPECT_EQ(strikes, released) << "the strikes stop with the key";
    }
}

TEST_F(KeyPlayTest, EscapeDeclinesTheVideoOfferAndTheGameOverStoryPassesWithEnter) {
    game.AddScene("main", [](Scene& s) { s.CreateObject("MainStandIn"); });
    EnterBattle(12, MakeSave(1, {1, 2, 3}));
    bool offered = false;
    PlayWithKeys(
        [&] {
            offered = InScene("battle") && HasCancel(ReachableNow(), game.scene());
            return offered;
        },
        120.0f, "the lost fight");
    ASSERT_TRUE(offered);
    ASSERT_TRUE(game.ShowsText("復活"));
    const std::size_t eventsBefore = analytics.events.size();
    game.PressKey(Key::Escape);
    EXPECT_TRUE(game.RunUntil(
        [&] {
            for (std::size_t i = eventsBefore; i < analytics.events.size(); ++i) {
                if (analytics.events[i].name == "dead")
                    return true;
            }
            return false;
        },
        10.0f))
        << "no means death without the video";
    PlayWithKeys([&] { return InScene("main"); }, 300.0f, "the game over");
}

TEST_F(KeyPlayTest, TheEndingsReviewPromptIsAnsweredNoWithEscape) {
    game.AddScene("main", [](Scene& s) { s.CreateObject("MainStandIn"); });
    SaveDataUtility::PutSaveData(MakeSave(kStrong, {1, 2, 3}));
    game.Start("ending");
    PlayWithKeys([&] { return HasCancel(ReachableNow(), game.scene()); }, 600.0f, "the ending");
    ASSERT_TRUE(game.ShowsText("レビュー"));
    game.PressKey(Key::Escape);
    EXPECT_TRUE(game.RunUntil([&] { return InScene("main"); }, 30.0f));
    EXPECT_TRUE(app.OpenedUrls().empty()) << "no is no review";
}

TEST_F(KeyPlayTest, TheDeveloperScenesButtonsAreReachedToo) {
    for (const char* scene : {"dev", "list_example", "click_counter", "character_animator"}) {
        game.Start(scene);
        game.Advance(2.5f);
        EXPECT_FALSE(ExpectArrowsReachEveryButton(scene).empty()) << scene;
    }
    // The video sample asks with a dialogue: Escape answers no and it fades away.
    game.Start("ad_example");
    ASSERT_TRUE(game.RunUntil([&] { return HasCancel(ReachableNow(), game.scene()); }, 10.0f));
    ExpectArrowsReachEveryButton("ad_example");
    game.PressKey(Key::Escape);
    game.Advance(0.6f);
    EXPECT_TRUE(ReachableNow().empty());
}

}  // namespace
}  // namespace rr
