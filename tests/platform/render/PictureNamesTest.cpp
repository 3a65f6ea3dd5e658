#include <gtest/gtest.h>

#include "platform/engine/DrawList.hpp"

namespace rr {
namespace {

TEST(PictureNames, InternsEachNameOnceAndGivesItBack) {
    const PictureId hero = PictureNames::Intern("Sprites/Hero#2");
    const PictureId road = PictureNames::Intern("Sprites/Road");
    EXPECT_NE(hero.value, 0u);
    EXPECT_NE(hero, road);
    // Joined at run time, so the match must come from the characters, not the literal's address.
    EXPECT_EQ(PictureNames::Intern(std::string("Sprites/Hero#") + "2"), hero);
    EXPECT_EQ(PictureNames::Name(hero), "Sprites/Hero#2");
    EXPECT_EQ(PictureNames::Name(road), "Sprites/Road");
}

TEST(PictureNames, EmptyNameIsNoPicture) {
    EXPECT_EQ(PictureNames::Intern("").value, 0u);
    EXPECT_EQ(PictureNames::Name(PictureId{}), "");
    EXPECT_EQ(PictureNames::Name(PictureId{999999}), "");
}

}  // namespace
}  // namespace rr
