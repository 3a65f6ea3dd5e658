/*
 * Checks what is loaded at launch when the stored save is good, damaged or unusable. Loading tries
 * the stored text, then the backup, and last makes a new save that keeps whatever user id can
 * still be read. A text that cannot be used is kept aside word for word together with the reason,
 * and the result says which source was taken. Tests put texts into the store, load once and
 * compare the result and the files kept aside.
 */
#include "save/SaveDataRecovery.hpp"

#include <gtest/gtest.h>

#include "platform/services/Uuid.hpp"
#include "save/SaveDataSerializer.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"

namespace rr {
namespace {

class SaveDataRecoveryTest : public test::ServicesTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the hero is put into the assets. Loading needs this
        // hero: a save that names one not found there is unusable.
        ServicesTest::SetUp();
        test::PutHero(assets, 1, {{1, "Add", 3, {}}, {2, "Add", 3, {1}}});
    }

    // Has entries for both of the hero's abilities, so migration has nothing to add and a loaded
    // copy can be compared with it as a whole.
    static SaveData Progress(const std::string& userId, std::int64_t rebirths) {
        return SaveData(userId, {1, 2}, rebirths, 2, true,
                        PlayerSaveData(1, 64, BattleParameter(), {{1, 3}, {2, 1}}, 2));
    }
};

TEST_F(SaveDataRecoveryTest, AGoodSaveIsUsedAsStoredAndMigrated) {
    // Lacks an entry for ability 2, so migration has to add one with 0 points.
    const SaveData old("u", {}, 0, 0, true, PlayerSaveData(1, 1, BattleParameter(), {{1, 2}}, 1));
    prefs.SetString("SaveData", SaveDataSerializer::Serialize(old));
    const RecoveredSaveData r = SaveDataRecovery::LoadAndMigrate();
    EXPECT_EQ(r.source, SaveDataSource::Stored);
    EXPECT_TRUE(r.problem.empty());
    EXPECT_EQ(r.saveData.PlayerSaveData().AbilityExperienceDataList(),
              (std::vector<AbilityExperienceData>{{1, 2}, {2, 0}}));
    // Nothing is kept aside for a good save, not even when migration changes it.
    EXPECT_FALSE(prefs.Aside(SaveDataRecovery::BrokenFile).has_value());
}

TEST_F(SaveDataRecoveryTest, AnUnusableSaveIsKeptAsideAndTheBackupTakesItsPlace) {
    // The backup has 4 rebirths where several of the bad texts say 5, so a value taken from the
    // bad save would be noticed.
    const std::string backup = SaveDataSerializer::Serialize(Progress("user-7", 4));
    // Damage shows at different stages: text that does not parse, a field of the wrong kind or
    // size, and a readable save whose hero does not exist. Each of them must lead to the backup.
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"truncated", R"({"userId":"user-7","rebirthCount":5,"clearedQu)", "not valid JSON"},
        {"wrong kind", R"({"userId":"user-7","rebirthCount":"five"})", "field \"rebirthCount\""},
        {"a number too large", R"({"userId":"user-7","rebirthCount":1e400})",
         "field \"rebirthCount\": number out of range"},
        {"nothing but a number too large", "1e400", "number out of range"},
        {"unknown hero",
         SaveDataSerializer::Serialize(
             SaveData("user-7", {}, 5, 0, true, PlayerSaveData(42, 1, {}, {}, -1))),
         "field \"playerSaveData.id\": no hero 42"},
    };
    for (const auto& c : cases) {
        // The store is kept between cases, so both texts are written again, and the files kept
        // aside must show the latest case.
        prefs.SetBackupString("SaveData", backup);
        prefs.SetString("SaveData", c.text);
        const RecoveredSaveData r = SaveDataRecovery::LoadAndMigrate();
        EXPECT_EQ(r.source, SaveDataSource::Backup) << c.name;
        EXPECT_EQ(r.saveData, Progress("user-7", 4)) << c.name;
        // Only a part of the message is expected, but the error file must hold the whole of it and
        // a line end.
        EXPECT_NE(r.problem.find(c.problem), std::string::npos) << c.name << ": " << r.problem;
        EXPECT_EQ(prefs.Aside(SaveDataRecovery::BrokenFile), c.text) << c.name;
        EXPECT_EQ(prefs.Aside(SaveDataRecovery::BrokenErrorFile), r.problem + "\n") << c.name;
        EXPECT_FALSE(prefs.HasKey("BrokenSaveData")) << c.name;
    }
}

TEST_F(SaveDataRecoveryTest, WithoutAGoodBackupANewSaveKeepsTheUserIdItCanStillRead) {
    // The id in the stored text is preferred, and the backup is asked only if none is found there.
    // A backup that is itself unusable, such as one naming hero 99, can still supply the id. An id
    // containing a line break is refused and replaced by a new one.
    const struct {
        const char* name;
        std::string text;
        std::string backup;
        const char* userId;  // nullptr: a new random id
    } cases[] = {
        {"truncated, no backup", R"({"userId" : "user-7","rebirthCount":5,"cle)", "", "user-7"},
        {"unknown hero, no backup",
         SaveDataSerializer::Serialize(
             SaveData("user-8", {}, 5, 0, true, PlayerSaveData(42, 1, {}, {}, -1))),
         "", "user-8"},
        {"backup equally bad", R"({"userId":"user-9",)", R"({"userId":"user-9",)", "user-9"},
        {"id only in the backup", "garbage", R"({"userId":"user-10","playerSaveData":{"id":99}})",
         "user-10"},
        {"nothing readable", "\x01\x02", "", nullptr},
        {"an id that is no id", R"({"userId":"a\nb",)", "", nullptr},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty store. Otherwise the backup holding user-10 would remain,
        // and the case with nothing readable would find that id.
        prefs = MemoryPreferenceStore();
        if (!c.backup.empty()) {
            prefs.SetBackupString("SaveData", c.backup);
        }
        prefs.SetString("SaveData", c.text);
        const RecoveredSaveData r = SaveDataRecovery::LoadAndMigrate();
        EXPECT_EQ(r.source, SaveDataSource::Fresh) << c.name;
        // The progress is lost: the tutorial starts over and experience is back at its starting
        // value of 1.
        EXPECT_FALSE(r.saveData.FinishedTutorial()) << c.name;
        EXPECT_EQ(r.saveData.PlayerSaveData().TotalExperience(), 1) << c.name;
        if (c.userId != nullptr) {
            EXPECT_EQ(r.saveData.UserId(), c.userId) << c.name;
        } else {
            // A new id is random, so only its form can be checked.
            EXPECT_TRUE(Uuid::IsWellFormed(r.saveData.UserId())) << c.name;
        }
        EXPECT_EQ(prefs.Aside(SaveDataRecovery::BrokenFile), c.text) << c.name;
    }
}

// Older versions kept the broken text inside the store, so every save wrote it again.
TEST_F(SaveDataRecoveryTest, ABrokenTextKeptInTheStoreMovesOutOfIt) {
    prefs.SetString("SaveData", SaveDataSerializer::Serialize(Progress("user-7", 4)));
    prefs.SetString("BrokenSaveData", "{\"userId\":");
    prefs.SetString("BrokenSaveDataError", "not valid JSON");
    const RecoveredSaveData r = SaveDataRecovery::LoadAndMigrate();
    // The good save is used as stored, so moving the old texts does not depend on a failed load.
    EXPECT_EQ(r.source, SaveDataSource::Stored);
    EXPECT_FALSE(prefs.HasKey("BrokenSaveData"));
    EXPECT_FALSE(prefs.HasKey("BrokenSaveDataError"));
    EXPECT_EQ(prefs.Aside(SaveDataRecovery::BrokenFile), "{\"userId\":");
    // The old error text is moved as it is, without the line end that a new problem gets.
    EXPECT_EQ(prefs.Aside(SaveDataRecovery::BrokenErrorFile), "not valid JSON");
}

TEST_F(SaveDataRecoveryTest, ReadUserIdFindsTheIdInWholeAndBrokenTexts) {
    // An empty result means that no usable id was found. The closing quote decides for cut texts:
    // an id that ends before the cut is returned, one that is cut itself is not. Characters of
    // two, three and four UTF-8 bytes are accepted. One literal is split before cd because a hex
    // escape would take those letters as further digits.
    const struct {
        const char* text;
        const char* id;
    } cases[] = {
        {R"({"userId":"abc"})", "abc"},
        {R"({"rebirthCount":1,"userId":"abc"})", "abc"},
        {R"({"userId":""})", ""},
        {R"({"userId":5})", ""},
        {R"({"userId":"abc","rebirthCount":)", "abc"},
        {R"({"userId":"abc)", ""},
        {R"(["userId","abc"])", ""},
        {"", ""},
        // Found by fuzzing: a damaged id would not survive being stored (the serializer replaces
        // bytes that are not UTF-8), so the next launch would read another one.
        {"{\"userId\":\"ab\xd7\xd7"
         "cd\",\"rebirthCount\":",
         ""},
        {"{\"userId\":\"ab\xed\xa0\x80\",", ""},
        {"{\"userId\":\"ab\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80\",",
         "ab\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80"},
        {"{\"userId\":\"ab\xc3\",", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveDataRecovery::ReadUserId(c.text), c.id) << c.text;
    }
}

}  // namespace
}  // namespace rr
