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

void GameSettings::Write(const GameSettings& settings) {
    PreferenceStore& store = GameServices::Preferences();
    if (settings.language) {
        store.SetString(LanguageKey, LanguageCode(*settings.language));
    } else {
        store.DeleteKey(LanguageKey);
    }
    store.SetString(HoldToStrikeKey, PreferenceBool::Format(settings.holdToStrike));
    store.SetString(LargeTextKey, PreferenceBool::Format(settings.largeText));
    store.SetString(ReduceMotionKey, PreferenceBool::Format(settings.reduceMotion));
    store.SetString(VibrationKey, PreferenceBool::Format(settings.vibration));
    store.Save();
}

}  // namespace rr
