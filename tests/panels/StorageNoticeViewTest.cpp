// The notice of what befell the stored data, built from its prefab, on the headless backend.

#include "panels/StorageNoticeView.hpp"

#include <gtest/gtest.h>

#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/StorageNotices.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "scenes/GameComponents.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"

namespace rr {
namespace {

class StorageNoticeViewTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        assets.Put("Scenes/notice_test", R"({"objects": [{"include": "Prefabs/Sound"},
                                              {"prefab": "StorageNotice"}]})");
        StorageNotices::Take();
    }
    void Start() {
        game.Start("t", SceneFile::Builder("notice_test"));
        view = &game.scene().Get<StorageNoticeView>("StorageNotice/Panel");
        group = &game.scene().Get<WidgetGroup>("StorageNotice/Panel");
    }

    StorageNoticeView* view = nullptr;
    WidgetGroup* group = nullptr;
};

// Every notice waiting is shown once, in the scene's words with the file or key put in, or as
// the page worded it; closing it lets the scene go on, and the next scene has nothing to show.
TEST_F(StorageNoticeViewTest, WaitingNoticesAreShownOnceInTheScenesWordsUntilClosed) {
    StorageNotices::ReportKind(StorageNotices::RecoveredFromBackup);
    StorageNotices::ReportKind(StorageNotices::KeptAside, "preferences.json.broken");
    StorageNotices::ReportKind(StorageNotices::SettingReset, "KEY_BGM");
    StorageNotices::Report("ブラウザの保存領域が使えません。");
    Start();
    EXPECT_TRUE(view->IsOpen());
    EXPECT_FALSE(StorageNotices::Pending());
    const std::string& shown = view->messageText->text;
    const std::string expected[] = {
        "ひとつ前に保存したデータから再開します。",
        "「preferences.json.broken」として残してあります。",
        "設定「KEY_BGM」が読めなかったため",
        "ブラウザの保存領域が使えません。",
    };
    std::size_t at = 0;
    for (const std::string& part : expected) {
        const std::size_t found = shown.find(part, at);
        EXPECT_NE(found, std::string::npos) << part << " in " << shown;
        at = found == std::string::npos ? at : found;
    }
    EXPECT_EQ(shown.find("{0}"), std::string::npos) << shown;
    game.Advance(view->fadeDuration + 0.05f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);

    bool waited = false;
    view->StartRoutine([](StorageNoticeView& v, bool& done) -> Routine {
        co_await StorageNoticeView::WaitUntilClosed(v);
        done = true;
    }(*view, waited));
    game.Advance(2.0f);
    EXPECT_FALSE(waited);
    game.TapButton(*view->closeButton);
    EXPECT_FALSE(view->IsOpen());
    game.Advance(view->fadeDuration + 0.05f);
    EXPECT_TRUE(waited);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(StorageNoticeViewTest, WithNothingToTellThePanelStaysHiddenAndNothingWaits) {
    Start();
    EXPECT_FALSE(view->IsOpen());
    game.Advance(1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

}  // namespace
}  // namespace rr
