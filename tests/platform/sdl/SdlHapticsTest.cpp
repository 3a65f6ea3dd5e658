// The desktop's buzz reaches a controller the game's key reader opened: plugged in, it can
// vibrate and a buzz rumbles it (SDL's virtual controller records the rumble); unplugged, there
// is nothing to buzz and nothing is asked of SDL.

#include "platform/sdl/SdlHaptics.hpp"
#include "platform/sdl/SdlKeys.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

namespace rr::sdl {
namespace {

struct Rumble {
    Uint16 low = 0;
    Uint16 high = 0;
};

int SDLCALL RecordRumble(void* userdata, Uint16 low, Uint16 high) {
    static_cast<std::vector<Rumble>*>(userdata)->push_back(Rumble{low, high});
    return 0;
}

void Pump(SdlKeys& keys) {
    FrameInput input;
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0)
        keys.Take(e, input);
}

TEST(SdlHaptics, ABuzzRumblesTheControllerTheKeysOpenedAndNothingOnceItIsGone) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    {
        SdlKeys keys;
        SdlHaptics haptics;
        EXPECT_FALSE(haptics.CanVibrate()) << "no controller yet";

        std::vector<Rumble> rumbles;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.userdata = &rumbles;
        desc.Rumble = RecordRumble;
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        if (device < 0)
            GTEST_SKIP() << "no virtual controller here: " << SDL_GetError();
        Pump(keys);  // the arrival: the key reader opens it

        EXPECT_TRUE(haptics.CanVibrate());
        haptics.Vibrate(90, 1.0f);
        ASSERT_EQ(rumbles.size(), 1u);
        EXPECT_EQ(rumbles[0].low, 0xFFFF) << "the heavy motor carries the strength";
        EXPECT_GT(rumbles[0].high, 0);
        EXPECT_LT(rumbles[0].high, rumbles[0].low);

        SDL_JoystickDetachVirtual(device);
        Pump(keys);
        EXPECT_FALSE(haptics.CanVibrate());
        const std::size_t before = rumbles.size();
        haptics.Vibrate(40, 0.5f);
        EXPECT_EQ(rumbles.size(), before);
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace rr::sdl
