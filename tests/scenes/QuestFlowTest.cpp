// One quest from the main scene to its result and back, through the real scenes "main" and
// "battle" and taps on their buttons, as a player on a phone would play it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "battle/AbstractBattleController.hpp"
#include "records/Quest.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/QuestCell.hpp"
#include "panels/QuestListView.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/ui/Button.hpp"
#include "records/PlayerSaveData.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"
#include "scenes/BattleSceneManager.hpp"
#include "scenes/GameComponents.hpp"
#include "scenes/MainSceneManager.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

class QuestFlowTest : public test::ShippedGameFixture {
protected:
    QuestFlowTest() : ShippedGameFixture({.seed = 3}) {}

    // A finished tutorial with the hero at `totalExperience`.
    static SaveData MakeSave(std::int64_t totalExperience, std::vector<std::int64_t> cleared = {}) {
        // Only the experience and the cleared list are chosen by the caller; the user id, growth
        // bonus and abilities are carried over from the finished tutorial.
        const SaveData fresh = SaveDataUtility::FinishTutorial(
            SaveDataUtility::CreateInitialSaveData("quest-flow-test"));
        const PlayerSaveData& p = fresh.PlayerSaveData();
        return SaveData(
            fresh.UserId(), std::move(cleared), 0, 0, true,
            PlayerSaveData(p.Id(), totalExperience, p.GrowBonousParameter(),
                           p.AbilityExperienceDataList(), p.CurrentLearningAbilityId()));
    }

    // Chooses the first listed quest in "main" and waits for "battle".
    void ChooseFirstQuest() {
        game.Start("main");
        game.Advance(1.4f);
        game.TapButton(game.scene().Get<Button>("Canvas/Menu/QuestButton"));
        game.Advance(0.3f);
        game.TapButton(game.Find<QuestListView>().Cells()[0]->RowButton());
        // The tap does not switch scenes at once, so the game runs on until "battle" is current,
        // for at most 4 seconds.
        ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "battle"; }, 4.0f));
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        for (const Json& e : trace.Events("scene"))
            names.push_back(e.at("name").get<std::string>());
        return names;
    }
};

TEST_F(QuestFlowTest, AClearedQuestChosenInMainComesBackToMainWithItsReward) {
    SaveDataUtility::PutSaveData(MakeSave(30 * 30 * 30));
    ChooseFirstQuest();
    // Tap the attack button (where a finger would) until the quest is over.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // Checked first, because the battle controller is looked up only while "battle" is the
            // current scene.
            if (game.scene().name() != "battle")
                return true;
            Button* attack = game.Find<AbstractBattleController>().AttackButton();
            // Taps at most on every ninth frame, and only while the button accepts input.
            if (attack->IsInteractable() && game.engine().frameCount() % 9 == 0)
                game.TapButton(*attack);
            return false;
        },
        120.0f));
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"main", "battle", "main"}));
    const SaveData after = SaveDataUtility::LoadSaveData();
    EXPECT_EQ(after.ClearedQuestIdList(), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(after.QuestCount(), 1);
    // The hero began with 27000 experience, so an unchanged total fails.
    EXPECT_GT(after.PlayerSaveData().TotalExperience(), 30 * 30 * 30);
}

TEST_F(QuestFlowTest, ADeathInAQuestChosenInMainComesBackToMainReborn) {
    // Everything cleared but the last quest, which stands first in the list; nobody taps.
    std::vector<std::int64_t> cleared;
    std::int64_t last = 0;
    // The last quest's id is kept aside and emergency quests are skipped, so neither kind is
    // marked as cleared.
    for (const Quest& q : ResourceLoader::LoadQuestList()) {
        if (q.IsLast())
            last = q.Id();
        else if (!q.IsEmergency())
            cleared.push_back(q.Id());
    }
    SaveDataUtility::PutSaveData(MakeSave(1, cleared));
    ChooseFirstQuest();
    // Confirms that the first row really was the last quest before the long wait for the defeat.
    EXPECT_EQ(game.Find<BattleSceneManager>().CurrentQuest()->Id(), last);
    ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() != "battle"; }, 180.0f));
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"main", "battle", "main"}));
    EXPECT_EQ(SaveDataUtility::LoadSaveData().RebirthCount(), 1);
    // Stops the test here unless there is exactly one event, since the next line indexes it.
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].name, "dead");
}

}  // namespace
}  // namespace rr
