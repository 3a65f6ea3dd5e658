#include "panels/LiveSettings.hpp"

#include "panels/GameLanguage.hpp"
#include "platform/text/TextSize.hpp"

namespace rr {

Language LiveSettings::ShownLanguage() {
    // What the texts are in: the stored choice, the --lang of the run or the system's.
    return GameLanguage::Current();
}

void LiveSettings::ApplyLanguage(Engine& engine, Language language) {
    GameLanguage::SetLanguage(engine, language);
}

bool LiveSettings::ShownLargeText() {
    return TextSize::Large();
}

void LiveSettings::ApplyTextSize(bool large) {
    GameLanguage::SetLargeText(large);
}

}  // namespace rr
