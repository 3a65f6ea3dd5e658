/*
 * Checks that a debug hero described in JSON is read into a complete PlayerData, and that bad
 * descriptions raise errors which say where the problem is. Each case puts small hero files into
 * the memory half of an overlay catalogue, while the base data and abilities they refer to come
 * from the real assets folder. The fixture installs that catalogue as the asset service, so
 * DebugPlayerAsset::Read is given nothing but a path.
 */
#include "scenes/DebugPlayerAsset.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"

namespace rr {
namespace {

// The real hero and abilities under assets/, with test heroes put beside them.
class OverlayCatalogue final : public AssetCatalogue {
public:
    OverlayCatalogue() : files(RR_ASSETS_DIR) {}
    std::string LoadText(std::string_view path) const override {
        // Memory is asked first, so a test entry hides a real asset of the same path; a path that
        // is in neither place fails the way the file catalogue fails.
        return memory.Exists(path) ? memory.LoadText(path) : files.LoadText(path);
    }
    bool Exists(std::string_view path) const override {
        return memory.Exists(path) || files.Exists(path);
    }
    std::vector<std::string> List(std::string_view folder) const override {
        // Entries put into memory are not listed here; they are reached by their exact path only.
        return files.List(folder);
    }
    std::string FileName(std::string_view path) const override {
        return memory.Exists(path) ? memory.FileName(path) : files.FileName(path);
    }

    FileAssetCatalogue files;
    MemoryAssetCatalogue memory;
};

class DebugPlayerAssetTest : public ::testing::Test {
protected:
    OverlayCatalogue catalogue;
    // Declared after the catalogue because it holds its address: members are destroyed in reverse
    // order, so the service goes first.
    ScopedServices services{{.assets = &catalogue}};
};

TEST_F(DebugPlayerAssetTest, LevelTenHeroWithItsLearnedAbilities) {
    catalogue.memory.Put("Test/Hero", R"({
        "playerBaseDataAsset": "GameData/PlayerBaseData/Player0001",
        "level": 10,
        "learnedAbilityList": ["GameData/Ability/Ability0001"],
        "bonousBattleParameter": {"maxHp": 7, "attack": 0, "defence": 0, "magicAttack": 0,
                                  "magicDefence": 0}})");
    // Same base hero and level as Test/Hero but no ability and no bonus, so any difference between
    // the two comes from those fields alone.
    catalogue.memory.Put("Test/Plain", R"({
        "playerBaseDataAsset": "GameData/PlayerBaseData/Player0001",
        "level": 10, "learnedAbilityList": [],
        "bonousBattleParameter": {"maxHp": 0, "attack": 0, "defence": 0, "magicAttack": 0,
                                  "magicDefence": 0}})");
    const PlayerData hero = DebugPlayerAsset::Read("Test/Hero").Data();
    const PlayerData plain = DebugPlayerAsset::Read("Test/Plain").Data();
    // The JSON gives only the level; the experience total is derived from it, 1000 for level 10.
    EXPECT_EQ(hero.LevelData().TotalExperience(), 1000);
    EXPECT_EQ(hero.LevelData().Level(), 10);
    EXPECT_EQ(hero.Id(), 1);
    EXPECT_EQ(hero.AnimatorController(), "Animations/Hero");
    // Ability 1 is an Add ability of +3 attack, learned at exactly its release point; the grow
    // bonus goes straight onto the parameters.
    EXPECT_EQ(hero.BattleParameter().Attack(), plain.BattleParameter().Attack() + 3);
    EXPECT_EQ(hero.BattleParameter().MaxHp(), plain.BattleParameter().MaxHp() + 7);
    // Compares the whole value with a second read, so reading the same asset twice must give equal
    // data.
    EXPECT_EQ(hero, DebugPlayerAsset::Read("Test/Hero").Data());
}

TEST_F(DebugPlayerAssetTest, ErrorsNameTheFileAndTheField) {
    catalogue.memory.Put("Test/NoLevel", R"({
        "playerBaseDataAsset": "GameData/PlayerBaseData/Player0001", "learnedAbilityList": [],
        "bonousBattleParameter": {"maxHp": 0, "attack": 0, "defence": 0, "magicAttack": 0,
                                  "magicDefence": 0}})");
    catalogue.memory.Put("Test/BadHero", R"({
        "playerBaseDataAsset": "GameData/PlayerBaseData/Player9999", "level": 3,
        "learnedAbilityList": [],
        "bonousBattleParameter": {"maxHp": 0, "attack": 0, "defence": 0, "magicAttack": 0,
                                  "magicDefence": 0}})");
    try {
        // Read alone has to throw here, without Data() being called, because the level is missing
        // from the JSON itself.
        DebugPlayerAsset::Read("Test/NoLevel");
        ADD_FAILURE() << "a hero without a level was read";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("NoLevel"), std::string::npos) << what;
        EXPECT_NE(what.find("level"), std::string::npos) << what;
    }
    try {
        // The JSON is complete and only the asset it points to is missing, so the chain goes on to
        // Data(); the error may come from either call. It must name the referring field as well as
        // the absent path.
        DebugPlayerAsset::Read("Test/BadHero").Data();
        ADD_FAILURE() << "a missing hero asset was accepted";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("playerBaseDataAsset"), std::string::npos) << what;
        EXPECT_NE(what.find("Player9999"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace rr
