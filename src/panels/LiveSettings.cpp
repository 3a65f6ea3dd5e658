#include "panels/LiveSettings.hpp"

namespace rr {

Language LiveSettings::ShownLanguage() {
    // The language the texts are in once a system language can choose it for an unset setting.
    return GameSettings::Current().language.value_or(Language::Japanese);
}

// The text machinery's switches of language and text size are called from these two, and from
// nowhere else in the panel: until they exist a change shows from the next start.
void LiveSettings::ApplyLanguage(Language) {}

void LiveSettings::ApplyTextSize(bool) {}

}  // namespace rr
