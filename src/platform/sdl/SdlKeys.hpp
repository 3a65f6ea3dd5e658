#pragma once

// SDL's keys and game controllers as the engine's keys (Key, with the Pad keys for a
// controller). Controllers are opened as they are plugged in (also those already there at the
// start, which SDL announces the same way) and closed as they go. The backend hands it every
// event; it takes those that are its own.

#include <vector>

#include "platform/engine/Backend.hpp"

union SDL_Event;
struct _SDL_GameController;

namespace rr::sdl {

class SdlKeys {
public:
    SdlKeys();
    ~SdlKeys();
    SdlKeys(const SdlKeys&) = delete;
    SdlKeys& operator=(const SdlKeys&) = delete;

    // Adds what a key or controller event means to the frame's input. Returns false for an
    // event of another kind.
    bool Take(const SDL_Event& event, FrameInput& input);

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int instance = -1;
        // The stick's directions held now: left, right, up, down.
        bool stick[4] = {false, false, false, false};
    };
    void Stick(Pad& pad, int axis, int value, FrameInput& input);

    bool controllers_ = false;
    std::vector<Pad> pads_;
};

}  // namespace rr::sdl
