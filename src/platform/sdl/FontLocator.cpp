/*
 * Chooses a font file and a face index by trying its sources in order and returning at the first
 * that answers. The desktop build ends with a fontconfig query and throws if that gives no file;
 * the web build ends with a fixed path.
 */
#include "platform/sdl/FontLocator.hpp"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <cstdlib>
#include <stdexcept>

namespace rr::sdl {

FontChoice FontLocator::Locate(const std::string& overrideFile) {
    // An explicit path is returned as given, with face 0, and is not opened here.
    if (!overrideFile.empty())
        return FontChoice{overrideFile, 0};
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RR_FONT"); env != nullptr && *env != '\0') {
        return FontChoice{env, 0};
    }
#ifdef __EMSCRIPTEN__
    // The web build packs a cut of the Japanese font into its data file; there is no fontconfig.
    return FontChoice{"/font/jp.ttf", 0};
#else
    FontChoice choice;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=ja"));
    if (pattern == nullptr)
        throw std::runtime_error("fontconfig could not parse \":lang=ja\"");
    // FcFontMatch expects both substitutions to have been applied to the pattern first.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        int index = 0;
        FcLangSet* langs = nullptr;
        // Fontconfig returns its closest font even when that lacks the language, so the match's
        // own language set is checked.
        const bool hasJapanese =
            FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
            FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
        if (hasJapanese && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            // The string belongs to match, so it is copied before match is destroyed.
            choice.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
                choice.index = index;
            }
        }
        FcPatternDestroy(match);
    }
    if (choice.file.empty()) {
        throw std::runtime_error(
            "no Japanese font found through fontconfig (install fonts-ipaexfont-gothic, or pass "
            "--font FILE or set RR_FONT)");
    }
    return choice;
#endif
}

}  // namespace rr::sdl
