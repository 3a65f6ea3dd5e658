#include "content/FindById.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ResourceLoader.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"

namespace rr {
namespace {

TEST(FindByIdTest, FindsTheSavesHeroAndAbilityAmongTheAuthoredOnes) {
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    ScopedServices services{{.assets = &assets}};
    const std::vector<PlayerBaseData> heroes = ResourceLoader::LoadPlayerBaseDataList();
    ASSERT_FALSE(heroes.empty());
    ASSERT_GE(heroes.front().AbilityList().size(), 2u);

    // Every authored hero and ability is found by its id, the very one and not a look-alike.
    for (const PlayerBaseData& hero : heroes) {
        EXPECT_EQ(&FindHero(heroes, hero.Id()), &hero);
        for (const Ability& ability : hero.AbilityList())
            EXPECT_EQ(FindAbility(hero.AbilityList(), ability.Id()), &ability);
    }

    // An id nothing has: the hero's lookup says which id, the ability's finds nothing.
    std::int64_t unknown = 1;
    for (const PlayerBaseData& hero : heroes) {
        unknown = std::max(unknown, hero.Id() + 1);
        for (const Ability& ability : hero.AbilityList())
            unknown = std::max(unknown, ability.Id() + 1);
    }
    try {
        FindHero(heroes, unknown);
        ADD_FAILURE() << "found hero " << unknown;
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find(std::to_string(unknown)), std::string::npos)
            << e.what();
    }
    EXPECT_EQ(FindAbility(heroes.front().AbilityList(), unknown), nullptr);
    EXPECT_EQ(FindAbility({}, heroes.front().Id()), nullptr);
}

}  // namespace
}  // namespace rr
