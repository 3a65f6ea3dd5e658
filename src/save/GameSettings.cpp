#include "save/GameSettings.hpp"

#include "platform/services/GameServices.hpp"
#include "platform/services/PreferenceStore.hpp"
#include "save/PreferenceBool.hpp"

namespace rr {

const char* GameSettings::LanguageCode(Language language) {
    return language == Language::English ? "en" : "ja";
}

std::optional<Language> GameSettings::ParseLanguage(const std::string& code) {
    if (code == "ja") {
        return Language::Japanese;
    }
    if (code == "en") {
        return Language::English;
    }
    return std::nullopt;
}

GameSettings GameSettings::Read() {
    GameSettings settings;
    if (const std::optional<std::string> code = GameServices::Preferences().GetString(LanguageKey)) {
        settings.language = ParseLanguage(*code);
    }
    settings.holdToStrike = PreferenceBool::Read(HoldToStrikeKey, settings.holdToStrike);
    settings.largeText = PreferenceBool::Read(LargeTextKey, settings.largeText);
    settings.reduceMotion = PreferenceBool::Read(ReduceMotionKey, settings.reduceMotion);
    settings.vibration = PreferenceBool::Read(VibrationKey, settings.vibration);
    return settings;
}

namespace {

GameSettings::RunOverrides runOverrides;

}  // namespace

void GameSettings::SetRunOverrides(const RunOverrides& overrides) {
    runOverrides = overrides;
}

GameSettings GameSettings::Current() {
    GameSettings settings = GameServices::PreferencesOrNull() ? Read() : GameSettings{};
    if (runOverrides.holdToStrike)
        settings.holdToStrike = *runOverrides.holdToStrike;
    return settings;
}

void GameSettings::Write(const GameSettings& settings) {
    const GameSettings stored = Read();
    if (stored == settings)
        return;
    PreferenceStore& store = GameServices::Preferences();
    if (settings.language != stored.language) {
        if (settings.language) {
            store.SetString(LanguageKey, LanguageCode(*settings.language));
        } else {
            store.DeleteKey(LanguageKey);
        }
    }
    const auto put = [&store](const char* key, bool value, bool was) {
        if (value != was)
            store.SetString(key, PreferenceBool::Format(value));
    };
    put(HoldToStrikeKey, settings.holdToStrike, stored.holdToStrike);
    put(LargeTextKey, settings.largeText, stored.largeText);
    put(ReduceMotionKey, settings.reduceMotion, stored.reduceMotion);
    put(VibrationKey, settings.vibration, stored.vibration);
    store.Save();
}

}  // namespace rr
