#pragma once

// The game speaks Japanese as authored, or another language through tables of translations.
// A language's tables are the files of assets/Lang/<code>/, each
//
//   {"texts": {"<the Japanese text exactly as authored>": "<its translation>", ...}}
//
// read together: keyed by the Japanese text itself, so a translator sees the source beside the
// translation and one text reads the same wherever it appears. Placeholders ({0}) and markup
// (<b>, <color=...>) are the translator's to keep.
//
// Texts are translated where they enter the game: the authored assets as the catalogue hands
// them out (every string value that holds Japanese), and the few texts written in C++ through
// Translation::Text. A text the table lacks stays Japanese; the translation check
// (rr_check_translations) names each such place before it ships.

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/services/Json.hpp"

namespace rr {

class AssetCatalogue;

// A table that cannot be used: the message names the file and the member at fault.
class TranslationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TranslationTable {
public:
    // Adds the texts of one table file (`fileName` as errors name it). A text the table has
    // with another translation from an earlier file is an error naming both files.
    void Add(const Json& file, const std::string& fileName);
    // Reads every table of the language `code` from the catalogue's Lang/<code>/; a language
    // without any table is an error naming the folder.
    static TranslationTable Load(const AssetCatalogue& assets, std::string_view code);

    // The translation of `japanese`, or null.
    const std::string* Find(std::string_view japanese) const;
    std::size_t size() const { return texts_.size(); }

private:
    struct Entry {
        std::string text;
        std::string file;
    };
    std::map<std::string, Entry, std::less<>> texts_;
};

class Translation {
public:
    static constexpr const char* Japanese = "ja";
    static constexpr const char* English = "en";

    // Whether `text` is written for the player in Japanese, and so wants a translation: it
    // holds kana, kanji, or Japanese punctuation and full-width forms. Names, paths and
    // numbers never do.
    static bool NeedsTranslation(std::string_view text);

    // The language the game speaks: "ja" (the texts as authored) until Use says otherwise.
    static const std::string& Language();
    // Speaks `code` from now on, with its tables read from `assets`; "ja" drops any table.
    // Throws TranslationError for a language without tables or a bad table, and then keeps
    // the language it had. Texts already built stay as they are: the caller reloads the scene.
    static void Use(std::string_view code, const AssetCatalogue& assets);
    // Speaks the language of `table` (`code`), for a caller that has read it itself.
    static void Use(std::string_view code, TranslationTable table);

    // What the player reads for the authored Japanese `japanese`: its translation when the
    // game speaks another language and the table has one, else `japanese` itself. The view
    // stays valid until the language changes.
    static std::string_view Text(std::string_view japanese);
    // Replaces every string value in `value` (not member names) that needs a translation by
    // its translation. Returns false, leaving `value` alone, when the game speaks Japanese.
    static bool Apply(Json& value);
    // Counts the changes of language, so a cache of translated assets sees when it is stale.
    static unsigned Generation();
};

// Speaks a language for the life of the guard and then the one before it: for tests.
class ScopedLanguage {
public:
    ScopedLanguage(std::string_view code, const AssetCatalogue& assets);
    ScopedLanguage(std::string_view code, TranslationTable table);
    ~ScopedLanguage();
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    struct Saved;
    Saved* saved_;
};

}  // namespace rr
