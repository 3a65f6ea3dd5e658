// Walks the content that ships in assets/GameData and checks what the game relies on but never
// checks itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "content/PlayerBaseDataAsset.hpp"
#include "content/ResourceLoader.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/JsonReader.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/PlayerData.hpp"
#include "records/PlayerSaveData.hpp"
#include "records/Quest.hpp"
#include "rules/BattleParameterCalculator.hpp"
#include "rules/DamageCalculator.hpp"
#include "rules/PlayerDataCalculator.hpp"
#include "save/SaveDataUtility.hpp"

namespace rr {
namespace {

namespace fs = std::filesystem;

// The width of a line of text in full-width characters: an ASCII character counts a half.
double LineWidth(const std::string& line) {
    double width = 0.0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte < 0x80)
            width += 0.5;
        else if ((byte & 0xC0) != 0x80)
            width += 1.0;  // the first byte of a multi-byte character
    }
    return width;
}

// Whether every line of `text` fits `width` full-width characters.
bool LinesFit(const std::string& text, double width) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (LineWidth(line) > width)
            return false;
    }
    return true;
}

// A tapping player's battle, worked out from the battle rules without the scene: `rate` taps a
// second while the enemy's timer fills, no taps during the ~0.9 s of its strike, hit points kept
// from one enemy to the next, no revival. Damage factors are fixed: `heroFactor` for the hero's
// strikes and `enemyFactor` for the enemies'.
bool HeroWins(const BattleParameter& hero, const std::vector<EnemyData>& enemies, double rate,
              float heroFactor, float enemyFactor) {
    std::int64_t hp = hero.MaxHp();
    for (const EnemyData& e : enemies) {
        std::int64_t enemyHp = e.BattleParameter().MaxHp();
        const std::int32_t tap =
            DamageCalculator::CalculateWithFactor(hero, e.BattleParameter(), heroFactor);
        const std::int32_t strike =
            DamageCalculator::CalculateWithFactor(e.BattleParameter(), hero, enemyFactor);
        const auto tapsPerFill = static_cast<std::int64_t>(std::floor(e.Duration() * rate + 1e-4));
        while (true) {
            if ((enemyHp + tap - 1) / tap <= tapsPerFill)
                break;
            enemyHp -= tapsPerFill * tap;
            hp -= strike;
            if (hp <= 0)
                return false;
        }
    }
    return true;
}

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
        EXPECT_GE(abilities.size(), 20u) << path;
        std::set<AbilityType> types;
        std::set<std::int64_t> ids;
        std::map<std::int64_t, std::vector<std::int64_t>> graph;
        for (const Ability& a : abilities) {
            types.insert(a.AbilutyType());
            EXPECT_TRUE(ids.insert(a.Id()).second) << "duplicate ability id " << a.Id();
            EXPECT_NE(a.Id(), AbilityExperienceData::EmptyAblityId);
            EXPECT_FALSE(a.Name().empty());
            EXPECT_FALSE(a.Description().empty());
            // The ability row shows the name beside its labels and the description on two
            // lines of about twenty characters; longer lines wrap over the points bar.
            EXPECT_TRUE(LinesFit(a.Name(), 8)) << a.Name();
            EXPECT_TRUE(LinesFit(a.Description(), 19)) << a.Description();
            EXPECT_LE(std::count(a.Description().begin(), a.Description().end(), '\n'), 1);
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
        std::size_t choices = 0;  // moments with more than one unlearned ability to choose from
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
            std::size_t open = 0;
            for (const Ability& a :
                 SaveDataUtility::FilterLearnedOrSelectableAbilityList(abilities, entries)) {
                for (const AbilityExperienceData& e : entries)
                    open +=
                        e.AbilityId() == a.Id() && e.AbilityPoint() < a.ReleaseCondition().Point();
            }
            choices += open > 1 ? 1 : 0;
        }
        EXPECT_GE(choices, abilities.size() / 2) << "the tree offers real choices most of the way";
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
        // The quest row holds two lines of about ten characters before its markers.
        EXPECT_TRUE(LinesFit(q.Name(), 10)) << q.Name();
        EXPECT_LE(std::count(q.Name().begin(), q.Name().end(), '\n'), 1) << q.Name();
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
    EXPECT_GE(paths.size(), 33u);
    EXPECT_GE(emergencies, 3) << "a long life meets a dragon at every eleventh clear";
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

// Clearing whatever the quest list offers, again and again, opens every listed quest and the last
// one; the quests branch and join, and their roads span the regions.
TEST_F(ShippedContent, EveryQuestCanBeReachedAndTheRoadBranches) {
    const std::vector<Quest> quests = ResourceLoader::LoadQuestList();
    std::set<std::int64_t> cleared;
    for (bool progress = true; progress;) {
        progress = false;
        for (const Quest& q : quests) {
            const auto& deps = q.DependentQuestIdList();
            if (!q.IsEmergency() && !cleared.count(q.Id()) &&
                std::all_of(deps.begin(), deps.end(),
                            [&](std::int64_t d) { return cleared.count(d) > 0; })) {
                cleared.insert(q.Id());
                progress = true;
            }
        }
    }
    std::map<std::int64_t, int> dependents;
    std::set<std::string> roads;
    int joins = 0;
    for (const Quest& q : quests) {
        if (q.IsEmergency()) {
            EXPECT_TRUE(q.DependentQuestIdList().empty()) << "dragon " << q.Id();
            continue;
        }
        EXPECT_TRUE(cleared.count(q.Id())) << "quest " << q.Id() << " can never be offered";
        roads.insert(q.Sprite());
        joins += q.DependentQuestIdList().size() > 1 ? 1 : 0;
        for (std::int64_t d : q.DependentQuestIdList())
            ++dependents[d];
    }
    const auto forks = std::count_if(dependents.begin(), dependents.end(),
                                     [](const auto& entry) { return entry.second > 1; });
    EXPECT_GE(forks, 3) << "the road forks";
    EXPECT_GE(joins, 2) << "branches meet again";
    EXPECT_GE(roads.size(), 6u) << "regions";
    // The last quest is a leaf: nothing waits behind the ending.
    for (const Quest& q : quests) {
        if (q.IsLast()) {
            EXPECT_EQ(dependents.count(q.Id()), 0u);
        }
    }
}

// The main scene's lists must show every entry: a list either makes its rows from a prefab as
// they are needed, or authors at least as many rows as the content can put into it.
TEST_F(ShippedContent, TheMainSceneListsHaveARowForEveryEntry) {
    std::ifstream in(fs::path(RR_ASSETS_DIR) / "Scenes/main.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::size_t listable = 0;
    for (const Quest& q : ResourceLoader::LoadQuestList())
        listable += q.IsEmergency() ? 0 : 1;
    std::size_t abilities = 0;
    for (const PlayerBaseData& hero : ResourceLoader::LoadPlayerBaseDataList())
        abilities = std::max(abilities, hero.AbilityList().size());
    const std::map<std::string, std::size_t> entries = {{"QuestListView", listable},
                                                        {"AbilityListView", abilities}};
    std::map<std::string, int> found;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
        if (node.is_array()) {
            for (const auto& item : node)
                walk(item);
            return;
        }
        if (!node.is_object())
            return;
        for (const auto& [key, value] : node.items()) {
            const auto it = entries.find(key);
            if (it != entries.end() && value.is_object()) {
                ++found[key];
                if (value.contains("cellList")) {
                    EXPECT_GE(value["cellList"].size(), it->second) << key << ": too few rows";
                } else {
                    ASSERT_TRUE(value.contains("row"))
                        << key << " has neither rows nor a row prefab";
                    const std::string prefab = value["row"].get<std::string>();
                    EXPECT_TRUE(
                        fs::exists(fs::path(RR_ASSETS_DIR) / "Prefabs" / (prefab + ".json")))
                        << key << " makes its rows from the missing prefab " << prefab;
                }
            }
            walk(value);
        }
    };
    walk(scene);
    EXPECT_EQ(found["QuestListView"], 1);
    EXPECT_EQ(found["AbilityListView"], 1);
}

// The danger mark tells the truth: at the quest's safe strength some hero a playthrough makes
// (one who learned a first part of the ability list) wins even with unlucky damage and no video,
// and a hero who learned nothing at four fifths of it (if it can be that weak and still have
// reached the level) loses even with lucky damage. The balance report checks the mark against
// the heroes the bot really brings.
TEST_F(ShippedContent, SafeStrengthSeparatesWinsFromLosses) {
    const PlayerBaseData hero = ResourceLoader::LoadPlayerBaseDataList().front();
    std::vector<AbilityExperienceData> none;
    const auto heroAt = [&](std::int32_t level, const std::vector<AbilityExperienceData>& learned) {
        // Abilities learned in an earlier life collect their grow bonus at every level gained.
        const BattleParameter bonus =
            (level - 1) * BattleParameterCalculator::CalculateBattleParameterGrowBonous(
                              hero.AbilityList(), learned);
        const PlayerSaveData save(hero.Id(), static_cast<std::int64_t>(level) * level * level,
                                  bonus, learned, -1);
        return PlayerDataCalculator::CalculatePlayerData(hero, save).BattleParameter();
    };
    // The heroes a playthrough makes: the rules hand out abilities in list order, so a hero of a
    // later life has learned a first part of the list.
    std::vector<std::vector<AbilityExperienceData>> lives{none};
    for (const Ability& a : hero.AbilityList()) {
        lives.push_back(lives.back());
        lives.back().emplace_back(a.Id(), a.ReleaseCondition().Point());
    }
    for (const Quest& q : ResourceLoader::LoadQuestList()) {
        SCOPED_TRACE("quest " + std::to_string(q.Id()));
        // Some hero of a playthrough wins, with the worst rolls and no video, as soon as it is
        // as strong as the safe strength.
        bool won = false;
        for (const std::vector<AbilityExperienceData>& learned : lives) {
            std::int32_t at = 1;
            while (heroAt(at, learned).Strength() < q.SafeStrength() && at < 200)
                ++at;
            if (at < 200 && HeroWins(heroAt(at, learned), q.Enemies(), 5.0, 1.0f, 1.15f)) {
                won = true;
                break;
            }
        }
        EXPECT_TRUE(won) << "no hero wins at strength " << q.SafeStrength();
        std::int32_t level = 1;
        while (heroAt(level, none).Strength() < q.SafeStrength() && level < 200)
            ++level;
        if (level == 200)
            continue;
        std::int32_t weak = level;
        while (weak > 1 && heroAt(weak, none).Strength() * 5 > q.SafeStrength() * 4)
            --weak;
        if (heroAt(weak, none).Strength() * 5 <= q.SafeStrength() * 4) {
            EXPECT_FALSE(HeroWins(heroAt(weak, none), q.Enemies(), 5.0, 1.15f, 1.0f))
                << "level " << weak << " strength " << heroAt(weak, none).Strength();
        }
    }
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

// The fixed texts of the game that players and the store listing know by heart: each must ship
// word for word in the scene that shows it, whatever else the wording changes.
TEST_F(ShippedContent, TheFixedTextsShipWordForWord) {
    struct Fixed {
        const char* file;
        const char* text;
    };
    const Fixed fixed[] = {
        {"Scenes/main.json", "ドラゴン襲来まで、あと{0}ターン！"},
        {"Scenes/main.json", "ドラゴン襲来！"},
        {"Scenes/main.json", "VS ドラゴン"},
        {"Scenes/main.json", "<b>ON</b>"},
        {"Scenes/main.json", "<b>OFF</b>"},
        {"Scenes/opening0.json", "まっ、まさか！"},
        {"Scenes/opening0.json", "アビリティを習得したのですね\\n大きな力となるでしょう"},
        {"Scenes/opening0.json", "レベルが上がり強くなりましたね\\nその調子です。"},
        {"Prefabs/LevelUpPanel.json", "合計 {0}"},
        {"Prefabs/LevelUpPanel.json", "残り {0}"},
        {"Scenes/main.json", "合計 {0}"},
        {"Scenes/main.json", "残り {0}"},
    };
    for (const Fixed& f : fixed) {
        std::ifstream in(fs::path(RR_ASSETS_DIR) / f.file, std::ios::binary);
        ASSERT_TRUE(in) << f.file;
        std::ostringstream raw;
        raw << in.rdbuf();
        EXPECT_NE(raw.str().find(f.text), std::string::npos) << f.file << " lacks " << f.text;
    }
}

}  // namespace
}  // namespace rr
