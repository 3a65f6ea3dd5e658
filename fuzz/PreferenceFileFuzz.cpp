// The preference file as opening finds it on disk: the input, split at its first NUL byte, is the
// file and its backup. Opening must either give values or throw std::runtime_error, and a save
// afterwards must read back.
// Inputs as large as the deep nesting that overflowed the stack (about 180 KB).
// fuzz-max-len: 262144

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/services/StorageNotices.hpp"
#include "platform/services/FilePreferenceStore.hpp"

namespace {

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    static const fs::path dir =
        fs::temp_directory_path() / ("rr_fuzz_prefs_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    Write(dir / "preferences.json", input.substr(0, split));
    if (split != std::string::npos)
        Write(dir / "preferences.json.bak", input.substr(split + 1));
    try {
        rr::FilePreferenceStore store(dir);
        store.SetString("SaveData", "after");
        store.Save();
        if (rr::FilePreferenceStore(dir).GetString("SaveData") != "after")
            __builtin_trap();
    } catch (const std::runtime_error&) {
    }
    // The notices would only pile up between inputs.
    rr::StorageNotices::Take();
    return 0;
}
