#pragma once

// A battle scene on the headless backend for the battle tests: the battle stage every battle
// scene includes (assets/Prefabs/BattleStage.json) with a chosen controller variant, the
// content catalogue of assets/, a seeded random source and a scripted rewarded video.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/AbstractBattleController.hpp"
#include "battle/EnemyBehaviour.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "panels/YesNoView.hpp"
#include "platform/ads/RewardedVideo.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "records/OpeningQuest.hpp"
#include "records/PlayerData.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TestGame.hpp"

namespace rr::test {

// A video service whose answer the test gives: Show keeps the callback until Deliver.
class ScriptedVideo final : public RewardedVideo {
public:
    bool initialized = true;
    bool ready = true;
    int shows = 0;

    bool IsInitialized() const override { return initialized; }
    bool IsReady() const override { return ready; }
    void Show(std::function<void(ShowResult)> onResult) override {
        ++shows;
        pending = std::move(onResult);
    }
    bool HasPending() const { return static_cast<bool>(pending); }
    void Deliver(ShowResult result) {
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback)
            callback(result);
    }

private:
    std::function<void(ShowResult)> pending;
};

enum class Variant { Debug, Main, Opening0, Opening1 };

struct EnemySpec {
    std::int32_t maxHp = 10;
    float duration = 100.0f;
    std::int32_t attack = 0;
    CameraSize cameraSize = CameraSize::Size1;
};

// Parameters chosen so that every strike deals exactly 1 damage unless a side's attack is
// raised above the other's defence: the timelines then do not depend on the random factor.
PlayerData TestHero(std::int32_t maxHp, std::int32_t attack = 0);
std::shared_ptr<const AbstractQuest> TestQuest(const std::vector<EnemySpec>& enemies);

// What the tests reach into, found by path once the scene is built.
struct BattleStageParts {
    AbstractBattleController* controller = nullptr;
    PlayerBehaviour* player = nullptr;
    EnemyBehaviour* enemy = nullptr;
    Button* attackButton = nullptr;
    Text* messageText = nullptr;
    Button* skipButton = nullptr;
    YesNoView* adView = nullptr;
};

class BattleTestScene {
public:
    // `screen`: the window's size in pixels (the 1080x1920 reference by default).
    explicit BattleTestScene(Vec2 screen = {1080.0f, 1920.0f});
    ~BattleTestScene();

    // Builds the scene with the variant's controller (messages for the video or tutorial
    // death) and runs its first frame.
    void Build(Variant variant, std::vector<std::string> messages = {});
    // Starts the quest; the callbacks record their game time.
    void StartQuest(PlayerData hero, std::shared_ptr<const AbstractQuest> quest);

    headless::TestGame game;
    // The catalogue the scene reads, for tests that load content themselves.
    AssetCatalogue& catalogue() { return assets; }
    // The player's stored preferences (settings read as the scene plays).
    MemoryPreferenceStore& stored() { return preferences; }
    ScriptedVideo video;
    BattleStageParts layout;
    double startTime = 0.0;
    std::vector<double> succeeded;  // times since the start
    std::vector<double> failed;

    double Now() const { return game.time() - startTime; }

private:
    FileAssetCatalogue files;
    OverlayAssetCatalogue assets{files};
    MemoryPreferenceStore preferences;
    SeededRandomSource random;
    ScopedServices services;  // last: uninstalled before the scene goes, as in the game
};

}  // namespace rr::test
