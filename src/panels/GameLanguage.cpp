#include "panels/GameLanguage.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Translation.hpp"
#include "platform/text/TextSize.hpp"

namespace rr {

Language GameLanguage::Choose(std::optional<Language> flag, std::optional<Language> stored,
                              const std::vector<std::string>& systemLanguages) {
    if (flag)
        return *flag;
    if (stored)
        return *stored;
    if (!systemLanguages.empty() && systemLanguages.front() == "en")
        return Language::English;
    return Language::Japanese;
}

void GameLanguage::Apply(Language language, bool largeText) {
    Translation::Use(GameSettings::LanguageCode(language), GameServices::Assets());
    TextSize::SetLarge(largeText);
}

Language GameLanguage::Current() {
    return Translation::Language() == Translation::English ? Language::English
                                                          : Language::Japanese;
}

bool GameLanguage::Available(Language language) {
    return language == Language::Japanese ||
           !GameServices::Assets()
                .List(std::string("Lang/") + GameSettings::LanguageCode(language))
                .empty();
}

void GameLanguage::SetLanguage(Engine& engine, Language language) {
    // Without its tables the language is only stored: the next start says why it plays on in
    // Japanese.
    if (language == Current() || !Available(language))
        return;
    Translation::Use(GameSettings::LanguageCode(language), GameServices::Assets());
    if (Scene* scene = engine.currentScene())
        engine.LoadScene(scene->name());
}

void GameLanguage::SetLargeText(bool large) {
    TextSize::SetLarge(large);
}

}  // namespace rr
