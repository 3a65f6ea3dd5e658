/*
 * Converts booleans to and from text in the preference store. Parse reports unrecognised text as
 * nothing rather than false, which lets Read apply the caller's fallback to it just as to an
 * absent key.
 */
#include "save/PreferenceBool.hpp"

#include "platform/services/GameServices.hpp"
#include "platform/services/PreferenceStore.hpp"

namespace rr {

std::optional<bool> PreferenceBool::Parse(const std::string& text) {
    // Plain character comparisons keep the result independent of the locale and accept negative
    // char values.
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin])) {
        ++begin;
    }
    // For text of white space alone, begin has already reached end, so the word is empty and
    // matches neither boolean.
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    std::string word = text.substr(begin, end - begin);
    for (char& c : word) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    if (word == "true") {
        return true;
    }
    if (word == "false") {
        return false;
    }
    return std::nullopt;
}

bool PreferenceBool::Read(const std::string& key, bool fallback) {
    const std::optional<std::string> text = GameServices::Preferences().GetString(key);
    if (!text) {
        return fallback;
    }
    return Parse(*text).value_or(fallback);
}

void PreferenceBool::Write(const std::string& key, bool value) {
    PreferenceStore& store = GameServices::Preferences();
    // The value must be set before Save() for the save to include it.
    store.SetString(key, Format(value));
    store.Save();
}

}  // namespace rr
