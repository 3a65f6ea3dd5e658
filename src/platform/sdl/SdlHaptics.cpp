#include "platform/sdl/SdlHaptics.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

namespace rr::sdl {

namespace {

#ifndef __EMSCRIPTEN__
// Calls `use` with every open game controller that can rumble; stops when it answers true.
template <class Use>
void ForEachRumblingController(Use use) {
    // Without the game controller subsystem there is nothing open (and SDL would complain).
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
        return;
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* pad =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad != nullptr && SDL_GameControllerHasRumble(pad) && use(pad))
            return;
    }
}

#else
// The web's SDL is built without joysticks; the page's own buzz serves there.
template <class Use>
void ForEachRumblingController(Use) {}
#endif

}  // namespace

bool SdlHaptics::CanVibrate() const {
    bool found = false;
    ForEachRumblingController([&found](SDL_GameController*) { return found = true; });
    return found;
}

void SdlHaptics::Vibrate(int milliseconds, float strength) {
    const auto power = static_cast<std::uint16_t>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    const auto length = static_cast<std::uint32_t>(std::max(milliseconds, 0));
    ForEachRumblingController([&](SDL_GameController* pad) {
        // The heavy motor carries the strength, the light one a softer edge of it.
        SDL_GameControllerRumble(pad, power, static_cast<std::uint16_t>(power / 2), length);
        return false;
    });
}

}  // namespace rr::sdl
