// The dragon is announced, not listed: in "main" its button is tinted as a threat with the
// danger mark when the hero is likely to lose, and the alarm sounds once the menu is up; in
// "battle" its card shows the warning banner instead of the ordinary caption, with the alarm.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/Quest.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/QuestView.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "records/BattleParameter.hpp"
#include "rules/EmergencyQuestUtility.hpp"
#include "records/PlayerData.hpp"
#include "records/PlayerSaveData.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/TempDataUtility.hpp"
#include "scenes/BattleSceneManager.hpp"
#include "scenes/GameComponents.hpp"
#include "scenes/MainSceneManager.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

class DragonArrivalTest : public test::ShippedGameFixture {
protected:
    DragonArrivalTest() : ShippedGameFixture({.seed = 3}) {}

    static SaveData MakeSave(std::vector<std::int64_t> cleared, std::int64_t questCount,
                             std::int64_t totalExperience) {
        const SaveData fresh = SaveDataUtility::FinishTutorial(
            SaveDataUtility::CreateInitialSaveData("dragon-arrival-test"));
        const PlayerSaveData& p = fresh.PlayerSaveData();
        return SaveData(fresh.UserId(), std::move(cleared), 0, questCount, true,
                        PlayerSaveData(p.Id(), totalExperience, p.GrowBonousParameter(),
                                       p.AbilityExperienceDataList(),
                                       p.CurrentLearningAbilityId()));
    }

    // The game times of the alarm effect since `since`.
    std::vector<double> Alarms(double since) const {
        std::vector<double> times;
        for (const Json& line : trace.Lines()) {
            if (line.at("event") == "effect" && line.at("name") == "Alarm" &&
                line.at("t").get<double>() >= since - 1e-9)
                times.push_back(line.at("t").get<double>());
        }
        return times;
    }
};

TEST_F(DragonArrivalTest, TheHubsDragonButtonIsAThreatWithItsDangerMarkAndTheAlarm) {
    struct Case {
        const char* what;
        std::vector<std::int64_t> cleared;
        std::int64_t questCount;
        std::int64_t totalExperience;
        bool dragon;
        bool danger;
    };
    const Case cases[] = {
        {"a weak hero meets the dragon", {1}, 11, 125, true, true},
        {"a hero far above it", {1}, 11, 60LL * 60 * 60 * 60, true, false},
        {"no dragon yet", {1}, 3, 125, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SaveData save = MakeSave(c.cleared, c.questCount, c.totalExperience);
        SaveDataUtility::PutSaveData(save);
        game.Start("main");
        const double entered = game.time();
        const Image& button = game.scene().Get<Image>("Canvas/Menu/QuestButton");
        const GameObject& mark = game.scene().GetObject("Canvas/Menu/QuestButton/DangerMark");
        if (c.dragon) {
            const Quest dragon = EmergencyQuestUtility::CurrentEmergencyQuest(save);
            const std::int32_t strength =
                SaveDataUtility::LoadPlayerData(save).BattleParameter().Strength();
            EXPECT_EQ(strength < dragon.SafeStrength(), c.danger) << "the case's premise";
            EXPECT_GT(button.color.r, button.color.g * 2.0f) << "tinted red";
        } else {
            EXPECT_FLOAT_EQ(button.color.r, button.color.g) << "the plain quest button";
        }
        EXPECT_EQ(mark.activeSelf(), c.danger);

        game.Advance(0.8f);
        EXPECT_TRUE(Alarms(entered).empty()) << "not before the menu is up";
        game.Advance(0.5f);
        EXPECT_EQ(Alarms(entered).size(), c.dragon ? 1u : 0u);
        game.Advance(2.0f);
        EXPECT_EQ(Alarms(entered).size(), c.dragon ? 1u : 0u) << "once";
    }
}

TEST_F(DragonArrivalTest, AnEmergencyCardShowsTheWarningBannerInsteadOfTheCaption) {
    std::int64_t emergency = 0;
    for (const Quest& q : ResourceLoader::LoadQuestList())
        if (q.IsEmergency() && emergency == 0)
            emergency = q.Id();
    ASSERT_NE(emergency, 0);
    for (const std::int64_t id : {emergency, std::int64_t{1}}) {
        SCOPED_TRACE(id);
        const bool isEmergency = id == emergency;
        SaveDataUtility::PutSaveData(MakeSave({1}, 11, 125));
        TempDataUtility::PutSelectedQuestId(id);
        game.AddScene("main", [](Scene& s) { s.CreateObject("MainStandIn"); });
        game.Step();
        const double before = game.time();
        game.Start("battle");
        game.Step();
        const QuestView& card = game.Find<QuestView>();
        ASSERT_NE(card.caption, nullptr);
        ASSERT_NE(card.emergencyBanner, nullptr);
        EXPECT_EQ(card.emergencyBanner->activeInHierarchy(), isEmergency);
        EXPECT_EQ(card.caption->activeInHierarchy(), !isEmergency);
        EXPECT_EQ(Alarms(before).size(), isEmergency ? 1u : 0u);
        // The game's own scene "main" comes back for the next case.
        RegisterGameComponents(game.engine());
    }
}

}  // namespace
}  // namespace rr
