// SDL's keys and game controllers as the engine's keys: one press a key press (SDL's repeats
// dropped), and a controller (SDL's virtual one, plugged in and out by the test) opened as it
// arrives, its d-pad, A and B and its stick as Pad keys, the stick with a little slack so that
// one push is one step, and what it held let go when it is unplugged.

#include "platform/sdl/SdlKeys.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace rr::sdl {
namespace {

SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlKeys, AKeyPressIsOnePressItsRepeatsAreDroppedAndItsReleaseCounts) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlKeys keys;
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<Key> pressed;
        std::vector<Key> released;
    };
    const Case cases[] = {
        {"Space down", KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 0), {Key::Space}, {}},
        {"Space repeating while held", KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1), {}, {}},
        {"Space up", KeyEvent(SDL_KEYUP, SDLK_SPACE, 0), {}, {Key::Space}},
        {"the keypad's Enter is Enter", KeyEvent(SDL_KEYDOWN, SDLK_KP_ENTER, 0), {Key::Return}, {}},
        {"the back key is Escape", KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK, 0), {Key::Escape}, {}},
        {"an arrow", KeyEvent(SDL_KEYDOWN, SDLK_LEFT, 0), {Key::Left}, {}},
        {"a letter", KeyEvent(SDL_KEYDOWN, SDLK_q, 0), {Key::Q}, {}},
        {"a key the game does not read", KeyEvent(SDL_KEYDOWN, SDLK_F5, 0), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameInput input;
        EXPECT_TRUE(keys.Take(c.event, input));
        EXPECT_EQ(input.pressed, c.pressed);
        EXPECT_EQ(input.released, c.released);
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    FrameInput input;
    EXPECT_FALSE(keys.Take(motion, input)) << "the backend's own events are left to it";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Runs SDL's event loop and hands every event to `keys`; returns what they added.
FrameInput Pump(SdlKeys& keys) {
    FrameInput input;
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
        keys.Take(e, input);
    return input;
}

TEST(SdlKeys, AControllerIsOpenedAsItArrivesAndItsPadStickAAndBArePadKeys) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SdlKeys keys;
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                 SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0)
        GTEST_SKIP() << "no virtual controller here: " << SDL_GetError();
    SDL_Joystick* stick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !stick; ++i) {
        if (SDL_JoystickIsVirtual(i))
            stick = SDL_JoystickOpen(i);
    }
    ASSERT_NE(stick, nullptr) << SDL_GetError();
    Pump(keys);  // the arrival: the controller is opened

    struct Step {
        const char* what;
        bool button;  // else the stick's axis
        int which;
        int value;
        std::vector<Key> pressed;
        std::vector<Key> released;
    };
    const Step steps[] = {
        {"A down", true, SDL_CONTROLLER_BUTTON_A, 1, {Key::PadA}, {}},
        {"A up", true, SDL_CONTROLLER_BUTTON_A, 0, {}, {Key::PadA}},
        {"B down", true, SDL_CONTROLLER_BUTTON_B, 1, {Key::PadB}, {}},
        {"B up", true, SDL_CONTROLLER_BUTTON_B, 0, {}, {Key::PadB}},
        {"the d-pad down", true, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1, {Key::PadDown}, {}},
        {"the d-pad let go", true, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0, {}, {Key::PadDown}},
        {"another button", true, SDL_CONTROLLER_BUTTON_X, 1, {}, {}},
        {"the stick a little right", false, SDL_CONTROLLER_AXIS_LEFTX, 12000, {}, {}},
        {"the stick pushed right", false, SDL_CONTROLLER_AXIS_LEFTX, 20000, {Key::PadRight}, {}},
        {"back a little, still pushed", false, SDL_CONTROLLER_AXIS_LEFTX, 12000, {}, {}},
        {"the stick let go", false, SDL_CONTROLLER_AXIS_LEFTX, 2000, {}, {Key::PadRight}},
        {"the stick pushed up", false, SDL_CONTROLLER_AXIS_LEFTY, -30000, {Key::PadUp}, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.button) {
            SDL_JoystickSetVirtualButton(stick, s.which, static_cast<Uint8>(s.value));
        } else {
            SDL_JoystickSetVirtualAxis(stick, s.which, static_cast<Sint16>(s.value));
        }
        const FrameInput input = Pump(keys);
        EXPECT_EQ(input.pressed, s.pressed);
        EXPECT_EQ(input.released, s.released);
    }
    // Unplugged with the stick still pushed up: the push ends with it.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device);
    const FrameInput gone = Pump(keys);
    EXPECT_EQ(gone.released, std::vector<Key>{Key::PadUp});
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace rr::sdl
