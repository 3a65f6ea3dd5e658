#include "platform/sdl/SystemLocale.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace rr::sdl {

#ifdef __EMSCRIPTEN__

// The web build's SDL leaves its locale support out (it would only read this same list), so the
// browser is asked itself: its most preferred language, as the one code the game tells apart.
std::vector<std::string> PreferredLanguages() {
    const int first = EM_ASM_INT({
        var list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                     : [navigator.language || ''];
        var code = String(list[0] || '').toLowerCase().split('-')[0];
        return code === 'en' ? 1 : code === 'ja' ? 2 : code ? 3 : 0;
    });
    switch (first) {
        case 1:
            return {"en"};
        case 2:
            return {"ja"};
        case 3:
            return {"other"};
        default:
            return {};
    }
}

#else

std::vector<std::string> PreferredLanguages() {
    std::vector<std::string> codes;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr)
        return codes;
    for (const SDL_Locale* l = locales; l->language != nullptr; ++l)
        codes.emplace_back(l->language);
    SDL_free(locales);
    return codes;
}

#endif

}  // namespace rr::sdl
