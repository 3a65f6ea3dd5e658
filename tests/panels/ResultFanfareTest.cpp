// The result panels keep their ticks and answer the big moments: a level-up fanfare after the
// tick of the last level gained, a chime after the tick of a mastered ability, and neither when
// the moment did not come.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "panels/AbilityLearnCell.hpp"
#include "panels/LevelUpCell.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "records/BattleParameter.hpp"
#include "records/LevelData.hpp"
#include "records/PlayerData.hpp"
#include "scenes/GameComponents.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

PlayerData Hero(std::int64_t totalExperience) {
    const BattleParameter p(20, 10, 10, 5, 5);
    return PlayerData(1, "レン", LevelData(totalExperience), p, BattleParameter(200, 100, 100, 50, 50),
                      "Sprites/Hero", "Hero");
}

class ResultFanfareTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        assets.Put("Scenes/fanfare_test",
                   R"({"objects": [{"include": "Prefabs/Sound"},
                      {"name": "Canvas", "Canvas": {}, "children": [
                        {"prefab": "LevelUpPanel", "name": "Level"},
                        {"prefab": "AbilityLearnPanel", "name": "Ability"}]}]})");
        game.Start("t", SceneFile::Builder("fanfare_test"));
    }

    // The times of each play of `name` (an effect's clip name).
    std::vector<double> Times(const char* name) const {
        std::vector<double> times;
        for (const Json& line : trace.Lines())
            if (line.at("event") == "effect" && line.at("name") == name)
                times.push_back(line.at("t").get<double>());
        return times;
    }

    // Runs `routine` on `owner` until it ends, and a second more.
    void RunToEnd(Component& owner, Routine routine) {
        bool ended = false;
        owner.StartRoutine([](Routine r, bool& done) -> Routine {
            co_await std::move(r);
            done = true;
        }(std::move(routine), ended));
        ASSERT_TRUE(game.RunUntil([&] { return ended; }, 20.0f));
        game.Advance(1.0f);
    }
};

TEST_F(ResultFanfareTest, TheFanfareFollowsTheTickOfTheLastLevelGainedOnly) {
    struct Case {
        const char* what;
        std::int64_t before, after;
        std::size_t ticks;
    };
    // Level L begins at L cubed: 1 -> 3 gains two levels, 8 -> 9 none.
    const Case cases[] = {{"two levels", 1, 27, 2}, {"one level", 1, 8, 1}, {"none", 8, 9, 0}};
    auto& cell = game.scene().Get<LevelUpCell>("Canvas/Level");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t ticksBefore = Times("LevelUpCount").size();
        const std::size_t fanfaresBefore = Times("LevelUp").size();
        cell.SetInitial(Hero(c.before));
        RunToEnd(cell, cell.PlayAnimation(Hero(c.before), Hero(c.after)));
        const std::vector<double> ticks = Times("LevelUpCount");
        const std::vector<double> fanfares = Times("LevelUp");
        ASSERT_EQ(ticks.size() - ticksBefore, c.ticks) << "the ticks stay as they were";
        ASSERT_EQ(fanfares.size() - fanfaresBefore, c.ticks > 0 ? 1u : 0u);
        if (c.ticks > 0) {
            EXPECT_NEAR(fanfares.back() - ticks.back(), LevelUpCell::AnswerDelay, 1.0 / 60.0);
        }
    }
}

TEST_F(ResultFanfareTest, TheChimeFollowsTheTickOfAMasteredAbilityOnly) {
    auto& cell = game.scene().Get<AbilityLearnCell>("Canvas/Ability");
    struct Case {
        const char* what;
        std::int32_t from, to, release;
        bool mastered;
    };
    const Case cases[] = {{"mastered", 2, 8, 8, true}, {"still learning", 2, 5, 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t ticksBefore = Times("LevelUpCount").size();
        const std::size_t chimesBefore = Times("Mastery").size();
        RunToEnd(cell, cell.PlayAnimation(c.from, c.to, c.release));
        const std::vector<double> ticks = Times("LevelUpCount");
        const std::vector<double> chimes = Times("Mastery");
        ASSERT_EQ(ticks.size() - ticksBefore, c.mastered ? 1u : 0u);
        ASSERT_EQ(chimes.size() - chimesBefore, c.mastered ? 1u : 0u);
        if (c.mastered) {
            EXPECT_NEAR(chimes.back() - ticks.back(), AbilityLearnCell::AnswerDelay, 1.0 / 60.0);
        }
    }
}

}  // namespace
}  // namespace rr
