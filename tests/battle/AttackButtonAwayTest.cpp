// The attack button is put away while anything else takes the screen after a fight: the result
// panels of a win, the video offer and the sponsor clip of a death; nothing is drawn over it or
// under it then. It is back for the fight that a revival resumes.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BattleTestScene.hpp"
#include "battle/AbstractBattleController.hpp"
#include "platform/ads/LocalRewardedVideo.hpp"
#include "platform/engine/DrawList.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/TempDataUtility.hpp"
#include "scenes/BattleSceneManager.hpp"
#include "scenes/GameComponents.hpp"
#include "support/ShippedGameFixture.hpp"

namespace rr {
namespace {

bool Overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every drawn interface item that covers part of `rect`.
int DrawnOver(const DrawList& frame, const PixelRect& rect) {
    int n = 0;
    for (const UiDraw& item : frame.ui)
        if (item.color.a > 0.0f && Overlaps(item.rect, rect))
            ++n;
    return n;
}

// The scene "battle" as the game builds it, a strong hero clearing the first quest.
class AttackButtonAwayInTheGameTest : public test::ShippedGameFixture {
protected:
    AttackButtonAwayInTheGameTest() : ShippedGameFixture({.screen = {540.0f, 960.0f}}) {}
};

TEST_F(AttackButtonAwayInTheGameTest, NoResultPanelSharesTheScreenWithTheAttackButton) {
    game.AddScene("main", [](Scene& s) { s.CreateObject("MainStandIn"); });
    const SaveData fresh =
        SaveDataUtility::FinishTutorial(SaveDataUtility::CreateInitialSaveData("away-test"));
    const PlayerSaveData& p = fresh.PlayerSaveData();
    SaveDataUtility::PutSaveData(SaveData(
        fresh.UserId(), {}, 0, 0, true,
        PlayerSaveData(p.Id(), 60 * 60 * 60, p.GrowBonousParameter(),
                       p.AbilityExperienceDataList(), p.CurrentLearningAbilityId())));
    TempDataUtility::PutSelectedQuestId(1);
    game.Start("battle");

    Scene& scene = game.scene();
    auto& controller = game.Find<AbstractBattleController>();
    Button& attack = *controller.AttackButton();
    const PixelRect buttonRect = attack.transform().rectTransform()->ScreenRect();
    const GameObject& abilityPanel = scene.GetObject("Overlay/AbilityLearnPanel");
    const GameObject& levelPanel = scene.GetObject("Overlay/LevelUpPanel");
    auto panelUp = [&] {
        return abilityPanel.activeInHierarchy() || levelPanel.activeInHierarchy();
    };

    bool sawFight = false;
    int framesWithPanel = 0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (game.scene().name() != "battle")
                return true;
            if (attack.IsInteractable()) {
                sawFight = true;
                // Nothing but the button itself is drawn over it while it is in use.
                const int own = DrawnOver(game.frame(), buttonRect);
                EXPECT_LE(own, 2) << "the button's picture and caption only";
                if (game.engine().frameCount() % 8 == 0)
                    attack.Click();
            }
            if (panelUp()) {
                ++framesWithPanel;
                EXPECT_FALSE(attack.gameObject().activeInHierarchy())
                    << "the attack button is put away under a result panel";
                EXPECT_TRUE(controller.IsAttackButtonPutAway());
            }
            return false;
        },
        120.0f));
    EXPECT_TRUE(sawFight);
    EXPECT_GT(framesWithPanel, 60) << "the result panels were seen";
}

// A death puts the button away for the offer and the clip; the revival brings it back, on and
// tappable, when the fight resumes.
TEST(AttackButtonAwayTest, TheButtonIsAwayForTheOfferAndTheClipAndBackAfterTheRevival) {
    test::BattleTestScene t({540.0f, 960.0f});
    t.Build(test::Variant::Main, {"もう一度。"});
    t.StartQuest(test::TestHero(5),
                 test::TestQuest({{.maxHp = 1000, .duration = 1.0f, .attack = 2000}}));
    Button& attack = *t.layout.attackButton;
    ASSERT_TRUE(t.game.RunUntil([&] { return attack.IsInteractable(); }, 3.0f));
    EXPECT_TRUE(attack.gameObject().activeInHierarchy());

    ASSERT_TRUE(t.game.RunUntil([&] { return t.layout.controller->IsDeadCharacter(); }, 5.0f));
    EXPECT_FALSE(attack.gameObject().activeInHierarchy());

    // The offer: nothing of the button under its yes and no.
    ASSERT_TRUE(t.game.RunUntil(
        [&] { return t.layout.adView->YesButton().IsInteractable(); }, 20.0f));
    EXPECT_FALSE(attack.gameObject().activeInHierarchy());
    t.game.TapButton(t.layout.adView->YesButton());
    ASSERT_TRUE(t.game.RunUntil([&] { return t.video.HasPending(); }, 3.0f));
    EXPECT_FALSE(attack.gameObject().activeInHierarchy()) << "away while the clip plays";

    t.video.Deliver(ShowResult::Finished);
    ASSERT_TRUE(t.game.RunUntil([&] { return !t.layout.controller->IsDeadCharacter(); }, 5.0f));
    EXPECT_TRUE(attack.gameObject().activeInHierarchy());
    EXPECT_TRUE(attack.IsInteractable());
    EXPECT_FALSE(t.layout.controller->IsAttackButtonPutAway());
}

}  // namespace
}  // namespace rr
