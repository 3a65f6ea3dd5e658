#include "content/ResourceLoader.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "content/AbilityAsset.hpp"
#include "content/OpeningQuestAsset.hpp"
#include "content/QuestAsset.hpp"
#include "platform/services/JsonReader.hpp"
#include "platform/services/MemoryAssetCatalogue.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/Quest.hpp"

namespace rr {
namespace {

// Five different values, so two fields swapped during conversion would show up in the comparison
// with BattleParameter(30, 7, 3, 0, 1).
constexpr const char* kParameter =
    R"({"maxHp":30,"attack":7,"defence":3,"magicAttack":0,"magicDefence":1})";

// The look is a parameter so that a test can point an enemy at a malformed asset. The text "2.5"
// occurs once, in the duration, and the failure cases rely on that when they replace it.
std::string EnemyJson(const std::string& look = "GameData/EnemyLook/Slime") {
    return std::string(R"({"level":2,"duration":2.5,"battleParameter":)") + kParameter +
           R"(,"enemyLook":")" + look + "\"}";
}

// The deps and enemies texts go between the brackets as they are: the caller supplies quotes and
// commas, and an empty string gives an empty array. In the raw literal, \n in the name is a JSON
// escape of two characters that becomes a line break only when parsed.
std::string QuestJson(std::int64_t id, const std::string& deps, const std::string& enemies) {
    return R"({"sprite":"Sprites/Road/Meadow","id":)" + std::to_string(id) +
           R"(,"abilityPoint":3,"experience":20,"name":"はじまりの草原\nスライム退治","isEmergency":false,"isLast":true,"dependentQuestList":[)" +
           deps + R"(],"enemies":[)" + enemies + R"(],"safeStrength":40})";
}

// Changes the first occurrence only. If `from` is not in the text, find returns npos and
// std::string::replace throws, so a stale pattern stops the test instead of leaving the content
// valid.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

class ResourceLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Put(
            "GameData/EnemyLook/Slime",
            R"({"sprite":"Sprites/Enemy/Slime","spriteSize":0.7,"name":"スライム","cameraSize":"Size2","bias":[0.5,1,0]})");
        // Quests 1 and 2 exist chiefly as targets for quest 10, whose dependency list names them
        // out of order and one of them twice.
        assets.Put("GameData/Quest/Quest00001", QuestJson(1, "", EnemyJson()));
        assets.Put("GameData/Quest/Quest00002", QuestJson(2, "", EnemyJson()));
        assets.Put(
            "GameData/Quest/Quest00010",
            QuestJson(
                10,
                R"("GameData/Quest/Quest00002","GameData/Quest/Quest00001","GameData/Quest/Quest00002")",
                EnemyJson() + "," + EnemyJson()));
        assets.Put(
            "GameData/Ability/Root",
            std::string(
                R"({"id":5,"name":"剣の心得","description":"攻撃力が上がる","abilityType":"Add","battleParameter":)") +
                kParameter + R"(,"abilityReleasePoint":3,"dependentAbilityList":[]})");
        assets.Put(
            "GameData/Ability/Leaf",
            std::string(
                R"({"id":6,"name":"限界突破","description":"上限が上がる","abilityType":"LimitRelease","battleParameter":)") +
                kParameter +
                R"(,"abilityReleasePoint":8,"dependentAbilityList":["GameData/Ability/Root"]})");
    }
    // Turns an expected exception into text that can be compared. A load that succeeds yields "(no
    // error)", which matches no expected message, so a lost check is noticed.
    static std::string ErrorOf(const std::function<void()>& load) {
        try {
            load();
        } catch (const std::exception& e) {
            // Copied into the returned string before the exception object, which owns the
            // characters, goes away.
            return e.what();
        }
        return "(no error)";
    }

    // Must stay above services, which keeps a pointer to it: members are built in this order and
    // destroyed in reverse, so the catalogue outlives its registration.
    MemoryAssetCatalogue assets;
    ScopedServices services{{.assets = &assets}};
};

TEST_F(ResourceLoaderTest, PathsPadIdsWithZerosAndWriteLongerIdsInFull) {
    // Quest ids are padded to five digits and hero ids to four; a longer id is not cut, so
    // different ids cannot share a path.
    EXPECT_EQ(ResourceLoader::QuestPath(7), "GameData/Quest/Quest00007");
    EXPECT_EQ(ResourceLoader::QuestPath(123456), "GameData/Quest/Quest123456");
    EXPECT_EQ(ResourceLoader::QuestPath(12), "GameData/Quest/Quest00012");
    EXPECT_EQ(ResourceLoader::PlayerBaseDataPath(1), "GameData/PlayerBaseData/Player0001");
    EXPECT_EQ(ResourceLoader::PlayerBaseDataPath(12345), "GameData/PlayerBaseData/Player12345");
    // The width counts digits only: -5 becomes a sign followed by 0005.
    EXPECT_EQ(ResourceLoader::ZeroPadded(-5, 4), "-0005");
    // The magnitude of INT64_MIN does not fit in an int64, so simply negating the id before
    // formatting would overflow.
    EXPECT_EQ(ResourceLoader::ZeroPadded(INT64_MIN, 4), "-9223372036854775808");
}

TEST_F(ResourceLoaderTest, AQuestConvertsEveryField) {
    const Quest q = ResourceLoader::LoadQuest(10);
    EXPECT_EQ(q.Id(), 10);
    // Here \n is a real line break, which shows that the JSON escape was decoded.
    EXPECT_EQ(q.Name(), "はじまりの草原\nスライム退治");
    EXPECT_EQ(q.Sprite(), "Sprites/Road/Meadow");
    EXPECT_FALSE(q.IsEmergency());
    EXPECT_TRUE(q.IsLast());
    EXPECT_EQ(q.AbilityPoint(), 3);
    EXPECT_EQ(q.Experience(), 20);
    EXPECT_EQ(q.SafeStrength(), 40);
    // Three references in authored order, the duplicate included.
    EXPECT_EQ(q.DependentQuestIdList(), (std::vector<std::int64_t>{2, 1, 2}));
    ASSERT_EQ(q.Enemies().size(), 2u);
    const EnemyData& e = q.Enemies()[0];
    EXPECT_EQ(e.Level(), 2);
    EXPECT_FLOAT_EQ(e.Duration(), 2.5f);
    EXPECT_EQ(e.BattleParameter(), BattleParameter(30, 7, 3, 0, 1));
    EXPECT_EQ(e.EnemyName(), "スライム");
    EXPECT_EQ(e.Sprite(), "Sprites/Enemy/Slime");
    EXPECT_EQ(e.EnemyLook().CameraSize(), CameraSize::Size2);
    EXPECT_FLOAT_EQ(e.EnemyLook().Bias().x, 0.5f);
    EXPECT_FLOAT_EQ(e.EnemyLook().Bias().y, 1.0f);
    EXPECT_FLOAT_EQ(e.EnemyLook().SpriteSize(), 0.7f);
    // Each conversion builds a new, equal record.
    const QuestAsset asset = QuestAsset::Read("GameData/Quest/Quest00010");
    // Data() is called twice on purpose, and the two results are compared by value.
    EXPECT_EQ(asset.Data(), asset.Data());
    EXPECT_EQ(asset.Id(), 10);
}

TEST_F(ResourceLoaderTest, ListsComeInAscendingAssetName) {
    std::vector<std::int64_t> ids;
    for (const Quest& q : ResourceLoader::LoadQuestList()) {
        ids.push_back(q.Id());
    }
    // Zero padding makes name order agree with id order: Quest00002 sorts before Quest00010, while
    // unpadded names would put 10 before 2.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1, 2, 10}));
    // No hero assets were stored, and a folder without assets gives an empty list, not an error.
    EXPECT_TRUE(ResourceLoader::LoadPlayerBaseDataList().empty());
}

TEST_F(ResourceLoaderTest, AbilityDependenciesAreTheReferencedIds) {
    const Ability root = ResourceLoader::Load<AbilityAsset>("GameData/Ability/Root");
    EXPECT_TRUE(root.ReleaseCondition().DependentAbilityIdList().empty());
    EXPECT_EQ(root.AbilutyType(), AbilityType::Add);
    const Ability leaf = ResourceLoader::Load<AbilityAsset>("GameData/Ability/Leaf");
    EXPECT_EQ(leaf.Id(), 6);
    EXPECT_EQ(leaf.AbilutyType(), AbilityType::LimitRelease);
    EXPECT_EQ(leaf.ReleaseCondition().Point(), 8);
    // The file of Leaf holds only the path of Root; the 5 has to be read from the referenced
    // asset.
    EXPECT_EQ(leaf.ReleaseCondition().DependentAbilityIdList(), (std::vector<std::int64_t>{5}));
}

TEST_F(ResourceLoaderTest, ADependencyCycleStillConverts) {
    assets.Put(
        "GameData/Ability/A",
        std::string(
            R"({"id":1,"name":"a","description":"","abilityType":"Add","battleParameter":)") +
            kParameter +
            R"(,"abilityReleasePoint":1,"dependentAbilityList":["GameData/Ability/B"]})");
    assets.Put(
        "GameData/Ability/B",
        std::string(
            R"({"id":2,"name":"b","description":"","abilityType":"Add","battleParameter":)") +
            kParameter +
            R"(,"abilityReleasePoint":1,"dependentAbilityList":["GameData/Ability/A"]})");
    // Converting A needs no more than the id of B. If it converted B in full, B would ask for A
    // again and the recursion would not end.
    EXPECT_EQ(ResourceLoader::Load<AbilityAsset>("GameData/Ability/A")
                  .ReleaseCondition()
                  .DependentAbilityIdList(),
              (std::vector<std::int64_t>{2}));
}

TEST_F(ResourceLoaderTest, BadContentNamesTheFileAndTheField) {
    const struct {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"a missing field", QuestJson(3, "", R"({"level":1,"battleParameter":{},"enemyLook":"x"})"),
         R"(GameData/Quest/Quest00003.json: field "enemies[0].duration": missing)"},
        {"a field of the wrong kind",
         Replace(QuestJson(3, "", EnemyJson()), "\"isLast\":true", "\"isLast\":\"yes\""),
         R"(GameData/Quest/Quest00003.json: field "isLast": expected true or false)"},
        {"a missing parameter",
         QuestJson(3, "",
                   R"({"level":1,"duration":1,"battleParameter":{"maxHp":1},"enemyLook":"x"})"),
         R"(GameData/Quest/Quest00003.json: field "enemies[0].battleParameter.attack": missing)"},
        {"a reference to a missing asset",
         QuestJson(3, R"("GameData/Quest/Quest00099")", EnemyJson()),
         R"(GameData/Quest/Quest00003.json: field "dependentQuestList[0]" refers to "GameData/Quest/Quest00099": GameData/Quest/Quest00099.json: no such asset file)"},
        {"a reference to a malformed asset",
         QuestJson(3, "", EnemyJson("GameData/Quest/Quest00001")),
         R"(GameData/Quest/Quest00003.json: field "enemies[0].enemyLook" refers to "GameData/Quest/Quest00001": GameData/Quest/Quest00001.json: field "cameraSize": missing)"},
        {"a reference that leaves the catalogue", QuestJson(3, R"("../outside")", EnemyJson()),
         R"(GameData/Quest/Quest00003.json: field "dependentQuestList[0]" refers to "../outside": asset path "../outside": empty, '.' or '..' component)"},
        {"a number too large for any float",
         QuestJson(3, "", Replace(EnemyJson(), "\"duration\":2.5", "\"duration\":1e400")),
         R"(GameData/Quest/Quest00003.json: field "enemies[0].duration": number out of range)"},
        {"a road picture outside the assets",
         Replace(QuestJson(3, "", EnemyJson()), "Sprites/Road/Meadow", "../../../../etc/x"),
         R"(GameData/Quest/Quest00003.json: field "sprite": asset path "../../../../etc/x": empty, '.' or '..' component)"},
        {"an enemy picture outside the assets",
         QuestJson(3, "", EnemyJson("GameData/EnemyLook/Far")),
         R"(GameData/Quest/Quest00003.json: field "enemies[0].enemyLook" refers to "GameData/EnemyLook/Far": GameData/EnemyLook/Far.json: field "sprite": asset path "/etc/x": must be relative)"},
        // What a fight cannot start with is found when the content loads, not at battle start.
        {"an enemy that strikes every frame",
         QuestJson(3, "", EnemyJson() + "," + Replace(EnemyJson(), "2.5", "0")),
         R"(GameData/Quest/Quest00003.json: field "enemies[1].duration": must be above 0 seconds, is 0)"},
        {"a negative duration", QuestJson(3, "", Replace(EnemyJson(), "2.5", "-1")),
         R"(GameData/Quest/Quest00003.json: field "enemies[0].duration": must be above 0 seconds)"},
        {"no enemies", QuestJson(3, "", ""),
         R"(GameData/Quest/Quest00003.json: field "enemies": a quest needs at least one enemy)"},
        {"not JSON", "{\"id\":", "GameData/Quest/Quest00003.json: field \"id\": not valid JSON"},
        // A syntax error deep in the file names the member where the text broke off.
        {"not JSON in an enemy",
         QuestJson(3, "", EnemyJson() + "," + Replace(EnemyJson(), "2.5,", "2.5,,")),
         "GameData/Quest/Quest00003.json: field \"enemies[1].duration\": not valid JSON"},
        {"not an object", "[]", "GameData/Quest/Quest00003.json: expected an object at the top"},
    };
    assets.Put("GameData/EnemyLook/Far",
               R"({"sprite":"/etc/x#1","name":"x","cameraSize":"Size2","bias":[0,0,0]})");
    for (const auto& c : cases) {
        assets.Put("GameData/Quest/Quest00003", c.text);
        const std::string error = ErrorOf([] { ResourceLoader::LoadQuest(3); });
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.name << "\n  got: " << error;
    }
    EXPECT_EQ(ErrorOf([] { ResourceLoader::LoadQuest(4); }),
              "GameData/Quest/Quest00004.json: no such asset file");
}

TEST_F(ResourceLoaderTest, UnknownEnumerationNamesAreRefused) {
    assets.Put(
        "GameData/Ability/Bad",
        std::string(
            R"({"id":1,"name":"a","description":"","abilityType":"Multiply","battleParameter":)") +
            kParameter + R"(,"abilityReleasePoint":1,"dependentAbilityList":[]})");
    // The accepted names are matched as spelled in the content, GrowBonous included, and the
    // message lists them all.
    EXPECT_EQ(
        ErrorOf([] { ResourceLoader::Load<AbilityAsset>("GameData/Ability/Bad"); }),
        R"(GameData/Ability/Bad.json: field "abilityType": "Multiply" is not Add, GrowBonous or LimitRelease)");
    assets.Put(
        "GameData/Opening",
        R"({"sprite":"s","abilityPoint":1,"experience":1,"enemies":[{"level":1,"duration":1,"battleParameter":{"maxHp":1,"attack":1,"defence":1,"magicAttack":1,"magicDefence":1},"enemyLook":"GameData/EnemyLook/Bad"}]})");
    // The bias has two numbers instead of three, but the camera size is what the error has to
    // name.
    assets.Put("GameData/EnemyLook/Bad",
               R"({"sprite":"s","spriteSize":1,"name":"n","cameraSize":"Size4","bias":[0,0]})");
    // Searched for with find because the error of the look file sits inside the message of the
    // opening quest that refers to it.
    EXPECT_NE(
        ErrorOf([] {
            ResourceLoader::Load<OpeningQuestAsset>("GameData/Opening");
        }).find(R"(GameData/EnemyLook/Bad.json: field "cameraSize": "Size4" is not Size1, Size2 or Size3)"),
        std::string::npos);
    assets.Put(
        "GameData/Opening2",
        R"({"sprite":"s","abilityPoint":1,"experience":1,"enemies":[{"level":1,"duration":1,"battleParameter":{"maxHp":1,"attack":1,"defence":1,"magicAttack":1,"magicDefence":1},"enemyLook":"GameData/EnemyLook/Flat"}]})");
    // Zero is the boundary value: the size must be strictly above it.
    assets.Put("GameData/EnemyLook/Flat",
               R"({"sprite":"s","spriteSize":0,"name":"n","cameraSize":"Size1","bias":[0,0,0]})");
    EXPECT_NE(ErrorOf([] {
                  ResourceLoader::Load<OpeningQuestAsset>("GameData/Opening2");
              }).find(R"(GameData/EnemyLook/Flat.json: field "spriteSize": must be above 0)"),
              std::string::npos);
    // Replaces the earlier opening, whose enemy pointed at the bad look, so an empty enemy list is
    // now its only fault. This time the error belongs to the top file and the whole text can be
    // compared.
    assets.Put("GameData/Opening",
               R"({"sprite":"s","abilityPoint":1,"experience":1,"enemies":[]})");
    EXPECT_EQ(ErrorOf([] { ResourceLoader::Load<OpeningQuestAsset>("GameData/Opening"); }),
              R"(GameData/Opening.json: field "enemies": a quest needs at least one enemy)");
}

}  // namespace
}  // namespace rr
