#pragma once

// The real window: a resizable portrait window that the game fills whatever its shape, the
// hardware renderer with vsync (or SDL's software one when that fails or SDL_RENDER_DRIVER asks
// for it), the mouse's left button, wheel and fingers as pointers, keys, and game time that stops
// while the app is hidden, minimised or unfocused. Frames are one BeginFrame + one Present each and
// never block beyond vsync, so the loop body can also run as a browser callback.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Backend.hpp"
#include "platform/engine/PointerTracker.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Texture;

namespace rr::sdl {

class SdlAtlas;
class SdlAudioDevice;
class SdlKeys;
class SdlPictureCache;
class SdlQuadBatch;
class SdlTextCache;

struct SdlBackendOptions {
    std::string assetsDir;
    std::string fontFile;  // empty: RR_FONT, then fontconfig
    int width = 540;       // window size in screen pixels
    int height = 960;
    std::string title = "Rebirth Road";
    bool vsync = true;
    bool pauseWhenUnfocused = true;
    float maxDt = 0.1f;    // a long stall counts as this much game time
    float fixedDt = 0.0f;  // > 0: every frame counts as this much game time, whatever the clock
    // Pictures and text lines share textures of this size, so a frame draws from few of them;
    // atlasPages 0 gives each picture file frame and label a texture of its own. A page costs
    // its whole size in memory from its first piece on, with either renderer: a fight's
    // pictures and labels leave most of a 1024 page (4 MB) empty, and 512 pages hold 2 MB less.
    int atlasPageSize = 512;
    int atlasPages = 8;
    // Sends runs of quads from one texture as one draw call (not on SDL's software renderer).
    bool batchQuads = true;
    // The most rasteriser threads Mesa's software OpenGL may start, unless LP_NUM_THREADS is
    // set already; 0 leaves Mesa its own count (one a core).
    int softwareGlThreads = 4;
    // On SDL's software renderer, a copy crossing the screen's edge is cut to what shows (an
    // opaque one source pixel by source pixel) instead of going through SDL's temporary surface
    // of the copy's whole size; false leaves it to SDL, as the pictures to compare with.
    bool cutEdges = true;
};

class SdlBackend final : public Backend {
public:
    // Throws std::runtime_error when no window or renderer can be made, or no font is found.
    explicit SdlBackend(SdlBackendOptions options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Sets LP_NUM_THREADS to at most `most` (and the machine's cores) when it is not set: it
    // takes effect for a display opened after it.
    static void LimitSoftwareGlThreads(int most);

    Vec2 ScreenSize() const override;
    void BeginFrame(FrameInput& input) override;
    void Present(const DrawList& frame) override;
    AudioDevice& Audio() override;
    bool PictureOpaque(PictureId picture) override;
    bool OpaquePart(PictureId picture, const PixelRect& rect, PixelRect& part) override;
    // Saves the picture captured by the last Present, if CaptureNextPresent asked for one.
    bool SaveScreenshot(const std::string& path) override;
    void CaptureNextPresent(const std::string& path) override;

    bool Paused() const { return hidden_ || unfocused_ || background_; }
    const std::string& RendererName() const { return rendererName_; }
    // Where the last CaptureNextPresent was saved, or an error message if it failed.
    const std::string& LastCaptureError() const { return captureError_; }
    SdlTextCache& Text() { return *text_; }
    // The pixels drawn over all frames so far (the clear, every fill and quad, clipped to the
    // screen and the clip rectangle), and the screens' pixels over the same frames: their
    // ratio is the window-fulls of fill a frame costs. Fill is what a software rasteriser,
    // and a phone's GPU, pays for.
    double CoveredPixels() const { return coveredPixels_; }
    double ScreenPixels() const { return screenPixels_; }
    // The same for the last Present alone.
    double LastFramePixels() const { return coveredPixels_ - coveredBefore_; }
    double LastScreenPixels() const { return screenPixels_ - screenBefore_; }
    const SdlAtlas& Atlas() const { return *atlas_; }

private:
    struct Area {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Area GameArea() const;
    // Window pixels per pixel-art pixel of nine-sliced interface pieces in `area`.
    static int PieceScale(const Area& area);
    void UpdatePause();
    // The frame's step of game time, from the real clock (or the fixed step), none while paused.
    void CountGameTime(FrameInput& input);
    // Whether the world's opaque sprites cover the whole area, hiding the clear beneath them.
    bool WorldCoversScreen(const DrawList& frame, const Area& area);
    void DrawWorld(const DrawList& frame, const Area& area);
    // On SDL's software renderer: draws an opaque, untinted copy crossing the screen's edge as
    // its source pixels one by one, and returns true, or returns false when the copy lies
    // inside the screen or has too many source pixels showing.
    bool CopyByTexels(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                      const Area& area);
    void DrawUi(const DrawList& frame);
    void Capture(const Area& area);
    // Counts a drawn rectangle's pixels on the screen, inside the clip rectangle in force.
    void Cover(const SDL_FRect& d);

    SdlBackendOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    std::unique_ptr<SdlAtlas> atlas_;
    std::unique_ptr<SdlPictureCache> pictures_;
    std::unique_ptr<SdlTextCache> text_;
    std::unique_ptr<SdlQuadBatch> quads_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<SdlKeys> keys_;
    std::uint64_t lastCounter_ = 0;
    double tickCarry_ = 0.0;  // the part of a tick of real time not yet counted
    bool hidden_ = false;
    bool unfocused_ = false;
    bool background_ = false;
    bool wasPaused_ = false;
    PointerTracker pointers_;  // in game-area pixels
    int pixelScale_ = 1;        // window pixels per pixel-art pixel of nine-sliced interface pieces
    std::string capturePath_;
    std::string captureError_;
    bool captured_ = false;
    std::vector<std::uint8_t> capturePixels_;
    std::vector<std::pair<float, float>> spans_;  // WorldCoversScreen's scratch
    std::vector<int> runsX_;                        // CopyByTexels' scratch
    std::vector<int> runsY_;
    double coveredPixels_ = 0.0;
    double screenPixels_ = 0.0;
    double coveredBefore_ = 0.0;
    double screenBefore_ = 0.0;
    float coverW_ = 0.0f;
    float coverH_ = 0.0f;
    bool coverClipped_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } coverClip_;
    int captureWidth_ = 0;
    int captureHeight_ = 0;
};

}  // namespace rr::sdl
