/*
 * Thin wrappers over SDL for opening links, finding folders and timing frames; the folder
 * functions copy SDL's string before freeing it.
 */
#include "platform/sdl/SdlPlatform.hpp"

#include <SDL.h>

#include <stdexcept>

namespace rr::sdl {

bool OpenUrl(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

std::string UserDataFolder(const std::string& organisation, const std::string& application) {
    char* path = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (path == nullptr) {
        throw std::runtime_error(std::string("no user data folder: ") + SDL_GetError());
    }
    std::string folder = path;
    SDL_free(path);
    return folder;
}

std::string ExecutableFolder() {
    char* path = SDL_GetBasePath();
    // An empty string tells the caller that SDL has no base path.
    if (path == nullptr)
        return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
}

}  // namespace rr::sdl

namespace rr::sdl {

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void PaceFrame(double frameStartSeconds) {
    // Sleeps off the rest of a 60 Hz frame: after 10 ms of work about 6.67 ms is left, cut to a 6
    // ms delay.
    const double left = 1.0 / 60.0 - (Seconds() - frameStartSeconds);
    if (left > 0.001)
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

}  // namespace rr::sdl
