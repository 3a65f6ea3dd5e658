// Fails naming the place of every text a player can read that a language's tables lack.
//
//   rr_check_translations ASSETS SOURCE [LANG...]
//
// checks the Japanese texts of ASSETS (every JSON file but the tables), the string literals
// of SOURCE (the C++) and the web page's own texts (SOURCE/../web) against ASSETS/Lang/<LANG>/ for each LANG, by default every language
// that has a folder there. Exit status 0 when every text has a translation, 1 when one lacks
// it (each listed), 2 for a bad table or command line.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/Translation.hpp"
#include "platform/services/TranslationCheck.hpp"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc < 3) {
        std::fprintf(stderr, "usage: rr_check_translations ASSETS SOURCE [LANG...]\n");
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path source = argv[2];
    std::vector<std::string> languages(argv + 3, argv + argc);
    try {
        if (languages.empty() && fs::is_directory(assets / "Lang")) {
            for (const auto& entry : fs::directory_iterator(assets / "Lang")) {
                if (entry.is_directory())
                    languages.push_back(entry.path().filename().string());
            }
        }
        std::vector<rr::PlacedText> texts = rr::TranslationCheck::AssetTexts(assets);
        for (rr::PlacedText& placed : rr::TranslationCheck::SourceTexts(source))
            texts.push_back(std::move(placed));
        if (fs::is_directory(source / ".." / "web")) {
            for (rr::PlacedText& placed : rr::TranslationCheck::PageTexts(source / ".." / "web"))
                texts.push_back(std::move(placed));
        }
        const rr::FileAssetCatalogue catalogue(assets);
        int missing = 0;
        for (const std::string& code : languages) {
            const rr::TranslationTable table = rr::TranslationTable::Load(catalogue, code);
            for (const rr::PlacedText& placed : rr::TranslationCheck::Missing(texts, table)) {
                std::printf("%s: no %s for \"%s\"\n", placed.place.c_str(), code.c_str(),
                            placed.text.c_str());
                ++missing;
            }
            std::printf("%s: %zu places of Japanese text, %zu texts in the tables\n",
                        code.c_str(), texts.size(), table.size());
        }
        if (languages.empty())
            std::printf("no language but Japanese in %s/Lang: nothing to check\n",
                        assets.string().c_str());
        if (missing > 0) {
            std::printf("%d places lack a translation\n", missing);
            return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rr_check_translations: %s\n", e.what());
        return 2;
    }
}
