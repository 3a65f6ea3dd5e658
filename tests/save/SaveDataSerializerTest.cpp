#include "save/SaveDataSerializer.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "platform/services/JsonReader.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"

namespace rr {
namespace {

using SaveDataSerializerTest = test::ServicesTest;

// Compared character by character, so the order of the members and the lack of spaces are fixed as
// well. Members holding zero, false or an empty list are written out, not left out.
constexpr const char* kFreshSave =
    R"({"userId":"","rebirthCount":0,"clearedQuestIdList":[],"questCount":0,"finishedTutorial":false,"playerSaveData":{"id":1,"totalExperience":1,"growBonousParameter":{"maxHp":0,"attack":0,"defence":0,"magicAttack":0,"magicDefence":0},"abilityExperienceDataList":[{"abilityId":1,"abilityPoint":0},{"abilityId":2,"abilityPoint":0}],"currentLearningAbilityId":1}})";

TEST_F(SaveDataSerializerTest, AFreshSaveIsStoredAsExactlyThisLine) {
    // The fresh save takes its entries from this hero: one for each ability with 0 points, and
    // ability 1 as the one being learned.
    test::PutHero(assets, 1, {{1, "Add", 3, {}}, {2, "GrowBonous", 2, {1}}});
    const SaveData save = SaveDataUtility::CreateInitialSaveData("");
    EXPECT_EQ(SaveDataSerializer::Serialize(save), kFreshSave);
    SaveDataUtility::PutSaveData(save);
    EXPECT_EQ(prefs.GetString("SaveData"), kFreshSave);
    // Storing the save must write the preferences out exactly once.
    EXPECT_EQ(prefs.SaveCount(), 1);
}

TEST_F(SaveDataSerializerTest, ARoundTripKeepsEveryField) {
    const SaveData save(
        "ユーザー\"id\"\\x", {3, 1, 3, INT64_MAX, INT64_MIN}, 12, SaveDataSerializer::MaxCount,
        true,
        PlayerSaveData(9, 1234567890123, BattleParameter(INT32_MIN, -1, 2, 3, INT32_MAX),
                       {{5, 7}, {1, INT32_MAX}, {5, 0}}, -1));
    const SaveData back = SaveDataSerializer::Deserialize(SaveDataSerializer::Serialize(save));
    EXPECT_EQ(back.UserId(), save.UserId());
    EXPECT_EQ(back.RebirthCount(), 12);
    EXPECT_EQ(back.ClearedQuestIdList(), save.ClearedQuestIdList());
    EXPECT_EQ(back.QuestCount(), SaveDataSerializer::MaxCount);
    EXPECT_TRUE(back.FinishedTutorial());
    const PlayerSaveData& p = back.PlayerSaveData();
    EXPECT_EQ(p.Id(), 9);
    EXPECT_EQ(p.TotalExperience(), 1234567890123);
    EXPECT_EQ(p.GrowBonousParameter(), BattleParameter(INT32_MIN, -1, 2, 3, INT32_MAX));
    EXPECT_EQ(p.AbilityExperienceDataList(), save.PlayerSaveData().AbilityExperienceDataList());
    EXPECT_EQ(p.CurrentLearningAbilityId(), -1);
    EXPECT_EQ(back, save);
}

TEST_F(SaveDataSerializerTest, ReadingIgnoresUnknownMembersAndFillsAbsentOnes) {
    // Unknown members are skipped at both levels, even when they hold nested values. Absent ones
    // read as 0, false or an empty list.
    const SaveData save = SaveDataSerializer::Deserialize(
        R"({"extra":{"deep":[1,2]},"userId":"u","playerSaveData":{"id":1,"totalExperience":8,"future":true,"currentLearningAbilityId":2}})");
    EXPECT_EQ(save.UserId(), "u");
    EXPECT_TRUE(save.ClearedQuestIdList().empty());
    EXPECT_EQ(save.RebirthCount(), 0);
    EXPECT_FALSE(save.FinishedTutorial());
    EXPECT_EQ(save.PlayerSaveData().GrowBonousParameter(), BattleParameter());
    EXPECT_TRUE(save.PlayerSaveData().AbilityExperienceDataList().empty());
    // The level is not in the text but follows from the total: 8 is 2 cubed.
    EXPECT_EQ(save.PlayerSaveData().LevelData().Level(), 2);
    EXPECT_EQ(save.PlayerSaveData().CurrentLearningAbilityId(), 2);
    // An object given only in part is filled up the same way, so attack is read and the four
    // others are 0.
    const SaveData partial = SaveDataSerializer::Deserialize(
        R"({"playerSaveData":{"growBonousParameter":{"attack":4}}})");
    EXPECT_EQ(partial.PlayerSaveData().GrowBonousParameter(), BattleParameter(0, 4, 0, 0, 0));
}

TEST_F(SaveDataSerializerTest, BadTextNamesTheKeyAndTheField) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"rebirthCount":"3"})", R"(SaveData: field "rebirthCount": expected a whole number, found a string)"},
        {R"({"clearedQuestIdList":[1,"2"]})",
         R"(SaveData: field "clearedQuestIdList[1]": expected a whole number, found a string)"},
        {R"({"playerSaveData":{"abilityExperienceDataList":[{"abilityId":1,"abilityPoint":3000000000}]}})",
         R"(SaveData: field "playerSaveData.abilityExperienceDataList[0].abilityPoint": whole number out of the 32-bit range)"},
        {R"({"playerSaveData":[]})", R"(SaveData: field "playerSaveData": expected an object, found an array)"},
        // A damaged value is not an absent one: null read as false started the player over.
        {R"({"questCount":3,"finishedTutorial":null})",
         R"(SaveData: field "finishedTutorial": expected a value, found null)"},
        {R"({"playerSaveData":{"abilityExperienceDataList":[{"abilityId":1,"abilityPoint":null}]}})",
         R"(SaveData: field "playerSaveData.abilityExperienceDataList[0].abilityPoint": expected a value, found null)"},
        {R"({"playerSaveData":{"growBonousParameter":null}})",
         R"(SaveData: field "playerSaveData.growBonousParameter": expected a value, found null)"},
        // Counts no game can reach: the results would count for ever, the schedule would wrap.
        {R"({"playerSaveData":{"abilityExperienceDataList":[{"abilityId":1,"abilityPoint":-100000}]}})",
         R"(SaveData: field "playerSaveData.abilityExperienceDataList[0].abilityPoint": -100000 is out of range (0 to 2147483647))"},
        {R"({"questCount":-1})", R"(SaveData: field "questCount": -1 is out of range (0 to 2147483647))"},
        {R"({"questCount":9223372036854775807})",
         R"(SaveData: field "questCount": 9223372036854775807 is out of range (0 to 2147483647))"},
        {R"({"rebirthCount":2147483648})",
         R"(SaveData: field "rebirthCount": 2147483648 is out of range (0 to 2147483647))"},
        {R"({"playerSaveData":{"totalExperience":-5}})",
         R"(SaveData: field "playerSaveData.totalExperience": -5 is out of range (0 to 9223372036854775807))"},
        {R"({"playerSaveData":{"abilityExperienceDataList":[3]}})",
         R"(SaveData: field "playerSaveData.abilityExperienceDataList[0]": expected an object)"},
        {R"([])", "SaveData: expected an object"},
    };
    for (const auto& c : cases) {
        try {
            SaveDataSerializer::Deserialize(c.text);
            ADD_FAILURE() << c.text;
        } catch (const JsonError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(SaveDataSerializer::Deserialize(R"({"userId":"abc)"), JsonError);
}

}  // namespace
}  // namespace rr
