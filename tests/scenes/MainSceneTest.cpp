// The scene "main" as the game builds it, on the headless backend, through its real buttons.
// "battle" is a stand-in registered here: the test only needs to see it load.

#include "scenes/MainSceneManager.hpp"
#include "scenes/MenuBot.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "audio/BgmManager.hpp"
#include "audio/SeManager.hpp"
#include "records/Ability.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/Quest.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/AbilityListView.hpp"
#include "panels/AbilitySimpleCell.hpp"
#include "panels/CountDownView.hpp"
#include "panels/QuestCell.hpp"
#include "panels/QuestListView.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/engine/DrawList.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "records/BattleParameter.hpp"
#include "rules/EmergencyQuestUtility.hpp"
#include "records/PlayerData.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/PlayerSaveData.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "support/BackdropCover.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TraceFile.hpp"
#include "scenes/GameComponents.hpp"

namespace rr {
namespace {

class MainSceneTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        game.AddScene("battle", [](Scene& s) { s.CreateObject("BattleStandIn"); });
    }

    // A save with a finished tutorial, the quests cleared and the count given.
    static SaveData MakeSave(std::vector<std::int64_t> cleared, std::int64_t questCount) {
        const SaveData fresh = SaveDataUtility::FinishTutorial(
            SaveDataUtility::CreateInitialSaveData("main-scene-test"));
        // The quest count is set on its own and need not match the list, so a test can place the
        // dragon schedule at a turn without clearing that many quests.
        return SaveData(fresh.UserId(), std::move(cleared), fresh.RebirthCount(), questCount, true,
                        fresh.PlayerSaveData());
    }

    void Enter(std::vector<std::int64_t> cleared, std::int64_t questCount) {
        SaveDataUtility::PutSaveData(MakeSave(std::move(cleared), questCount));
        game.Start("main");
        enteredAt = game.time();
    }
    // Lets the entrance end: the menu is fully shown after 1.25 s.
    void EnterAndWait(std::vector<std::int64_t> cleared, std::int64_t questCount) {
        Enter(std::move(cleared), questCount);
        game.Advance(1.4f);
    }

    WidgetGroup& Group(const char* path) const {
        return game.scene().GetObject(path).GetComponent<WidgetGroup>()[0];
    }
    Button& ButtonAt(const char* path) const { return game.scene().Get<Button>(path); }
    const Text& TextAt(const char* path) const { return game.scene().Get<Text>(path); }
    QuestListView& List() const { return game.Find<QuestListView>(); }
    // Names of all effects since the fixture began, oldest first. Earlier visits count too, so
    // tests remember a size beforehand and compare with it.
    std::vector<std::string> Effects() const {
        std::vector<std::string> names;
        for (const Json& e : trace.Events("effect"))
            names.push_back(e.at("name").get<std::string>());
        return names;
    }
    std::vector<std::string> StoredQuestIds() const {
        std::vector<std::string> ids;
        // The trace also records other stores, such as the save under "SaveData", so the key has
        // to be checked.
        for (const Json& e : trace.Events("store")) {
            if (e.at("key") == "CurrentSelectedQuestKey")
                ids.push_back(e.at("value").get<std::string>());
        }
        return ids;
    }
    // The quests' names as the visible rows show them, top to bottom.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        // Rows that are not in use can be present but inactive; leaving them out gives the rows
        // the player sees.
        for (const QuestCell* cell : List().Cells()) {
            if (cell->gameObject().activeSelf())
                names.push_back(cell->NameText().text);
        }
        return names;
    }
    static std::string QuestName(std::int64_t id) { return ResourceLoader::LoadQuest(id).Name(); }

    double enteredAt = 0.0;
};

TEST_F(MainSceneTest, TheHeroWalksInFromItsMarkerAndTheMenuFadesInAfterOneSecond) {
    Enter({}, 0);
    const Animator& hero = game.scene().Get<Animator>("Player");
    const Vec3 start = game.scene().GetObject("InitialPosition").transform().position();
    EXPECT_NEAR(hero.transform().position().x, start.x, 0.15f);  // one frame of the walk
    EXPECT_EQ(hero.currentState(), "Walk");
    WidgetGroup& menu = Group("Canvas/Menu");
    // The menu takes taps at once, before it is seen.
    EXPECT_TRUE(menu.interactable);
    // 0.9 s is still inside the first second; 0.2 more makes 1.1 s, when the walk is over, and 0.2
    // more makes 1.3 s, past the 1.25 s at which the menu is fully shown.
    game.Advance(0.9f);
    EXPECT_FLOAT_EQ(menu.alpha, 0.0f);
    game.Advance(0.2f);
    EXPECT_EQ(hero.currentState(), "Default");
    EXPECT_NEAR(hero.transform().position().x, 0.0f, 1e-3f);
    game.Advance(0.2f);
    EXPECT_FLOAT_EQ(menu.alpha, 1.0f);
    const std::vector<Json> music = trace.Events("music");
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.front(), (Json{{"name", "Main"}}));
    // The scene's event comes before the music its creation starts.
    const std::vector<Json> lines = trace.Lines();
    // Both start at lines.size(), meaning not found. The walk goes backwards, so the last index
    // written is the first occurrence. A missing scene event leaves `scene` at the end and fails
    // the comparison.
    std::size_t scene = lines.size(), firstMusic = lines.size();
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (lines[i].at("event") == "scene")
            scene = i;
        if (lines[i].at("event") == "music")
            firstMusic = i;
    }
    EXPECT_LT(scene, firstMusic);
}

// Dragon schedule: none left to fight, due, and counting down.
TEST_F(MainSceneTest, TheCountDownLineAndTheQuestButtonFollowTheDragonSchedule) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> cleared;
        std::int64_t questCount;
        const char* line;  // the plain count-down text
        bool emergencyColour;
        const char* questLabel;
    };
    // The dragon is due at counts 11 and 22. At 3 there are 11 - 3 = 8 turns left, and with 13, 14
    // and 15 all cleared there is no dragon left, so count 11 brings nothing.
    const std::vector<Case> cases = {
        {"no dragon left", {13, 14, 15}, 11, "", false, "クエスト"},
        {"dragon due", {1}, 11, "ドラゴン襲来！", true, "VS ドラゴン"},
        {"counting down", {}, 3, "ドラゴン襲来まで、あと8ターン！", false, "クエスト"},
        {"due again after one is cleared", {13}, 22, "ドラゴン襲来！", true, "VS ドラゴン"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterAndWait(c.cleared, c.questCount);
        const Text& line = TextAt("Canvas/Menu/CountDown");
        // A copy, so that the bold tags can be cut out and the words compared alone; the search
        // starts again after each cut until no tag is left.
        std::string plain = line.text;
        for (const char* tag : {"<b>", "</b>"})
            for (auto at = plain.find(tag); at != std::string::npos; at = plain.find(tag))
                plain.erase(at, std::string(tag).size());
        EXPECT_EQ(plain, c.line);
        EXPECT_EQ(game.scene().GetObject("Canvas/Menu/CountDownCard").activeSelf(), *c.line != '\0')
            << "the card behind the line is shown only with a line";
        if (*c.line != '\0') {
            const CountDownView& view = game.Find<CountDownView>();
            const Color expected = c.emergencyColour ? view.emergencyColor : view.normalColor;
            EXPECT_EQ(line.color.r, expected.r);
            EXPECT_EQ(line.color.g, expected.g);
            EXPECT_EQ(line.color.b, expected.b);
        }
        EXPECT_TRUE(game.ShowsText(c.questLabel));
    }
}

TEST_F(MainSceneTest, TheQuestButtonWalksStraightIntoTheDragonWhenItHasCome) {
    // Dragon 13 is already beaten, so at count 11 the next one, 14, is what the button starts.
    EnterAndWait({13}, 11);
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    const double chosenAt = game.time();
    EXPECT_EQ(StoredQuestIds(), (std::vector<std::string>{"14"}));
    EXPECT_FLOAT_EQ(Group("Canvas/QuestList").alpha, 0.0f) << "the list is never shown";
    ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "battle"; }, 4.0f));
    EXPECT_NEAR(game.time() - chosenAt, 3.0, 0.05);
}

// Each panel: the decision effect, the panel in and the menu out over 0.25 s, and back with the
// cancel effect.
TEST_F(MainSceneTest, EachMenuButtonOpensItsPanelAndTheCloseButtonBringsTheMenuBack) {
    struct Case {
        const char* button;
        const char* panel;
    };
    for (const Case& c : {Case{"Canvas/Menu/QuestButton", "Canvas/QuestList"},
                          Case{"Canvas/Menu/AbilityButton", "Canvas/AbilityList"},
                          Case{"Canvas/Menu/StatusButton", "Canvas/Status"},
                          Case{"Canvas/Menu/SoundConfigButton", "Canvas/SoundConfig"}}) {
        SCOPED_TRACE(c.panel);
        // A new visit per panel, so each round starts with the menu shown and its own panel
        // hidden.
        EnterAndWait({}, 0);
        WidgetGroup& menu = Group("Canvas/Menu");
        WidgetGroup& panel = Group(c.panel);
        EXPECT_FALSE(panel.interactable);
        const std::size_t effectsBefore = Effects().size();
        game.TapButton(ButtonAt(c.button));
        EXPECT_EQ(Effects().size(), effectsBefore + 1);
        EXPECT_EQ(Effects().back(), "Decision");
        EXPECT_FALSE(menu.interactable) << "the menu ignores taps the moment it starts hiding";
        // Input changes hands at the tap while the alphas are still moving; both groups are
        // checked before more time passes, so a switch that waited for the fade would fail here.
        EXPECT_TRUE(panel.interactable);
        EXPECT_GT(menu.alpha, 0.5f);
        // 0.2 s is within the 0.25 s fade, and 0.3 s in total is past it.
        game.Advance(0.2f);
        EXPECT_LT(panel.alpha, 1.0f);
        game.Advance(0.1f);
        EXPECT_FLOAT_EQ(panel.alpha, 1.0f);
        EXPECT_FLOAT_EQ(menu.alpha, 0.0f);

        // A tap where the menu's button was reaches the panel, not the hidden menu.
        game.TapButton(game.scene().Get<Button>(std::string(c.panel) + "/CloseButton"));
        EXPECT_EQ(Effects().back(), "Cancel");
        EXPECT_TRUE(menu.interactable);
        EXPECT_FALSE(panel.interactable);
        game.Advance(0.3f);
        EXPECT_FLOAT_EQ(panel.alpha, 0.0f);
        EXPECT_FLOAT_EQ(menu.alpha, 1.0f);
    }
}

TEST_F(MainSceneTest, TheQuestListShowsUnlockedQuestsNewestFirstWithTheirMarkers) {
    // Quest 2 needs 1; 3 and 4 need 2. With 1 and 2 cleared: 4, 3, 2, 1. Emergency quests never.
    EnterAndWait({1, 2}, 2);
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    EXPECT_EQ(ListedNames(),
              (std::vector<std::string>{QuestName(4), QuestName(3), QuestName(2), QuestName(1)}));
    const std::vector<QuestCell*>& cells = List().Cells();
    EXPECT_TRUE(cells[0]->ShowsNewMarker());
    EXPECT_TRUE(cells[1]->ShowsNewMarker());
    EXPECT_FALSE(cells[2]->ShowsNewMarker());
    EXPECT_FALSE(cells[3]->ShowsNewMarker());
    // Cleared quests carry their own mark; new ones do not.
    EXPECT_EQ((std::vector<bool>{cells[0]->ShowsClearedMarker(), cells[1]->ShowsClearedMarker(),
                                 cells[2]->ShowsClearedMarker(), cells[3]->ShowsClearedMarker()}),
              (std::vector<bool>{false, false, true, true}));

    // Nothing cleared: only the first quest, new.
    EnterAndWait({}, 0);
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{QuestName(1)}));
    EXPECT_TRUE(List().Cells()[0]->ShowsNewMarker());
}

TEST_F(MainSceneTest, AQuestThatNeedsSeveralIsListedOnlyOnceAllOfThemAreCleared) {
    std::vector<std::int64_t> all;
    for (const Quest& q : ResourceLoader::LoadQuestList())
        all.push_back(q.Id());
    const auto without = [&](std::initializer_list<std::int64_t> left) {
        std::vector<std::int64_t> ids;
        for (std::int64_t id : all) {
            if (std::find(left.begin(), left.end(), id) == left.end())
                ids.push_back(id);
        }
        return ids;
    };
    const auto listed = [&](const std::vector<std::int64_t>& cleared, std::int64_t id) {
        EnterAndWait(cleared, static_cast<std::int64_t>(cleared.size()));
        game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
        const std::vector<std::string> names = ListedNames();
        return std::find(names.begin(), names.end(), QuestName(id)) != names.end();
    };
    // Each of these needs two or three quests: any one of them left uncleared keeps it away.
    for (std::int64_t id : {10, 27, 32, 33}) {
        const std::vector<std::int64_t> needs = ResourceLoader::LoadQuest(id).DependentQuestIdList();
        ASSERT_GE(needs.size(), 2u) << "quest " << id;
        EXPECT_TRUE(listed(without({id}), id)) << "quest " << id << " with all it needs cleared";
        for (std::int64_t missing : needs) {
            EXPECT_FALSE(listed(without({id, missing}), id))
                << "quest " << id << " listed with quest " << missing << " not cleared";
        }
    }
}

TEST_F(MainSceneTest, TheDangerMarkerShowsOnlyAboveTheHerosStrengthAndNotOnceCleared) {
    // The strength is computed from the hero, so the limits below stay one above or equal to it
    // when the content changes. The cleared quests do not matter here: MakeSave passes on the same
    // hero whatever the list.
    const std::int32_t strength =
        SaveDataUtility::LoadPlayerData(MakeSave({}, 0)).BattleParameter().Strength();
    // Changes one field of the shipped quest and puts the result in the overlay. It runs before
    // the scene is entered, so the rows are built from the changed quest.
    const auto withSafeStrength = [&](std::int64_t id, std::int32_t safe) {
        Json quest = *files.LoadJson(ResourceLoader::QuestPath(id));
        quest["safeStrength"] = safe;
        assets.Put(ResourceLoader::QuestPath(id), quest.dump());
    };
    // With 1 and 2 cleared the rows are 4, 3, 2, 1.
    withSafeStrength(4, strength + 1);
    // Equal is the edge: the mark needs a safe strength greater than the hero's. Quest 2 lies far
    // above it, so its missing mark can come only from being cleared.
    withSafeStrength(3, strength);
    withSafeStrength(2, strength + 100);
    withSafeStrength(1, strength - 1);
    EnterAndWait({1, 2}, 2);
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    // Guards the four indexed rows below: ASSERT leaves the test, where EXPECT would go on and
    // read past the end.
    ASSERT_EQ(ListedNames().size(), 4u);
    const std::vector<QuestCell*>& cells = List().Cells();
    EXPECT_TRUE(cells[0]->ShowsDangerMarker()) << "one above the hero's strength";
    EXPECT_FALSE(cells[1]->ShowsDangerMarker()) << "equal to the hero's strength is safe";
    EXPECT_FALSE(cells[2]->ShowsDangerMarker()) << "cleared quests carry no marker";
    EXPECT_FALSE(cells[3]->ShowsDangerMarker());
}

TEST_F(MainSceneTest, ChoosingAQuestStoresItsIdAndLoadsTheBattleThreeSecondsLaterOnlyOnce) {
    EnterAndWait({1, 2}, 2);
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    game.Advance(0.3f);
    const std::size_t effectsBefore = Effects().size();
    const std::size_t musicBefore = trace.Events("music").size();
    game.TapButton(List().Cells()[1]->RowButton());  // quest 3
    const double chosenAt = game.time();
    EXPECT_EQ(StoredQuestIds(), (std::vector<std::string>{"3"}));
    // The row's decision effect and the quest start's, on one source.
    EXPECT_EQ(Effects(), (std::vector<std::string>(effectsBefore + 2, "Decision")));
    EXPECT_EQ(trace.Events("music").back(), (Json{{"fade", "out"}}));
    EXPECT_EQ(trace.Events("music").size(), musicBefore + 1);
    EXPECT_FALSE(Group("Canvas/QuestList").interactable);

    // Every later tap does nothing: the rows, the menu behind, the other buttons.
    game.Advance(0.5f);
    // Click reaches a button directly, even one that is covered or faded out, while TapButton goes
    // through the screen; both ways must have no effect after the choice.
    List().Cells()[0]->RowButton().Click();
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    ButtonAt("Canvas/Menu/QuestButton").Click();
    ButtonAt("Canvas/Menu/SoundConfigButton").Click();
    ButtonAt("Canvas/QuestList/CloseButton").Click();
    EXPECT_EQ(StoredQuestIds(), (std::vector<std::string>{"3"}));
    EXPECT_EQ(Effects().size(), effectsBefore + 2);
    EXPECT_FLOAT_EQ(Group("Canvas/SoundConfig").alpha, 0.0f);

    const Animator& hero = game.scene().Get<Animator>("Player");
    game.Advance(0.4f);  // 0.9 s after the choice: the hero still stands
    EXPECT_EQ(hero.currentState(), "Default");
    // 0.5 + 0.4 + 0.2 = 1.1 s after the choice, so the walk has begun about a second after it; at
    // 2.1 s it has ended at the marker.
    game.Advance(0.2f);
    EXPECT_EQ(hero.currentState(), "Walk");
    game.Advance(1.0f);
    EXPECT_NEAR(hero.transform().position().x,
                game.scene().GetObject("LastPosition").transform().position().x, 1e-3f);
    ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "battle"; }, 2.0f));
    EXPECT_NEAR(game.time() - chosenAt, 3.0, 0.05);
    EXPECT_EQ(trace.Events("scene").back(), (Json{{"name", "battle"}}));
    EXPECT_EQ(preferences.GetString("CurrentSelectedQuestKey"), std::optional<std::string>("3"));
}

TEST_F(MainSceneTest, DraggingTheQuestListReachesTheOldestQuest) {
    // Every quest of the shipped catalogue but the dragons cleared: each is open and has its row.
    std::vector<std::int64_t> cleared;
    // Dragons are left uncleared, so the cleared list has exactly one entry for each row expected
    // below.
    for (const Quest& q : ResourceLoader::LoadQuestList())
        if (!q.IsEmergency())
            cleared.push_back(q.Id());
    ASSERT_GT(cleared.size(), 12u);
    // A count at which no dragon comes: the dragon's button would walk past the list.
    auto count = static_cast<std::int64_t>(cleared.size()) + 1;
    // Steps over a turn with a dragon: 21 cleared quests would give 22, which is a dragon's turn,
    // and so become 23.
    if (EmergencyQuestUtility::IsEmergencyOccuered(count))
        ++count;
    EnterAndWait(cleared, count);
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    game.Advance(0.3f);
    ASSERT_EQ(ListedNames().size(), cleared.size());
    const ScrollView& scroll = List().ScrollRect();
    ASSERT_GT(scroll.maxOffset(), 0.0f);
    // Each drag moves the finger up 900 units, and the second after it lets the list settle. The
    // cap of 20 makes a list that does not move fail the check below instead of looping for ever.
    for (int i = 0; i < 20 && scroll.offset() < scroll.maxOffset(); ++i) {
        game.Drag({540.0f, 1400.0f}, {540.0f, 500.0f}, 0.2f);
        game.Advance(1.0f);
    }
    EXPECT_FLOAT_EQ(scroll.offset(), scroll.maxOffset());
    EXPECT_TRUE(StoredQuestIds().empty()) << "a drag is no choice";
    // Newest first puts quest 1 in the last row; the tap lands on it only if the scrolling has
    // brought it into view.
    game.TapButton(List().Cells()[cleared.size() - 1]->RowButton());
    EXPECT_EQ(StoredQuestIds(), (std::vector<std::string>{"1"}));
}

// Left scrolled to its oldest quest, the list opens again at its top, where the newest stand;
// and a row takes a tap anywhere over its step, in the gap between two cards too.
TEST_F(MainSceneTest, TheQuestListOpensAtItsTopAndARowTakesTapsOverItsWholeHeight) {
    std::vector<std::int64_t> cleared;
    for (const Quest& q : ResourceLoader::LoadQuestList())
        if (!q.IsEmergency())
            cleared.push_back(q.Id());
    auto count = static_cast<std::int64_t>(cleared.size()) + 1;
    if (EmergencyQuestUtility::IsEmergencyOccuered(count))
        ++count;
    EnterAndWait(cleared, count);
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    game.Advance(0.3f);
    ScrollView& scroll = List().ScrollRect();
    scroll.ScrollTo(scroll.maxOffset());
    ASSERT_GT(scroll.offset(), 0.0f);
    game.TapButton(ButtonAt("Canvas/QuestList/CloseButton"));
    game.Advance(0.3f);
    game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
    game.Advance(0.3f);
    EXPECT_FLOAT_EQ(scroll.offset(), 0.0f);

    // Window pixels a little below the first card and a little above the second: the gap.
    const PixelRect first = List().Cells()[0]->transform().rectTransform()->ScreenRect();
    const PixelRect second = List().Cells()[1]->transform().rectTransform()->ScreenRect();
    ASSERT_GT(second.y, first.y + first.h + 20.0f) << "the cards stand apart";
    const std::string newest = std::to_string(cleared.back());
    const std::string next = std::to_string(cleared[cleared.size() - 2]);
    struct GapTap {
        float y;
        std::string quest;
    };
    for (const GapTap& tap : {GapTap{first.y + first.h + 10.0f, newest},
                              GapTap{second.y - 10.0f, next}}) {
        SCOPED_TRACE(tap.y);
        EnterAndWait(cleared, count);
        game.TapButton(ButtonAt("Canvas/Menu/QuestButton"));
        game.Advance(0.3f);
        game.Tap({first.x + first.w / 2, tap.y});
        const std::vector<std::string> ids = StoredQuestIds();
        ASSERT_FALSE(ids.empty()) << "the tap in the gap chose nothing";
        EXPECT_EQ(ids.back(), tap.quest);
    }
}

TEST_F(MainSceneTest, TheStatusCardShowsTheHeroAsTheSceneWasEntered) {
    const SaveData save = MakeSave({1}, 1);
    // Computed from an equal save, so the expected numbers follow the content instead of being
    // written here.
    const PlayerData hero = SaveDataUtility::LoadPlayerData(save);
    EnterAndWait({1}, 1);
    const std::string card = "Canvas/Status/Card/";
    // The path string is a temporary that lives to the end of the full expression, which is long
    // enough: TextAt returns a reference to the widget, not to the path.
    EXPECT_EQ(TextAt((card + "Level").c_str()).text,
              "<b>Lv." + std::to_string(hero.LevelData().Level()) + "</b>");
    EXPECT_EQ(TextAt((card + "TotalExp").c_str()).text,
              "合計 " + std::to_string(hero.LevelData().TotalExperience()));
    EXPECT_EQ(TextAt((card + "RemainExp").c_str()).text,
              "残り " + std::to_string(hero.LevelData().RemainLevelUpExperience()));
    EXPECT_EQ(TextAt((card + "AttackView/Value").c_str()).text,
              std::to_string(hero.BattleParameter().Attack()));
    // The bars are as long as their limits against the largest (hit points here).
    const auto frameShare = [&](const char* row) {
        // The right anchor is the fraction of the parent's width that the frame reaches, so limits
        // of 200 and 50 would give 1.0 and 0.25.
        return game.scene().Get<RectTransform>(card + row + "/Bar/Frame").anchorMax.x;
    };
    const BattleParameter& limit = hero.LimitBattleParameter();
    // The attack bar can show a share below 1 only if another limit is larger, so this is settled
    // first.
    ASSERT_GT(limit.MaxHp(), limit.Attack());
    EXPECT_FLOAT_EQ(frameShare("HpView"), 1.0f);
    EXPECT_FLOAT_EQ(frameShare("AttackView"),
                    static_cast<float>(limit.Attack()) / static_cast<float>(limit.MaxHp()));
    const Slider& hp = game.scene().Get<Slider>(card + "HpView/Bar/Frame/Front");
    // The slider works in points, not in fractions: its value is the current figure and its
    // maximum the limit.
    EXPECT_FLOAT_EQ(hp.value(), static_cast<float>(hero.BattleParameter().MaxHp()));
    EXPECT_FLOAT_EQ(hp.maxValue(), static_cast<float>(limit.MaxHp()));

    // A later change of the save is not shown during this visit.
    SaveDataUtility::PutSaveData(MakeSave({1, 2, 3}, 3));
    game.TapButton(ButtonAt("Canvas/Menu/StatusButton"));
    game.Advance(0.3f);
    EXPECT_EQ(TextAt((card + "TotalExp").c_str()).text,
              "合計 " + std::to_string(hero.LevelData().TotalExperience()));
}

// A hero whose limits are all 0 shows empty bars instead of dividing by the largest limit.
TEST_F(MainSceneTest, AHeroWithoutLimitsShowsEmptyBars) {
    const std::string path = ResourceLoader::PlayerBaseDataPath(1);
    Json hero = *files.LoadJson(path);
    for (auto& [name, value] : hero["initialLimitParameter"].items())
        value = 0;
    assets.Put(path, hero.dump());
    EnterAndWait({}, 0);
    for (const char* row : {"HpView", "AttackView", "MagicDefenceView"}) {
        SCOPED_TRACE(row);
        const std::string bar = std::string("Canvas/Status/Card/") + row + "/Bar/Frame";
        // Each share would be 0 / 0 here; the bars have to come out as 0 and not as NaN, which
        // would fail these comparisons.
        EXPECT_FLOAT_EQ(game.scene().Get<RectTransform>(bar).anchorMax.x, 0.0f);
        EXPECT_FLOAT_EQ(game.scene().Get<Slider>(bar + "/Front").normalizedValue(), 0.0f);
        EXPECT_EQ(TextAt((std::string("Canvas/Status/Card/") + row + "/Value").c_str()).text, "0");
    }
}

// Abilities 1 (mastered, 3/3), 2 (needs 1), 3 (needs 1), 4: rows 2, 3, 4, then the mastered 1.
// 5 needs 2, which is not learned, so it is not listed.
TEST_F(MainSceneTest, ChoosingAnAbilityStoresTheSaveAtOnceAndMovesTheMarker) {
    const SaveData base = MakeSave({}, 0);
    const PlayerSaveData& p = base.PlayerSaveData();
    const PlayerSaveData learning(
        p.Id(), p.TotalExperience(), p.GrowBonousParameter(),
        {AbilityExperienceData(1, 3), AbilityExperienceData(2, 1), AbilityExperienceData(3, 0),
         AbilityExperienceData(4, 2), AbilityExperienceData(5, 0)},
        2);
    SaveDataUtility::PutSaveData(SaveData(base.UserId(), {}, 0, 0, true, learning));
    game.Start("main");
    game.Advance(1.4f);
    game.TapButton(ButtonAt("Canvas/Menu/AbilityButton"));
    game.Advance(0.3f);
    AbilityListView& list = game.Find<AbilityListView>();
    const auto names = [&] {
        std::vector<std::string> shown;
        for (const AbilitySimpleCell* cell : list.Cells()) {
            if (cell->gameObject().activeSelf())
                shown.push_back(cell->NameText().text + " " + cell->AbilityPointText().text +
                                (cell->ShowsSelecting() ? " *" : "") +
                                (cell->ShowsMastered() ? " M" : ""));
        }
        return shown;
    };
    const PlayerBaseData hero = ResourceLoader::LoadPlayerBaseData(1);
    const auto name = [&](std::int64_t id) {
        for (const Ability& a : hero.AbilityList())
            if (a.Id() == id)
                return a.Name();
        return std::string("?");
    };
    EXPECT_EQ(names(), (std::vector<std::string>{name(2) + " 1/4 *", name(3) + " 0/6",
                                                 name(4) + " 2/5", name(1) + " 3/3 M"}));

    // Each row looks its state: the one being learned stands out, the mastered one looks done,
    // the others alike.
    const auto look = [&](std::size_t row) {
        return PictureNames::Name(list.Cells()[row]->gameObject().GetComponent<Image>()->picture);
    };
    EXPECT_EQ(look(1), look(2));
    EXPECT_NE(look(0), look(1));
    EXPECT_NE(look(3), look(1));
    EXPECT_NE(look(3), look(0));

    // The mastered row takes no tap: a finger on it neither presses it, nor sounds, nor stores.
    const std::size_t storesBefore = trace.Events("store").size();
    const std::size_t effectsBefore = Effects().size();
    Button& mastered = list.Cells()[3]->RowButton();
    EXPECT_FALSE(mastered.IsInteractable());
    const PixelRect at = mastered.transform().rectTransform()->ScreenRect();
    const Vec2 middle{at.x + at.w / 2, at.y + at.h / 2};
    game.Press(middle);
    EXPECT_FALSE(mastered.LooksPressed(game.time()));
    game.Release(middle);
    game.TapButton(mastered);
    EXPECT_EQ(trace.Events("store").size(), storesBefore);
    EXPECT_EQ(Effects().size(), effectsBefore);

    // Choosing 4: stored at once, the marker moves, the panel stays open.
    game.TapButton(list.Cells()[2]->RowButton());
    EXPECT_EQ(Effects().size(), effectsBefore + 1);
    EXPECT_EQ(SaveDataUtility::LoadSaveData().PlayerSaveData().CurrentLearningAbilityId(), 4);
    ASSERT_EQ(trace.Events("store").size(), storesBefore + 1);
    EXPECT_EQ(trace.Events("store").back().at("key"), "SaveData");
    EXPECT_EQ(names(), (std::vector<std::string>{name(2) + " 1/4", name(3) + " 0/6",
                                                 name(4) + " 2/5 *", name(1) + " 3/3 M"}));
    EXPECT_TRUE(Group("Canvas/AbilityList").interactable);

    // Leaving without a battle keeps the choice.
    game.Start("main");
    game.Advance(1.4f);
    game.TapButton(ButtonAt("Canvas/Menu/AbilityButton"));
    EXPECT_TRUE(game.Find<AbilityListView>().Cells()[2]->ShowsSelecting());
}

TEST_F(MainSceneTest, TheSoundSwitchesTakeEffectAtOnceAndAreRemembered) {
    EnterAndWait({}, 0);
    game.TapButton(ButtonAt("Canvas/Menu/SoundConfigButton"));
    game.Advance(0.3f);
    const Text& bgmLabel = TextAt("Canvas/SoundConfig/BgmButton/Label");
    const Text& seLabel = TextAt("Canvas/SoundConfig/SeButton/Label");
    EXPECT_TRUE(game.ShowsText("ON"));
    EXPECT_NE(bgmLabel.text.find("ON"), std::string::npos);
    const auto sourcesEnabled = [&](const char* manager) {
        std::vector<bool> flags;
        for (const AudioSource* s :
             game.scene().GetObject(manager).GetComponentsInChildren<AudioSource>())
            flags.push_back(s->enabled());
        return flags;
    };
    const std::size_t effectsBefore = Effects().size();

    // ON and OFF look different, not in the word alone: the switch's picture and the label's
    // colour change with the state.
    const auto picture = [&](const char* path) {
        return game.scene().Get<Image>(path).picture;
    };
    EXPECT_EQ(picture("Canvas/SoundConfig/SeButton"), picture("Canvas/SoundConfig/BgmButton"));
    game.TapButton(ButtonAt("Canvas/SoundConfig/SeButton"));
    EXPECT_NE(seLabel.text.find("OFF"), std::string::npos);
    EXPECT_EQ(preferences.GetString("KEY_SE"), std::optional<std::string>("False"));
    EXPECT_EQ(sourcesEnabled("SeManager"), std::vector<bool>(11, false));
    EXPECT_NE(picture("Canvas/SoundConfig/SeButton"), picture("Canvas/SoundConfig/BgmButton"));
    const auto sameColor = [](const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    EXPECT_FALSE(sameColor(seLabel.color, bgmLabel.color));
    game.TapButton(ButtonAt("Canvas/SoundConfig/SeButton"));
    EXPECT_NE(seLabel.text.find("ON"), std::string::npos);
    EXPECT_EQ(preferences.GetString("KEY_SE"), std::optional<std::string>("True"));
    EXPECT_EQ(sourcesEnabled("SeManager"), std::vector<bool>(11, true));
    EXPECT_EQ(picture("Canvas/SoundConfig/SeButton"), picture("Canvas/SoundConfig/BgmButton"));
    EXPECT_TRUE(sameColor(seLabel.color, bgmLabel.color));
    EXPECT_EQ(Effects().size(), effectsBefore) << "the switches play no sound";

    game.TapButton(ButtonAt("Canvas/SoundConfig/BgmButton"));
    EXPECT_NE(bgmLabel.text.find("OFF"), std::string::npos);
    EXPECT_EQ(preferences.GetString("KEY_BGM"), std::optional<std::string>("False"));
    EXPECT_EQ(sourcesEnabled("BgmManager"), std::vector<bool>(5, false));
    const AudioSource& mainTrack = game.scene().Get<AudioSource>("BgmManager/MainAudio");
    EXPECT_FALSE(mainTrack.isPlaying());
    game.TapButton(ButtonAt("Canvas/SoundConfig/BgmButton"));
    EXPECT_EQ(preferences.GetString("KEY_BGM"), std::optional<std::string>("True"));
    EXPECT_EQ(sourcesEnabled("BgmManager"), std::vector<bool>(5, true));
    EXPECT_TRUE(mainTrack.isPlaying()) << "the main track fades in again";
    EXPECT_LT(mainTrack.volume(), 0.5f);
    game.Advance(1.1f);
    EXPECT_FLOAT_EQ(mainTrack.volume(), 1.0f);

    // Off, then a new visit: the labels and the sources follow the stored switches.
    game.TapButton(ButtonAt("Canvas/SoundConfig/SeButton"));
    game.Start("main");
    EXPECT_NE(TextAt("Canvas/SoundConfig/SeButton/Label").text.find("OFF"), std::string::npos);
    EXPECT_NE(TextAt("Canvas/SoundConfig/BgmButton/Label").text.find("ON"), std::string::npos);
    EXPECT_EQ(sourcesEnabled("SeManager"), std::vector<bool>(11, false));
}

// The autoplay bot's menus: an ability to learn when none is, then the newest quest without the
// danger mark, each tap only once its panel has faded in.
TEST_F(MainSceneTest, TheMenuBotLearnsAnAbilityThenStartsTheNewestSafeQuest) {
    // The ability being learned is mastered (3 of 3 points): the bot moves on to another.
    const SaveData base = MakeSave({1, 2}, 2);
    const PlayerSaveData& p = base.PlayerSaveData();
    const PlayerSaveData mastered(
        p.Id(), p.TotalExperience(), p.GrowBonousParameter(),
        {AbilityExperienceData(1, 3), AbilityExperienceData(2, 0), AbilityExperienceData(3, 0)}, 1);
    const SaveData save(base.UserId(), {1, 2}, 0, 2, true, mastered);
    const std::int32_t strength =
        SaveDataUtility::LoadPlayerData(save).BattleParameter().Strength();
    // Quest 4 gets the mark and quest 3, equal to the hero's strength, does not, so the newest
    // unmarked one is 3.
    for (const auto& [id, safe] : {std::pair{4, strength + 1}, std::pair{3, strength}}) {
        Json quest = *files.LoadJson(ResourceLoader::QuestPath(id));
        quest["safeStrength"] = safe;
        assets.Put(ResourceLoader::QuestPath(id), quest.dump());
    }
    SaveDataUtility::PutSaveData(save);
    game.Start("main");
    MenuBot bot;
    std::string firstOffered;  // the first row not mastered, as the open list shows it
    // The condition doubles as the bot's turn: as the frames go by it lets the bot tap and then
    // looks at the scene. 20 s of game time are the limit.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            bot.AfterFrame(game.engine());
            if (firstOffered.empty() && game.scene().name() == "main" &&
                Group("Canvas/AbilityList").interactable) {
                for (const AbilitySimpleCell* cell : game.Find<AbilityListView>().Cells())
                    if (cell->gameObject().activeSelf() && !cell->ShowsMastered()) {
                        firstOffered = cell->NameText().text;
                        break;
                    }
            }
            return game.scene().name() == "battle";
        },
        20.0f));
    EXPECT_EQ(StoredQuestIds(), (std::vector<std::string>{"3"})) << "4 is marked dangerous";
    EXPECT_EQ(bot.QuestsChosen(), 1);
    const std::int64_t learning =
        SaveDataUtility::LoadSaveData().PlayerSaveData().CurrentLearningAbilityId();
    ASSERT_FALSE(firstOffered.empty());
    std::string learningName;
    const PlayerBaseData hero = ResourceLoader::LoadPlayerBaseData(1);
    // The row shows a name and the save holds an id, so the id is turned into its name before the
    // two are compared.
    for (const Ability& a : hero.AbilityList())
        if (a.Id() == learning)
            learningName = a.Name();
    EXPECT_NE(learning, 1);
    EXPECT_EQ(learningName, firstOffered);
}

TEST_F(MainSceneTest, TheMenuBotWalksIntoTheDragonWhenItHasCome) {
    // Enter is used without the wait: the bot runs from the first frames and has to find the
    // moment for its tap itself.
    Enter({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11);
    MenuBot bot;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            bot.AfterFrame(game.engine());
            return game.scene().name() == "battle";
        },
        20.0f));
    // Checked with ASSERT because the id is then read from index 0.
    ASSERT_EQ(StoredQuestIds().size(), 1u);
    // Any dragon will do; the test does not fix which one comes first.
    EXPECT_TRUE(ResourceLoader::LoadQuest(std::stoll(StoredQuestIds()[0])).IsEmergency());
}

// The hub at every shape of screen: the sky, the scenery and the field reach every edge (no
// band of bare colour above the sky or pillars beside it), and on a notched phone the dragon's
// count-down stays below the notch.
TEST_F(MainSceneTest, TheBackdropCoversEveryShapeOfScreenAndTheBannerClearsTheNotch) {
    for (const test::ScreenShape& shape : test::kScreenShapes) {
        SCOPED_TRACE(shape.name);
        game.backend().SetScreenSize(shape.size);
        EnterAndWait({1, 2}, 2);
        const std::vector<Vec2> bare = test::UncoveredByBackdrop(game.frame(), shape.size);
        EXPECT_TRUE(bare.empty()) << bare.size() << " bare points, the first at " << bare[0].x
                                  << ", " << bare[0].y;
    }
    const Vec2 phone{1080.0f, 2340.0f};
    const ScreenInsets notch{132.0f, 0.0f, 102.0f, 0.0f};
    game.backend().SetScreenSize(phone);
    Canvas::SetSafeArea(notch);
    EnterAndWait({1, 2}, 2);
    for (const char* path : {"Canvas/Menu/CountDown", "Canvas/Menu/CountDownCard"}) {
        SCOPED_TRACE(path);
        const PixelRect r = game.scene().Get<RectTransform>(path).ScreenRect();
        EXPECT_GE(r.y, notch.top);
        EXPECT_LE(r.y + r.h, phone.y - notch.bottom);
    }
    EXPECT_TRUE(game.ShowsText("ドラゴン襲来まで"));
    Canvas::SetSafeArea({});
}

}  // namespace
}  // namespace rr
