#include "platform/sdl/SdlKeys.hpp"

#include <SDL.h>

#include <algorithm>

namespace rr::sdl {
namespace {

Key MapKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    }
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        default:
            return Key::Unknown;
    }
}

#ifndef __EMSCRIPTEN__
Key MapButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        default:
            return Key::Unknown;
    }
}

// A stick rests a little off its centre and wobbles near any threshold: a direction counts
// once it is pushed past half way, and ends only when it is back under a quarter, so one push
// is one step of the focus.
constexpr int kStickOn = 16384;
constexpr int kStickOff = 8192;
#endif

}  // namespace

// The web's SDL is built without joysticks: there the keys are all there is, and none of SDL's
// controller code (its table of known controllers is large) is linked into the page.
SdlKeys::SdlKeys() {
#ifndef __EMSCRIPTEN__
    controllers_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
#endif
}

SdlKeys::~SdlKeys() {
#ifndef __EMSCRIPTEN__
    for (Pad& pad : pads_)
        SDL_GameControllerClose(pad.controller);
    if (controllers_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
#endif
}

#ifndef __EMSCRIPTEN__
void SdlKeys::Stick(Pad& pad, int axis, int value, FrameInput& input) {
    const int first = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 2;
    const Key keys[4] = {Key::PadLeft, Key::PadRight, Key::PadUp, Key::PadDown};
    for (int side = 0; side < 2; ++side) {
        // Negative values are left and up.
        const int pushed = side == 0 ? -value : value;
        bool& held = pad.stick[first + side];
        if (!held && pushed > kStickOn) {
            held = true;
            input.pressed.push_back(keys[first + side]);
        } else if (held && pushed < kStickOff) {
            held = false;
            input.released.push_back(keys[first + side]);
        }
    }
}
#endif

bool SdlKeys::Take(const SDL_Event& event, FrameInput& input) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // A key held down repeats; only the first press counts (one strike a press).
            if (event.key.repeat == 0) {
                if (const Key key = MapKey(event.key.keysym.sym); key != Key::Unknown)
                    input.pressed.push_back(key);
            }
            return true;
        case SDL_KEYUP:
            if (const Key key = MapKey(event.key.keysym.sym); key != Key::Unknown)
                input.released.push_back(key);
            return true;
        default:
            break;
    }
#ifdef __EMSCRIPTEN__
    (void)controllers_;
    return false;
#else
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index here, an instance id in every other controller event.
            if (controllers_ && SDL_IsGameController(event.cdevice.which)) {
                if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                    const int instance =
                        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                    const bool known = std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) {
                        return p.instance == instance;
                    });
                    if (known) {
                        SDL_GameControllerClose(c);  // opened twice: SDL counts the opens
                    } else {
                        pads_.push_back(Pad{c, instance, {false, false, false, false}});
                    }
                }
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) {
                return p.instance == event.cdevice.which;
            });
            if (it != pads_.end()) {
                // Its stick will send no release any more.
                Stick(*it, SDL_CONTROLLER_AXIS_LEFTX, 0, input);
                Stick(*it, SDL_CONTROLLER_AXIS_LEFTY, 0, input);
                SDL_GameControllerClose(it->controller);
                pads_.erase(it);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const Key key = MapButton(event.cbutton.button); key != Key::Unknown) {
                (event.type == SDL_CONTROLLERBUTTONDOWN ? input.pressed : input.released)
                    .push_back(key);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            const SDL_ControllerAxisEvent& a = event.caxis;
            if (a.axis != SDL_CONTROLLER_AXIS_LEFTX && a.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return true;
            for (Pad& pad : pads_) {
                if (pad.instance == a.which)
                    Stick(pad, a.axis, a.value, input);
            }
            return true;
        }
        default:
            return false;
    }
#endif
}

}  // namespace rr::sdl
