// The save's serialise-and-parse round trip, and one whole quest clear as the battle scene does
// it: the three rules, then the save stored in a real preference file.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "content/ResourceLoader.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/FilePreferenceStore.hpp"
#include "platform/services/GameServices.hpp"
#include "records/Quest.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataRecovery.hpp"
#include "save/SaveDataSerializer.hpp"
#include "save/SaveDataUtility.hpp"

namespace {

using namespace rr;

// A save well into the game: ten abilities, forty cleared quests.
SaveData MidGameSave() {
    std::vector<std::int64_t> cleared;
    for (int i = 0; i < 40; ++i) {
        // Ids run 1 to 12 and repeat: i = 11 gives 12, i = 12 gives 1 again, and i = 39 ends on 4,
        // so the forty entries hold duplicates.
        cleared.push_back(1 + i % 12);
    }
    std::vector<AbilityExperienceData> entries;
    for (int id = 1; id <= 10; ++id) {
        entries.emplace_back(id, id * 2);
    }
    return SaveData("3f1c2b9e-8a47-4d2e-9b61-0c5d7e8f9a10", cleared, 3, 40, true,
                    PlayerSaveData(1, 123456, BattleParameter(12, 4, 4, 0, 0), entries, 7));
}

void BM_SaveRoundTrip(benchmark::State& state) {
    const SaveData save = MidGameSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = SaveDataSerializer::Serialize(save);
        // Summed over all iterations, because SetBytesProcessed wants the total for the whole run,
        // not the size of one save.
        bytes += text.size();
        SaveData back = SaveDataSerializer::Deserialize(text);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_SaveRoundTrip);

void BM_QuestClear(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rr_save_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    FileAssetCatalogue assets(RR_ASSETS_DIR);
    FilePreferenceStore prefs(dir);
    // Must come before the quest is loaded and the save migrated, as those calls are handed no
    // catalogue or store. Declared after both objects it points to, so it is destroyed before
    // them.
    ScopedServices services({.preferences = &prefs, .assets = &assets});
    const Quest quest = ResourceLoader::LoadQuest(3);
    // Migrated once, outside the timed loop.
    SaveData save = SaveDataUtility::MigrateSaveData(MidGameSave());
    for (auto _ : state) {
        // Every iteration starts again from the same `save`; `next` is never carried over, so
        // experience and counts do not pile up and each pass does the same clear.
        SaveData next = SaveDataUtility::LearnAbilityAndLevelUp(save, quest);
        next = SaveDataUtility::UpdateQuestId(next, quest);
        next = SaveDataUtility::IncrementQuestCount(next);
        SaveDataUtility::PutSaveData(next);
        benchmark::DoNotOptimize(next);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_QuestClear)->Unit(benchmark::kMicrosecond);

// The launch of a save as large as the preference file may be (4 MiB, a long cleared list):
// the store opened, the save recovered and migrated, stored again. peak_rss_mb is the process's
// high-water mark, which this case sets: what a player's machine must hold for such a save.
void BM_LaunchAtTheSizeCap(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("rr_save_cap_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    FileAssetCatalogue assets(RR_ASSETS_DIR);
    std::string text;
    {
        FilePreferenceStore prefs(dir);
        ScopedServices services({.preferences = &prefs, .assets = &assets});
        const SaveData mid = SaveDataUtility::MigrateSaveData(MidGameSave());
        // Each id takes two characters; the rest of the file is a few hundred bytes.
        std::vector<std::int64_t> cleared((FilePreferenceStore::kMaxFileBytes - 2048) / 2, 1);
        const SaveData big(mid.UserId(), std::move(cleared), mid.RebirthCount(), mid.QuestCount(),
                           true, mid.PlayerSaveData());
        SaveDataUtility::PutSaveData(big);
        text = SaveDataSerializer::Serialize(big);
    }
    for (auto _ : state) {
        FilePreferenceStore prefs(dir);
        ScopedServices services({.preferences = &prefs, .assets = &assets});
        RecoveredSaveData r = SaveDataRecovery::LoadAndMigrate();
        SaveDataUtility::PutSaveData(r.saveData);
        benchmark::DoNotOptimize(r);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["save_mb"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    fs::remove_all(dir);
}
BENCHMARK(BM_LaunchAtTheSizeCap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
