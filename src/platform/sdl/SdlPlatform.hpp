#pragma once

// What the program shell needs of the system through SDL (the user data folder, the program's
// own folder, opening a link, a clock to pace frames by), behind a header that includes no SDL.

#include <string>

namespace rr::sdl {

// Opens `url` in the system's browser or store. Returns false (and leaves the game running)
// when nothing could open it.
bool OpenUrl(const std::string& url);

// The user's data folder for the preference store, created if missing, ending in '/'.
// Throws std::runtime_error when the system gives none.
std::string UserDataFolder(const std::string& organisation, const std::string& application);

// The folder of the running executable, ending in '/' (links resolved); empty when the system
// does not tell.
std::string ExecutableFolder();

}  // namespace rr::sdl

namespace rr::sdl {

// For a desktop loop whose renderer has no vsync: sleeps off what is left of a 1/60 s frame
// that began at `frameStartSeconds` (from Seconds()). Not part of a frame's body: the browser
// build paces frames itself and never calls it.
void PaceFrame(double frameStartSeconds);
// A monotonic clock in seconds.
double Seconds();

}  // namespace rr::sdl
