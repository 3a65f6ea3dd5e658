// The notice of what befell the stored data in the scenes that show it: before the prologue of
// a new game (which waits for it) and on arrival in "main".

#include <gtest/gtest.h>

#include <string>

#include "panels/StorageNoticeView.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/services/StorageNotices.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"
#include "scenes/GameComponents.hpp"
#include "scenes/MainSceneManager.hpp"
#include "scenes/OpeningPhase0Manager.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

class StorageNoticeSceneTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        StorageNotices::Take();
    }
};

// Both damaged and a new game started: the player reads why before the story, which begins only
// once the notice is closed, and the first line then rises as it always does.
TEST_F(StorageNoticeSceneTest, ThePrologueWaitsUntilTheNoticeIsClosed) {
    SaveDataUtility::PutSaveData(SaveDataUtility::CreateInitialSaveData("user-1"));
    StorageNotices::ReportKind(StorageNotices::KeptAside, "preferences.json.broken");
    StorageNotices::ReportKind(StorageNotices::StartedAfresh);
    game.Start("opening0");
    StorageNoticeView& notice = game.Find<StorageNoticeView>();
    ASSERT_TRUE(notice.IsOpen());
    EXPECT_NE(notice.messageText->text.find("preferences.json.broken"), std::string::npos);
    const Text& firstLine = *game.Find<OpeningPhase0Manager>().openingMessageTextListStep0.at(0);
    game.Advance(10.0f);
    EXPECT_EQ(firstLine.color.a, 0.0f);
    game.TapButton(*notice.closeButton);
    EXPECT_TRUE(game.RunUntil([&] { return firstLine.color.a > 0.0f; }, 5.0f));
}

TEST_F(StorageNoticeSceneTest, MainShowsTheNoticeOnArrivalAndNothingWithoutOne) {
    SaveDataUtility::PutSaveData(SaveDataUtility::FinishTutorial(
        SaveDataUtility::ResetLevelAndQuest(SaveDataUtility::CreateInitialSaveData("user-1"))));
    StorageNotices::ReportKind(StorageNotices::RecoveredFromBackup);
    game.Start("main");
    EXPECT_TRUE(game.Find<StorageNoticeView>().IsOpen());
    EXPECT_FALSE(game.Find<StorageNoticeView>().messageText->text.empty());
    // Told once: the next visit has nothing to show.
    game.Start("main");
    EXPECT_FALSE(game.Find<StorageNoticeView>().IsOpen());
}

}  // namespace
}  // namespace rr
