#include "save/SaveDataUtility.hpp"

#include <gtest/gtest.h>

#include "content/ResourceLoader.hpp"
#include "records/OpeningQuest.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/PlayerData.hpp"
#include "records/Quest.hpp"
#include "records/SaveData.hpp"
#include "rules/InvalidOperationError.hpp"
#include "save/SaveTestSupport.hpp"

namespace rr {
namespace {

using Entries = std::vector<AbilityExperienceData>;

// Only maxHp is non-zero, so a growth bonus taken from it must leave the other four values at 0.
constexpr const char* kTwoMaxHp =
    R"({"maxHp":2,"attack":0,"defence":0,"magicAttack":0,"magicDefence":0})";

// Only the id and the two rewards vary, because they are the parts of a quest that these tests
// follow into the save.
Quest MakeQuest(std::int64_t id, std::int32_t abilityPoint, std::int32_t experience) {
    return Quest(id, {}, "クエスト", "Sprites/Road", false, false, abilityPoint, experience, 10,
                 {});
}

// The tutorial is finished and the growth bonus is zero, so any bonus found later was earned
// inside the test. The default total of 1 experience is level 1.
SaveData MakeSave(std::int64_t heroId, Entries entries, std::int64_t current,
                  std::int64_t total = 1) {
    return SaveData("user", {}, 0, 0, true,
                    PlayerSaveData(heroId, total, BattleParameter(), std::move(entries), current));
}

// The hero is put in place by a call in each test and not by a SetUp, so a test that needs another
// hero, or none, starts from an empty catalogue.
class SaveDataUtilityTest : public test::ServicesTest {
protected:
    // Abilities 1 (Add, point 3), 2 (GrowBonous +2 maxHp, point 2, after 1), 3 (LimitRelease,
    // point 5, after 1).
    void PutThreeAbilityHero() {
        // Abilities 1 and 3 keep the default parameter of zeros, so ability 2 is the only source
        // of a growth bonus. Abilities 2 and 3 both open as soon as 1 has its 3 points, and the
        // order of the list then decides which comes first.
        test::PutHero(
            assets, 1,
            {{1, "Add", 3, {}}, {2, "GrowBonous", 2, {1}, kTwoMaxHp}, {3, "LimitRelease", 5, {1}}});
    }
};

TEST_F(SaveDataUtilityTest, ANewSaveStartsWithTheFirstAbilityWithoutDependencies) {
    // Ability 10 leads the list but waits for 11, so the expected choice is 11: the first entry
    // without dependencies, not simply the first entry. Ability 12 is free too but comes later.
    test::PutHero(assets, 1, {{10, "Add", 1, {11}}, {11, "Add", 1, {}}, {12, "Add", 1, {}}});
    test::PutHero(assets, 2, {{1, "Add", 1, {}}});
    const SaveData save = SaveDataUtility::CreateInitialSaveData("abc");
    EXPECT_EQ(save.UserId(), "abc");
    EXPECT_TRUE(save.ClearedQuestIdList().empty());
    EXPECT_EQ(save.RebirthCount(), 0);
    EXPECT_EQ(save.QuestCount(), 0);
    EXPECT_FALSE(save.FinishedTutorial());
    const PlayerSaveData& p = save.PlayerSaveData();
    EXPECT_EQ(p.Id(), 1);  // the first hero of the list
    EXPECT_EQ(p.LevelData().Level(), 1);
    EXPECT_EQ(p.AbilityExperienceDataList(), (Entries{{10, 0}, {11, 0}, {12, 0}}));
    EXPECT_EQ(p.CurrentLearningAbilityId(), 11);
    EXPECT_TRUE(p.IsLearningAbility());
}

TEST_F(SaveDataUtilityTest, AHeroWhoseAbilitiesAllHaveDependenciesLearnsNothing) {
    // The two abilities wait for each other, so neither can be the first. Creating the save still
    // succeeds and uses -1 as the current ability.
    test::PutHero(assets, 1, {{1, "Add", 1, {2}}, {2, "Add", 1, {1}}});
    const SaveData save = SaveDataUtility::CreateInitialSaveData("");
    EXPECT_EQ(save.PlayerSaveData().CurrentLearningAbilityId(), -1);
    EXPECT_FALSE(save.PlayerSaveData().IsLearningAbility());
}

TEST_F(SaveDataUtilityTest, ANewSaveNeedsAHero) {
    // Nothing was put into the catalogue, so there is no first hero to build the save from.
    EXPECT_THROW(SaveDataUtility::CreateInitialSaveData(""), std::runtime_error);
}

TEST_F(SaveDataUtilityTest, MigrationFollowsTheHerosAbilityList) {
    test::PutHero(assets, 1, {{1, "Add", 1, {}}, {2, "Add", 1, {}}, {5, "Add", 1, {}}});
    // The stored entries differ from the hero's list 1, 2, 5 in every way that matters: 5 comes
    // first and appears twice, 2 is absent, and 8 belongs to no ability of the hero.
    const SaveData stored("u", {4, 4}, 3, 9, true,
                          PlayerSaveData(1, 500, BattleParameter(1, 2, 3, 4, 5),
                                         {{5, 3}, {1, 10}, {5, 7}, {8, 99}}, 77));
    const SaveData migrated = SaveDataUtility::MigrateSaveData(stored);
    // The result takes the order of the hero's list. Ability 2 is added with 0 points, the first
    // entry for 5 wins (3, not 7) and 8 is dropped. The 10 points of ability 1 stay although its
    // release point is 1, so migration does not clamp.
    EXPECT_EQ(migrated.PlayerSaveData().AbilityExperienceDataList(),
              (Entries{{1, 10}, {2, 0}, {5, 3}}));
    // Everything else is kept, the current ability even when the hero has no such ability.
    EXPECT_EQ(migrated.PlayerSaveData().CurrentLearningAbilityId(), 77);
    EXPECT_EQ(migrated.PlayerSaveData().TotalExperience(), 500);
    EXPECT_EQ(migrated.PlayerSaveData().GrowBonousParameter(), BattleParameter(1, 2, 3, 4, 5));
    EXPECT_EQ(migrated.UserId(), "u");
    EXPECT_EQ(migrated.ClearedQuestIdList(), (std::vector<std::int64_t>{4, 4}));
    EXPECT_EQ(migrated.RebirthCount(), 3);
    EXPECT_EQ(migrated.QuestCount(), 9);
    EXPECT_TRUE(migrated.FinishedTutorial());
    // Migrating twice must equal migrating once, so that running it on an up-to-date save changes
    // nothing.
    EXPECT_EQ(SaveDataUtility::MigrateSaveData(migrated), migrated);
}

TEST_F(SaveDataUtilityTest, PutThenLoadGivesTheSameRecordAndWritesToDisk) {
    const SaveData save("u", {1, 2}, 1, 2, true,
                        PlayerSaveData(1, 30, BattleParameter(1, 0, 0, 0, 0), {{1, 3}}, 1));
    EXPECT_FALSE(SaveDataUtility::HasSaveData());
    // Loading does not create a save when none exists; a caller has to ask HasSaveData first or
    // handle the error.
    EXPECT_THROW(SaveDataUtility::LoadSaveData(), InvalidOperationError);
    SaveDataUtility::PutSaveData(save);
    // The test makes no save call of its own before the restart, so PutSaveData itself has to make
    // the record last.
    prefs.Restart();
    EXPECT_TRUE(SaveDataUtility::HasSaveData());
    EXPECT_EQ(SaveDataUtility::LoadSaveData(), save);
}

TEST_F(SaveDataUtilityTest, ThreeAbilitiesAreLearnedClearByClear) {
    PutThreeAbilityHero();
    const Quest quest = MakeQuest(1, 4, 10);
    // Each row is the state expected after one more clear of the same quest, which gives 4 points
    // and 10 experience. Points beyond the release point are lost and do not carry over to the
    // next ability: the first clear leaves ability 1 at 3 and ability 2 at 0.
    const struct {
        Entries entries;
        std::int64_t current;
        std::int64_t total;
        std::int32_t level;
        std::int32_t bonusMaxHp;
    } clears[] = {
        {{{1, 3}, {2, 0}, {3, 0}}, 2, 11, 2, 0},   // one point dropped
        {{{1, 3}, {2, 2}, {3, 0}}, 3, 21, 2, 0},   // 2 learned, no level gained
        {{{1, 3}, {2, 2}, {3, 4}}, 3, 31, 3, 2},   // 4 is below 5; level 3 adds the bonus
        {{{1, 3}, {2, 2}, {3, 5}}, -1, 41, 3, 2},  // all learned
        {{{1, 3}, {2, 2}, {3, 5}}, -1, 51, 3, 2},  // nothing left to learn
    };
    SaveData save = MakeSave(1, {{1, 0}, {2, 0}, {3, 0}}, 1);
    std::int64_t count = 0;
    for (const auto& c : clears) {
        // Rewards, quest list and quest count are three separate rules, and a clear needs all of
        // them. Each takes the record returned by the one before; passing an older record would
        // lose the earlier changes.
        save = SaveDataUtility::LearnAbilityAndLevelUp(save, quest);
        save = SaveDataUtility::UpdateQuestId(save, quest);
        save = SaveDataUtility::IncrementQuestCount(save);
        ++count;
        const PlayerSaveData& p = save.PlayerSaveData();
        EXPECT_EQ(p.AbilityExperienceDataList(), c.entries) << "clear " << count;
        EXPECT_EQ(p.CurrentLearningAbilityId(), c.current) << "clear " << count;
        EXPECT_EQ(p.TotalExperience(), c.total) << "clear " << count;
        EXPECT_EQ(p.LevelData().Level(), c.level) << "clear " << count;
        EXPECT_EQ(p.GrowBonousParameter(), BattleParameter(c.bonusMaxHp, 0, 0, 0, 0))
            << "clear " << count;
        EXPECT_EQ(save.QuestCount(), count);
        EXPECT_EQ(save.ClearedQuestIdList().size(), static_cast<std::size_t>(count));
    }
    // A quest cleared again is appended again, so the list is a history with repeats and not a
    // set.
    EXPECT_EQ(save.ClearedQuestIdList(), (std::vector<std::int64_t>{1, 1, 1, 1, 1}));
}

TEST_F(SaveDataUtilityTest, AGrowBonusLearnedByAQuestCountsForTheLevelsItGains) {
    PutThreeAbilityHero();
    // Ability 2 is one point short; the quest's points finish it and its 26 experience take the
    // hero from level 1 to level 3.
    const SaveData save = MakeSave(1, {{1, 3}, {2, 1}, {3, 0}}, 2);
    const SaveData after = SaveDataUtility::LearnAbilityAndLevelUp(save, MakeQuest(1, 1, 26));
    EXPECT_EQ(after.PlayerSaveData().LevelData().Level(), 3);
    // The total goes from 1 to 27, which is level 3. Two levels gained at +2 maxHp each give 4,
    // which only works out if the points are spent before the levels are counted; the other order
    // would give 0.
    EXPECT_EQ(after.PlayerSaveData().GrowBonousParameter(), BattleParameter(4, 0, 0, 0, 0));
    EXPECT_EQ(after.PlayerSaveData().CurrentLearningAbilityId(), 3);
    // An opening quest counts the same way, and leaves the quest list and count alone.
    const SaveData opening =
        SaveDataUtility::LearnAbilityAndLevelUp(save, OpeningQuest("Sprites/Road", 1, 26, {}));
    EXPECT_EQ(opening.PlayerSaveData(), after.PlayerSaveData());
    EXPECT_EQ(opening.QuestCount(), 0);
}

TEST_F(SaveDataUtilityTest, AbilityPointsAreClampedToTheReleasePoint) {
    PutThreeAbilityHero();
    const PlayerBaseData hero = ResourceLoader::LoadPlayerBaseData(1);
    const PlayerSaveData state(1, 1, BattleParameter(), {{1, 1}, {2, 0}, {3, 0}}, 1);
    // Ability 1 starts at 1 of 3 points. Adding -5 stops at 0, adding 1 gives 2 and keeps it
    // current, and adding 2 reaches 3 and moves on to ability 2. INT32_MAX plus 1 does not fit in
    // 32 bits, so the sum has to be limited without overflowing.
    const struct {
        std::int32_t add;
        std::int32_t points;
        std::int64_t next;
    } cases[] = {
        {-5, 0, 1}, {1, 2, 1}, {2, 3, 2}, {INT32_MAX, 3, 2},  // no wrap-around into negative points
    };
    for (const auto& c : cases) {
        const PlayerSaveData after =
            SaveDataUtility::UpdatePlayerDataWithAbilityPoint(state, hero, c.add);
        EXPECT_EQ(after.AbilityExperienceDataList()[0], AbilityExperienceData(1, c.points))
            << c.add;
        EXPECT_EQ(after.CurrentLearningAbilityId(), c.next) << c.add;
    }
    // With -1 as the current ability the points are discarded, even though ability 1 is
    // unfinished; the rule does not pick a new ability by itself here.
    const PlayerSaveData idle(1, 1, BattleParameter(), {{1, 1}}, -1);
    EXPECT_EQ(SaveDataUtility::UpdatePlayerDataWithAbilityPoint(idle, hero, 5), idle);
}

TEST_F(SaveDataUtilityTest, AnAbilityTheContentDroppedGivesWayToTheNextOne) {
    PutThreeAbilityHero();
    const PlayerBaseData hero = ResourceLoader::LoadPlayerBaseData(1);
    // Learning 9, which the hero no longer has: the points go to the next learnable ability.
    const PlayerSaveData dropped(1, 1, BattleParameter(), {{1, 0}, {2, 0}, {3, 0}}, 9);
    // Both points land on ability 1 in this same call, so none are lost to the missing ability 9,
    // and no entry for 9 is created.
    const PlayerSaveData after =
        SaveDataUtility::UpdatePlayerDataWithAbilityPoint(dropped, hero, 2);
    EXPECT_EQ(after.CurrentLearningAbilityId(), 1);
    EXPECT_EQ(after.AbilityExperienceDataList(), (Entries{{1, 2}, {2, 0}, {3, 0}}));
    // An ability being learned without an entry gets one.
    const PlayerSaveData missing(1, 1, BattleParameter(), {{2, 0}}, 1);
    // The new entry goes to the end, behind ability 2, and not to its place in the hero's list.
    EXPECT_EQ(SaveDataUtility::UpdatePlayerDataWithAbilityPoint(missing, hero, 1)
                  .AbilityExperienceDataList(),
              (Entries{{2, 0}, {1, 1}}));
}

TEST_F(SaveDataUtilityTest, TheNextAbilityIsTheFirstUnlearnedOneWhoseDependenciesAreLearned) {
    PutThreeAbilityHero();
    const std::vector<Ability> abilities = ResourceLoader::LoadPlayerBaseData(1).AbilityList();
    EXPECT_EQ(SaveDataUtility::DecisionNextAblity({{1, 0}, {2, 0}, {3, 0}}, abilities), 1);
    // The order of the entries decides, not that of the ability list: 2 and 3 are both open, and 3
    // is chosen because its entry comes first.
    EXPECT_EQ(SaveDataUtility::DecisionNextAblity({{1, 3}, {3, 0}, {2, 0}}, abilities), 3);
    EXPECT_EQ(SaveDataUtility::DecisionNextAblity({{1, 3}, {2, 2}, {3, 5}}, abilities), -1);
    // No entries at all counts as nothing left to learn and gives -1, not an error.
    EXPECT_EQ(SaveDataUtility::DecisionNextAblity({}, abilities), -1);
    // Abilities 2 and 3 are unlearned, but both wait for ability 1, which has no entry. Work
    // remains that can never be chosen, so this is an error and not -1. The try block is there to
    // check the message as well as the type.
    try {
        SaveDataUtility::DecisionNextAblity({{2, 0}, {3, 0}}, abilities);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Invalid ability State.");
    }
}

TEST_F(SaveDataUtilityTest, DependencyQueries) {
    PutThreeAbilityHero();
    const std::vector<Ability> abilities = ResourceLoader::LoadPlayerBaseData(1).AbilityList();
    // Two dependencies are needed to tell "all learned" from "at least one learned"; the hero's
    // own abilities have one at most.
    const Ability both(4, "a", "d", AbilityType::Add, BattleParameter(),
                       AbilityReleaseCondition({1, 2}, 1));
    EXPECT_FALSE(SaveDataUtility::IsReleasedDependent(both, {1}));
    // The order of the learned ids does not matter, and an id that is no dependency, such as 5, is
    // ignored.
    EXPECT_TRUE(SaveDataUtility::IsReleasedDependent(both, {2, 1, 5}));
    EXPECT_TRUE(SaveDataUtility::IsReleasedDependent(abilities[0], {}));

    const auto ids = [](const std::vector<Ability>& list) {
        std::vector<std::int64_t> out;
        for (const Ability& a : list) {
            out.push_back(a.Id());
        }
        return out;
    };
    // Ability 1 has 2 of its 3 points: not learned, but selectable because it has no dependencies.
    // It does not open 2 and 3 yet.
    EXPECT_EQ(ids(SaveDataUtility::FilterLearnedOrSelectableAbilityList(abilities,
                                                                        {{1, 2}, {2, 0}, {3, 0}})),
              (std::vector<std::int64_t>{1}));
    // The third point completes ability 1, which opens both others while they still have 0 points.
    EXPECT_EQ(ids(SaveDataUtility::FilterLearnedOrSelectableAbilityList(abilities,
                                                                        {{1, 3}, {2, 0}, {3, 0}})),
              (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(SaveDataUtilityTest, SmallRulesChangeOnlyTheirField) {
    PutThreeAbilityHero();
    // Nearly every field has a value unlike its default, so a rule that wrongly resets or drops
    // one is noticed.
    const SaveData base(
        "u", {7, 8, 9, 10, 11}, 2, 7, true,
        PlayerSaveData(1, 8000, BattleParameter(5, 5, 5, 5, 5), {{1, 3}, {2, 1}, {3, 0}}, 2));
    // A rebirth takes back the level, the growth bonus and the quest progress, and adds 1 to the
    // rebirth count. Ability points and the ability being learned carry over to the next life.
    // Experience restarts at 1, not 0.
    const SaveData reborn = SaveDataUtility::ResetLevelAndQuest(base);
    EXPECT_EQ(reborn.PlayerSaveData().LevelData().Level(), 1);
    EXPECT_EQ(reborn.PlayerSaveData().TotalExperience(), 1);
    EXPECT_EQ(reborn.PlayerSaveData().GrowBonousParameter(), BattleParameter());
    EXPECT_TRUE(reborn.ClearedQuestIdList().empty());
    EXPECT_EQ(reborn.QuestCount(), 0);
    EXPECT_EQ(reborn.RebirthCount(), 3);
    EXPECT_EQ(reborn.UserId(), "u");
    EXPECT_TRUE(reborn.FinishedTutorial());
    EXPECT_EQ(reborn.PlayerSaveData().AbilityExperienceDataList(),
              base.PlayerSaveData().AbilityExperienceDataList());
    EXPECT_EQ(reborn.PlayerSaveData().CurrentLearningAbilityId(), 2);

    const SaveData twice = SaveDataUtility::UpdateQuestId(
        SaveDataUtility::UpdateQuestId(base, MakeQuest(3, 0, 0)), MakeQuest(3, 0, 0));
    EXPECT_EQ(twice.ClearedQuestIdList(), (std::vector<std::int64_t>{7, 8, 9, 10, 11, 3, 3}));
    EXPECT_EQ(twice.PlayerSaveData(), base.PlayerSaveData());

    const Ability third = ResourceLoader::LoadPlayerBaseData(1).AbilityList()[2];
    // Switching away from ability 2 keeps the 1 point it has already collected.
    const SaveData chosen = SaveDataUtility::UpdateCurrentAbility(base, third);
    EXPECT_EQ(chosen.PlayerSaveData().CurrentLearningAbilityId(), 3);
    EXPECT_EQ(chosen.PlayerSaveData().AbilityExperienceDataList(),
              base.PlayerSaveData().AbilityExperienceDataList());

    // The tutorial ends with a rebirth of its own: the reset takes the rebirth count from 0 to 1,
    // and FinishTutorial then sets the flag without disturbing that count.
    const SaveData opening("u", {}, 0, 0, false, base.PlayerSaveData());
    const SaveData finished =
        SaveDataUtility::FinishTutorial(SaveDataUtility::ResetLevelAndQuest(opening));
    EXPECT_TRUE(finished.FinishedTutorial());
    EXPECT_EQ(finished.RebirthCount(), 1);
    EXPECT_EQ(SaveDataUtility::IncrementQuestCount(base).QuestCount(), 8);
}

TEST_F(SaveDataUtilityTest, LoadPlayerDataDerivesTheHeroOfTheSave) {
    PutThreeAbilityHero();
    const PlayerData p =
        SaveDataUtility::LoadPlayerData(MakeSave(1, {{1, 3}, {2, 0}, {3, 0}}, 2, 8));
    EXPECT_EQ(p.Name(), "テスト勇者");
    // A total of 8 experience is level 2, and each value grows by its rate times the level,
    // rounded down: attack is 10 + 3 = 13, defence 5 + 2 = 7, and the magic values 3 + 1 = 4 and 2
    // + 1 = 3.
    EXPECT_EQ(p.LevelData().Level(), 2);
    // 50 + floor(2 * 2.5) = 55 hit points; ability 1 adds nothing (its parameter is zeros).
    EXPECT_EQ(p.BattleParameter(), BattleParameter(55, 13, 7, 4, 3));
    // Hero 2 was never put into the catalogue, so a save that names it cannot be turned into a
    // player.
    EXPECT_THROW(SaveDataUtility::LoadPlayerData(MakeSave(2, {}, -1)), std::runtime_error);
}

}  // namespace
}  // namespace rr
