// Walks the content that ships in assets/GameData and checks what the game relies on but never
// checks itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "content/AbilityAsset.hpp"
#include "content/EnemyLookAsset.hpp"
#include "content/OpeningQuestAsset.hpp"
#include "content/PlayerBaseData.hpp"
#include "content/PlayerBaseDataAsset.hpp"
#include "content/Quest.hpp"
#include "content/ResourceLoader.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/JsonReader.hpp"
#include "rules/DamageCalculator.hpp"
#include "rules/PlayerData.hpp"
#include "rules/PlayerDataCalculator.hpp"
#include "save/PlayerSaveData.hpp"
#include "save/SaveDataUtility.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

class ShippedContent : public ::testing::Test {
protected:
    // Whether following the dependencies from `id` comes back to a node on the current path.
    static bool HasCycle(const std::map<std::int64_t, std::vector<std::int64_t>>& graph) {
        std::map<std::int64_t, int> state;  // 1 on the path, 2 done
        std::function<bool(std::int64_t)> visit = [&](std::int64_t id) {
            if (state[id] == 1) {
                return true;
            }
            if (state[id] == 2) {
                return false;
            }
            state[id] = 1;
            const auto it = graph.find(id);
            if (it != graph.end()) {
                for (std::int64_t next : it->second) {
                    if (visit(next)) {
                        return true;
                    }
                }
            }
            state[id] = 2;
            return false;
        };
        for (const auto& [id, deps] : graph) {
            if (visit(id)) {
                return true;
            }
        }
        return false;
    }

    FileAssetCatalogue catalogue{RR_ASSETS_DIR};
    ScopedServices services{{.assets = &catalogue}};
};

TEST_F(ShippedContent, EveryFileIsAJsonObject) {
    int files = 0;
    for (const auto& entry :
         fs::recursive_directory_iterator(fs::path(RR_ASSETS_DIR) / "GameData")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_NO_THROW(JsonReader::Parse(text.str(), entry.path().string())) << entry.path();
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST_F(ShippedContent, HeroesAndTheirAbilitiesAreConsistent) {
    const std::vector<std::string> paths = catalogue.List("GameData/PlayerBaseData");
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const PlayerBaseData hero = ResourceLoader::Load<PlayerBaseDataAsset>(path);
        EXPECT_EQ(ResourceLoader::PlayerBaseDataPath(hero.Id()), path);
        EXPECT_FALSE(hero.Name().empty());
        const std::vector<Ability>& abilities = hero.AbilityList();
        EXPECT_GE(abilities.size(), 8u) << path;
        std::set<AbilityType> types;
        std::set<std::int64_t> ids;
        std::map<std::int64_t, std::vector<std::int64_t>> graph;
        for (const Ability& a : abilities) {
            types.insert(a.AbilutyType());
            EXPECT_TRUE(ids.insert(a.Id()).second) << "duplicate ability id " << a.Id();
            EXPECT_NE(a.Id(), AbilityExperienceData::EmptyAblityId);
            EXPECT_FALSE(a.Name().empty());
            EXPECT_FALSE(a.Description().empty());
            EXPECT_GT(a.ReleaseCondition().Point(), 0) << a.Id();
            graph[a.Id()] = a.ReleaseCondition().DependentAbilityIdList();
            // Each ability file is named after its id.
            EXPECT_TRUE(catalogue.Exists("GameData/Ability/Ability" +
                                         ResourceLoader::ZeroPadded(a.Id(), 4)))
                << a.Id();
        }
        EXPECT_EQ(types.size(), 3u) << "every ability type appears";
        for (const Ability& a : abilities) {
            for (std::int64_t dep : a.ReleaseCondition().DependentAbilityIdList()) {
                EXPECT_TRUE(ids.count(dep)) << "ability " << a.Id() << " depends on " << dep;
            }
        }
        EXPECT_FALSE(HasCycle(graph));

        // A new hero can learn every ability in turn without getting stuck.
        std::vector<AbilityExperienceData> entries;
        for (const Ability& a : abilities) {
            entries.emplace_back(a.Id(), 0);
        }
        std::size_t learned = 0;
        for (std::int64_t next = SaveDataUtility::DecisionNextAblity(entries, abilities);
             next != AbilityExperienceData::EmptyAblityId;
             next = SaveDataUtility::DecisionNextAblity(entries, abilities)) {
            for (std::size_t i = 0; i < abilities.size(); ++i) {
                if (abilities[i].Id() == next) {
                    entries[i] =
                        AbilityExperienceData(next, abilities[i].ReleaseCondition().Point());
                }
            }
            ASSERT_LE(++learned, abilities.size());
        }
        EXPECT_EQ(learned, abilities.size());
    }
}

TEST_F(ShippedContent, QuestsAreConsistent) {
    const std::vector<std::string> paths = catalogue.List("GameData/Quest");
    std::map<std::int64_t, std::vector<std::int64_t>> graph;
    int emergencies = 0;
    int lasts = 0;
    for (const std::string& path : paths) {
        const Quest q = ResourceLoader::LoadQuest(std::stoll(path.substr(path.size() - 5)));
        EXPECT_EQ(ResourceLoader::QuestPath(q.Id()), path) << "id matches the file name";
        EXPECT_TRUE(graph.emplace(q.Id(), q.DependentQuestIdList()).second) << q.Id();
        EXPECT_FALSE(q.Name().empty());
        EXPECT_FALSE(q.Sprite().empty());
        EXPECT_GT(q.Experience(), 0) << q.Id();
        EXPECT_GE(q.AbilityPoint(), 0) << q.Id();
        EXPECT_GT(q.SafeStrength(), 0) << q.Id();
        EXPECT_FALSE(q.Enemies().empty()) << q.Id();
        for (const EnemyData& e : q.Enemies()) {
            EXPECT_GT(e.Duration(), 0.0f) << q.Id();
            EXPECT_GT(e.BattleParameter().MaxHp(), 0) << q.Id();
            EXPECT_FALSE(e.EnemyName().empty()) << q.Id();
        }
        emergencies += q.IsEmergency() ? 1 : 0;
        lasts += q.IsLast() ? 1 : 0;
        EXPECT_FALSE(q.IsEmergency() && q.IsLast()) << q.Id();
    }
    EXPECT_GE(paths.size(), 12u);
    EXPECT_EQ(emergencies, 2);
    EXPECT_EQ(lasts, 1);
    for (const auto& [id, deps] : graph) {
        for (std::int64_t dep : deps) {
            EXPECT_TRUE(graph.count(dep)) << "quest " << id << " depends on " << dep;
            EXPECT_NE(dep, id);
        }
    }
    EXPECT_FALSE(HasCycle(graph));
    EXPECT_EQ(ResourceLoader::LoadQuestList().size(), paths.size());
}

TEST_F(ShippedContent, EveryEnemyLookLoads) {
    const std::vector<std::string> paths = catalogue.List("GameData/EnemyLook");
    EXPECT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        const EnemyLook look = EnemyLookAsset::Read(path).Data();
        EXPECT_FALSE(look.Name().empty()) << path;
        EXPECT_FALSE(look.Sprite().empty()) << path;
    }
}

// Every picture ("sprite") and animation controller ("animatorController") a content file
// names must ship: a picture "Sprites/X" or frame "Sprites/X#n" is assets/Sprites/X.px (or .png),
// a controller "Animations/X" is assets/Animations/X.json.
TEST_F(ShippedContent, EveryPictureAndAnimationItNamesShips) {
    const fs::path root = RR_ASSETS_DIR;
    int checked = 0;
    std::function<void(const nlohmann::json&, const fs::path&)> walk =
        [&](const nlohmann::json& node, const fs::path& file) {
            if (node.is_array()) {
                for (const auto& item : node)
                    walk(item, file);
                return;
            }
            if (!node.is_object())
                return;
            for (const auto& [key, value] : node.items()) {
                if (key == "sprite" && value.is_string()) {
                    std::string name = value.get<std::string>();
                    name = name.substr(0, name.find('#'));
                    ++checked;
                    EXPECT_TRUE(fs::exists(root / (name + ".px")) ||
                                fs::exists(root / (name + ".png")))
                        << file << " names the picture " << value;
                } else if (key == "animatorController" && value.is_string()) {
                    ++checked;
                    EXPECT_TRUE(fs::exists(root / (value.get<std::string>() + ".json")))
                        << file << " names the animation controller " << value;
                } else {
                    walk(value, file);
                }
            }
        };
    for (const auto& entry : fs::recursive_directory_iterator(root / "GameData")) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        walk(nlohmann::json::parse(in), fs::relative(entry.path(), root));
    }
    EXPECT_GT(checked, 20);
}

TEST_F(ShippedContent, TheOpeningIsWonThenLost) {
    const OpeningQuest first =
        ResourceLoader::Load<OpeningQuestAsset>("GameData/OpeningQuest/OpeningQuest0");
    const OpeningQuest second =
        ResourceLoader::Load<OpeningQuestAsset>("GameData/OpeningQuest/OpeningQuest1");
    const PlayerBaseData hero = ResourceLoader::LoadPlayerBaseDataList().front();
    for (const OpeningQuest* q : {&first, &second}) {
        ASSERT_FALSE(q->Enemies().empty());
        for (const EnemyData& e : q->Enemies()) {
            EXPECT_GT(e.Duration(), 0.0f);
        }
    }
    // After the first opening (and its experience) the hero must die to the first strike of the
    // second one and cannot bring it down with any sane number of taps.
    std::vector<AbilityExperienceData> entries;
    const PlayerSaveData save(hero.Id(), 1 + first.Experience(), BattleParameter(), entries, -1);
    const PlayerData player = PlayerDataCalculator::CalculatePlayerData(hero, save);
    const EnemyData& shadow = second.Enemies().front();
    EXPECT_GE(DamageCalculator::CalculateWithFactor(shadow.BattleParameter(),
                                                    player.BattleParameter(), 1.0f),
              player.BattleParameter().MaxHp());
    const std::int32_t strongestTap = DamageCalculator::CalculateWithFactor(
        player.BattleParameter(), shadow.BattleParameter(), 1.15f);
    EXPECT_GT(shadow.BattleParameter().MaxHp(), 1000 * strongestTap);
    // The first opening is easy: the new hero outlasts every enemy's first strike.
    const PlayerSaveData fresh(hero.Id(), 1, BattleParameter(), entries, -1);
    const PlayerData newHero = PlayerDataCalculator::CalculatePlayerData(hero, fresh);
    for (const EnemyData& e : first.Enemies()) {
        EXPECT_LT(DamageCalculator::CalculateWithFactor(e.BattleParameter(),
                                                        newHero.BattleParameter(), 1.15f),
                  newHero.BattleParameter().MaxHp());
    }
}

}  // namespace
}  // namespace rr
