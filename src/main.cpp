// Rebirth Road: parses the command line, builds the run and runs its frame loop.

#include <cstdio>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/DesktopServices.hpp"
#include "app/GameRun.hpp"
#include "platform/sdl/SdlPlatform.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Trace.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace {

int Run(const rr::CommandLine& options) {
#ifdef __EMSCRIPTEN__
    // The browser calls one frame per display refresh and paces them itself. main() does not
    // return here: the run lives on the heap (nothing on this stack survives) until the page
    // closes, or the run ends and the page is told its status.
    auto* run = new rr::GameRun(options);
    if (!run->Begin()) {
        // Returning from main() would leave the page waiting: the runtime stays alive.
        delete run;
        emscripten_force_exit(2);
        return 2;
    }
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* running = static_cast<rr::GameRun*>(arg);
            if (!running->Frame()) {
                emscripten_cancel_main_loop();
                emscripten_force_exit(running->Finish());
            }
        },
        run, 0, true);
    return 0;
#else
    rr::GameRun run(options);
    if (!run.Begin())
        return 2;
    for (;;) {
        const double frameStart = run.HasWindow() ? rr::sdl::Seconds() : 0.0;
        if (!run.Frame())
            break;
        // A renderer may claim vsync it does not have (the dummy driver does): pace either way.
        if (run.HasWindow() && !options.unpaced)
            rr::sdl::PaceFrame(frameStart);
    }
    return run.Finish();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    rr::CommandLine options;
    try {
        options = rr::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "rebirth-road: %s\n%s", e.what(), rr::CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", rr::CommandLine::Usage());
        return 0;
    }
    std::unique_ptr<rr::Trace> trace;
    try {
        if (!options.trace.empty()) {
            rr::DesktopServices::RefuseGameFile(options.trace, options);
            trace = std::make_unique<rr::Trace>(options.trace);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rebirth-road: %s\n", e.what());
        return 2;
    }
#ifdef __EMSCRIPTEN__
    // Run() leaves main() by unwinding its stack once the frame loop is set up, and with native
    // wasm exceptions the unwinding runs this frame's destructors: the trace and its scope,
    // which the frames still use, live on the heap for the page's life instead.
    new rr::ScopedServices({.trace = trace.release()});
#else
    const rr::ScopedServices traced({.trace = trace.get()});
#endif
    try {
        return Run(options);
    } catch (const rr::RunError& e) {
        std::fprintf(stderr, "rebirth-road: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        rr::TraceEvent("error", rr::Json{{"message", e.what()}});
        std::fprintf(stderr, "rebirth-road: %s\n", e.what());
        return 1;
    }
}
