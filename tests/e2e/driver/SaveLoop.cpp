// The driver of the kill test (tests/e2e/kill_save.sh): saves the game in a loop through the real
// store, the way the scenes do, so that a test can kill it at any moment.
//
//   rr_save_loop save DIR    takes the data folder, then stores save after save, each with a
//                            quest count one above the last, and writes the count of every
//                            completed save to stdout (one line each, unbuffered) until killed
//   rr_save_loop check DIR   opens the folder as a launch would and prints the stored quest
//                            count and where the store took it from ("file" or "backup");
//                            exits 1 when no save can be read

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "platform/services/DataFolderLock.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/FilePreferenceStore.hpp"
#include "platform/services/GameServices.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SoundConfigUtility.hpp"

namespace {

using namespace rr;

SaveData WithQuestCount(const SaveData& s, std::int64_t count) {
    std::vector<std::int64_t> cleared = s.ClearedQuestIdList();
    cleared.push_back(1 + count % 5);
    return SaveData(s.UserId(), std::move(cleared), s.RebirthCount(), count, true,
                    s.PlayerSaveData());
}

int Run(const std::string& mode, const std::string& dir) {
    DataFolderLock lock(dir);
    FileAssetCatalogue assets(RR_ASSETS_DIR);
    FilePreferenceStore store(dir);
    ScopedServices services({.preferences = &store, .assets = &assets});
    if (mode == "check") {
        if (!SaveDataUtility::HasSaveData()) {
            std::printf("none\n");
            return 0;
        }
        const SaveData save = SaveDataUtility::LoadSaveData();
        std::printf("%lld %s\n", static_cast<long long>(save.QuestCount()),
                    store.OpenedFromBackup() ? "backup" : "file");
        return 0;
    }
    SaveData save = SaveDataUtility::HasSaveData()
                        ? SaveDataUtility::LoadSaveData()
                        : SaveDataUtility::CreateInitialSaveData("kill-test");
    for (std::int64_t n = save.QuestCount() + 1;; ++n) {
        // Keeps the save a realistic size: the cleared list would otherwise grow with every save.
        if (save.ClearedQuestIdList().size() > 40)
            save = SaveData(save.UserId(), {}, save.RebirthCount(), save.QuestCount(), true,
                            save.PlayerSaveData());
        save = WithQuestCount(save, n);
        SaveDataUtility::PutSaveData(save);
        if (n % 7 == 0)
            SoundConfigUtility::SetEnableSe(n % 2 == 0);  // another writer of the same file
        const std::string line = std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) < 0)
            return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::string(argv[1]) != "save" && std::string(argv[1]) != "check")) {
        std::fprintf(stderr, "usage: rr_save_loop save|check DIR\n");
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rr_save_loop: %s\n", e.what());
        return 1;
    }
}
