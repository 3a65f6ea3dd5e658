#include "platform/sdl/SdlBackend.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/scene/CameraFit.hpp"
#include "platform/sdl/FontLocator.hpp"
#include "platform/sdl/SdlAtlas.hpp"
#include "platform/sdl/SdlAudioDevice.hpp"
#include "platform/sdl/SdlKeys.hpp"
#include "platform/sdl/SdlPictureCache.hpp"
#include "platform/sdl/SdlQuadBatch.hpp"
#include "platform/sdl/SdlTextCache.hpp"
#include "platform/text/TextSize.hpp"

namespace rr::sdl {
namespace {

// Out-of-range values are clamped before the cast, which could not hold them. 0.5 becomes 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

TextHAlign HAlign(TextAlign align) {
    switch (align) {
        case TextAlign::UpperLeft:
        case TextAlign::MiddleLeft:
        case TextAlign::LowerLeft:
            return TextHAlign::Left;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return TextHAlign::Right;
        // What remains is the centre column.
        default:
            return TextHAlign::Center;
    }
}

#ifdef __EMSCRIPTEN__
// In the browser the canvas then gets the screen's pixels (CSS size times devicePixelRatio)
// rather than CSS pixels, so text and pixel art stay sharp on high-density phones.
constexpr Uint32 kWindowFlags = SDL_WINDOW_ALLOW_HIGHDPI;
#else
// Outside the browser no extra flag is asked for.
constexpr Uint32 kWindowFlags = 0;
#endif

// Holds only while TextAlign is numbered row by row with three values to a row: 5 / 3 is 1, a
// middle row.
int VRow(TextAlign align) {
    return static_cast<int>(align) / 3;
}  // 0 upper, 1 middle, 2 lower

}  // namespace

void SdlBackend::LimitSoftwareGlThreads(int most) {
#ifndef __EMSCRIPTEN__
    // Mesa's software OpenGL (llvmpipe, what a machine without a GPU driver draws with) starts
    // a rasteriser thread per core and wakes every one of them each frame. A portrait window of
    // pixel art needs few: with all 15 of a 15-core machine the same frames cost 1.3 to 1.5
    // times the CPU they cost with 4, for no frame sooner than its vsync. Mesa reads the count
    // once, when the display is opened; a count set by the player is theirs.
    const int cores = std::max(1, SDL_GetCPUCount());
    const std::string count = std::to_string(std::min(cores, std::max(1, most)));
    setenv("LP_NUM_THREADS", count.c_str(), 0);
#else
    (void)most;
#endif
}

SdlBackend::SdlBackend(SdlBackendOptions options) : options_(std::move(options)) {
    if (options_.softwareGlThreads > 0)
        LimitSoftwareGlThreads(options_.softwareGlThreads);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
    // A 2D game draws back to front and never tests depth: no depth buffer (SDL asks for 16
    // bits by default), which the page's WebGL context and Mesa would otherwise allocate and
    // clear every frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | kWindowFlags);
    if (window_ == nullptr)
        throw std::runtime_error(std::string("window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 180, 320);
    // SDL picks SDL_RENDER_DRIVER's renderer when it is set, else the best one it has.
    renderer_ = SDL_CreateRenderer(window_, -1, options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (renderer_ == nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("renderer: " + error);
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name;

    const FontChoice font = FontLocator::Locate(options_.fontFile);
    atlas_ = std::make_unique<SdlAtlas>(renderer_, options_.atlasPageSize, options_.atlasPages);
    pictures_ = std::make_unique<SdlPictureCache>(*atlas_, options_.assetsDir);
    text_ = std::make_unique<SdlTextCache>(*atlas_, font.file, font.index);
    quads_ = std::make_unique<SdlQuadBatch>(renderer_,
                                            options_.batchQuads && rendererName_ != "software");
    atlas_->SetBeforeUpload([this] { quads_->Flush(); });
    audio_ = std::make_unique<SdlAudioDevice>(options_.assetsDir);
    keys_ = std::make_unique<SdlKeys>();
    lastCounter_ = SDL_GetPerformanceCounter();
}

SdlBackend::~SdlBackend() {
    keys_.reset();
    audio_.reset();
    quads_.reset();
    text_.reset();
    pictures_.reset();
    atlas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

SdlBackend::Area SdlBackend::GameArea() const {
    // The whole window: the world camera shows more of the world on a screen of another shape
    // than 9:16 (CameraFit), and the canvases stretch to it (Canvas::Fit).
    Area area;
    SDL_GetRendererOutputSize(renderer_, &area.w, &area.h);
    return area;
}

int SdlBackend::PieceScale(const Area& area) {
    // Interface pieces scale with the 9:16 frame fitted into the window, as the canvases do.
    const float frameHeight =
        std::min(static_cast<float>(area.h),
                 static_cast<float>(area.w) * CameraFit::FrameHeight / CameraFit::FrameWidth);
    return std::max(1, static_cast<int>(std::lround(frameHeight / 320.0f)));
}

bool SdlBackend::PictureOpaque(PictureId picture) {
    return picture.value != 0 && pictures_->Get(picture).Opaque();
}

bool SdlBackend::OpaquePart(PictureId picture, const PixelRect& r, PixelRect& part) {
    if (picture.value == 0)
        return false;
    const Picture& p = pictures_->Get(picture);
    if (p.slice <= 0 || p.slice * 2 >= std::min(p.w, p.h)) {
        part = r;
        return p.Opaque();
    }
    // The pieces as DrawUi lays them out; the culler shaves a pixel off every inner edge.
    float k = static_cast<float>(PieceScale(GameArea()));
    k = std::min(k, std::min(r.w, r.h) / static_cast<float>(2 * p.slice));
    const float b = static_cast<float>(p.slice) * k;
    const auto row = [&](int n) {
        return p.OpaquePiece(n, 0) && p.OpaquePiece(n, 1) && p.OpaquePiece(n, 2);
    };
    const auto column = [&](int n) {
        return p.OpaquePiece(0, n) && p.OpaquePiece(1, n) && p.OpaquePiece(2, n);
    };
    const PixelRect candidates[] = {
        r,                                     // every piece
        {r.x, r.y + b, r.w, r.h - 2 * b},      // the middle row
        {r.x + b, r.y, r.w - 2 * b, r.h},      // the middle column
        {r.x + b, r.y + b, r.w - 2 * b, r.h - 2 * b},  // the centre
    };
    const bool opaque[] = {p.Opaque(), row(1), column(1), p.OpaquePiece(1, 1)};
    bool found = false;
    for (int i = 0; i < 4; ++i) {
        const PixelRect& c = candidates[i];
        if (!opaque[i] || c.w <= 0 || c.h <= 0)
            continue;
        if (!found || c.w * c.h > part.w * part.h)
            part = c;
        found = true;
    }
    return found;
}

// The result is in output pixels, the same unit as pointer positions, not in window points.
Vec2 SdlBackend::ScreenSize() const {
    const Area area = GameArea();
    return Vec2{static_cast<float>(area.w), static_cast<float>(area.h)};
}

AudioDevice& SdlBackend::Audio() {
    return *audio_;
}

// The audio is told only about changes, because SetPaused acts on all channels at once.
void SdlBackend::UpdatePause() {
    const bool paused = Paused();
    if (paused == wasPaused_)
        return;
    wasPaused_ = paused;
    audio_->SetPaused(paused);
}

void SdlBackend::BeginFrame(FrameInput& input) {
    input.Clear();
    const Area area = GameArea();
    int windowW = 1;
    int windowH = 1;
    int outputW = 1;
    int outputH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const float sx = static_cast<float>(outputW) / static_cast<float>(std::max(windowW, 1));
    const float sy = static_cast<float>(outputH) / static_cast<float>(std::max(windowH, 1));
    // Window coordinates to game-area pixels: the renderer's output may have more pixels than
    // the window has points (high-density screens).
    auto toGame = [&](float windowX, float windowY) {
        return Vec2{windowX * sx - static_cast<float>(area.x),
                    windowY * sy - static_cast<float>(area.y)};
    };
    pointers_.SetArea(Vec2{static_cast<float>(area.w), static_cast<float>(area.h)});
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) {  // normalised to the window
        return toGame(f.x * static_cast<float>(windowW), f.y * static_cast<float>(windowH));
    };
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                input.quit = true;
                break;
            // A touch also arrives as mouse events from SDL_TOUCH_MOUSEID: count it once, as a
            // finger.
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const SDL_MouseButtonEvent& b = event.button;
                if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT)
                    break;
                const Vec2 p = toGame(static_cast<float>(b.x), static_cast<float>(b.y));
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    pointers_.MouseDown(p, input.pointer);
                } else {
                    pointers_.MouseUp(p, input.pointer);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    pointers_.MouseMoved(toGame(static_cast<float>(event.motion.x),
                                                static_cast<float>(event.motion.y)),
                                         input.pointer);
                }
                break;
            case SDL_MOUSEWHEEL: {
                const SDL_MouseWheelEvent& w = event.wheel;
                const float steps =
                    static_cast<float>(w.direction == SDL_MOUSEWHEEL_FLIPPED ? -w.y : w.y);
                if (w.which != SDL_TOUCH_MOUSEID)
                    pointers_.MouseWheel(steps, input.wheel);
                break;
            }
            case SDL_FINGERDOWN:
                pointers_.FingerDown(event.tfinger.touchId, event.tfinger.fingerId,
                                     fingerAt(event.tfinger), input.pointer);
                break;
            case SDL_FINGERMOTION:
                pointers_.FingerMoved(event.tfinger.touchId, event.tfinger.fingerId,
                                      fingerAt(event.tfinger), input.pointer);
                break;
            case SDL_FINGERUP:
                pointers_.FingerUp(event.tfinger.touchId, event.tfinger.fingerId,
                                   fingerAt(event.tfinger), input.pointer);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        hidden_ = true;
                        input.life.push_back(LifeEvent::Hidden);
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        hidden_ = false;
                        input.life.push_back(LifeEvent::Shown);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The release may never come to an unfocused window.
                        pointers_.CancelAll(input.pointer);
                        unfocused_ = options_.pauseWhenUnfocused;
                        input.life.push_back(LifeEvent::FocusLost);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        unfocused_ = false;
                        input.life.push_back(LifeEvent::FocusGained);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                pointers_.CancelAll(input.pointer);
                background_ = true;
                input.life.push_back(LifeEvent::Background);
                break;
            case SDL_APP_WILLENTERFOREGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                input.life.push_back(LifeEvent::Foreground);
                break;
            case SDL_APP_TERMINATING:
                input.quit = true;
                break;
            default:
                keys_->Take(event, input);
                break;
        }
    }
    UpdatePause();
    CountGameTime(input);
}

void SdlBackend::CountGameTime(FrameInput& input) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - lastCounter_) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    // While paused no game time passes, and the time spent paused is never counted later.
    if (Paused()) {
        input.dtTicks = 0;
    } else if (options_.fixedDt > 0.0f) {
        input.dtTicks = FrameClock::ToTicks(static_cast<double>(options_.fixedDt));
    } else {
        // Whole ticks; the part of a tick left over goes to the next frame, so the game's time
        // keeps to the real clock.
        const double played =
            std::min(seconds, static_cast<double>(options_.maxDt)) *
                static_cast<double>(FrameClock::kTicksPerSecond) +
            tickCarry_;
        const double whole = std::floor(played);
        tickCarry_ = played - whole;
        input.dtTicks = static_cast<Ticks>(whole);
    }
}

void SdlBackend::Present(const DrawList& frame) {
    const Area area = GameArea();
    pixelScale_ = PieceScale(area);
    const Color& bg = frame.camera.background;
    const SDL_Rect viewport{area.x, area.y, area.w, area.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The game fills the window: one clear in the background colour.
    SDL_RenderSetViewport(renderer_, &viewport);
    coveredBefore_ = coveredPixels_;
    screenBefore_ = screenPixels_;
    coverW_ = static_cast<float>(area.w);
    coverH_ = static_cast<float>(area.h);
    screenPixels_ += static_cast<double>(area.w) * static_cast<double>(area.h);
    // A backdrop of opaque pictures hides the clear, which would cost a window-full of fill.
    if (!WorldCoversScreen(frame, area)) {
        SDL_SetRenderDrawColor(renderer_, Channel(bg.r), Channel(bg.g), Channel(bg.b), 255);
        SDL_RenderClear(renderer_);
        coveredPixels_ += static_cast<double>(area.w) * static_cast<double>(area.h);
    }
    DrawWorld(frame, area);
    DrawUi(frame);
    quads_->Flush();
    if (!capturePath_.empty())
        Capture(area);
    SDL_RenderPresent(renderer_);
    text_->EndFrame();
    // The clips rendered since the last frame: voices that were asked to play them start.
    audio_->Poll();
}

void SdlBackend::Cover(const SDL_FRect& d) {
    float x0 = std::max(d.x, 0.0f);
    float y0 = std::max(d.y, 0.0f);
    float x1 = std::min(d.x + d.w, coverW_);
    float y1 = std::min(d.y + d.h, coverH_);
    if (coverClipped_) {
        x0 = std::max(x0, static_cast<float>(coverClip_.x));
        y0 = std::max(y0, static_cast<float>(coverClip_.y));
        x1 = std::min(x1, static_cast<float>(coverClip_.x + coverClip_.w));
        y1 = std::min(y1, static_cast<float>(coverClip_.y + coverClip_.h));
    }
    if (x1 > x0 && y1 > y0)
        coveredPixels_ += static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0);
}

bool SdlBackend::WorldCoversScreen(const DrawList& frame, const Area& area) {
    const WorldCamera& camera = frame.camera;
    const float ppu = CameraFit::PixelsPerUnit(
        Vec2{static_cast<float>(area.w), static_cast<float>(area.h)}, std::max(camera.size, 1e-4f));
    const float width = static_cast<float>(area.w);
    const float height = static_cast<float>(area.h);
    // Opaque sprites as wide as the screen, as bands from top to bottom. A GPU fills the pixels
    // whose centres a quad covers, so bands that meet leave no pixel between them; SDL's
    // software renderer cuts a rectangle to whole pixels, so there an edge inside the screen
    // counts a pixel short.
    const float inset = rendererName_ == "software" ? 1.0f : 0.0f;
    // A full-screen cover over no world (what it hid is left out of the list) hides it too.
    if (frame.sprites.empty() && !frame.ui.empty()) {
        const UiDraw& first = frame.ui.front();
        const PixelRect& r = first.rect;
        if (first.kind == UiDrawKind::Image &&
            (first.picture.value == 0 || pictures_->Get(first.picture).Opaque()) &&
            !first.clipped &&
            Channel(first.color.a) == 255 && r.x <= 0 && r.y <= 0 && r.x + r.w >= width &&
            r.y + r.h >= height)
            return true;
    }
    spans_.clear();
    for (const SpriteDraw& sprite : frame.sprites) {
        if (Channel(sprite.color.a) != 255)
            continue;
        const float w = sprite.size.x * ppu;
        const float h = sprite.size.y * ppu;
        const float x = width * 0.5f + (sprite.center.x - camera.position.x) * ppu - w * 0.5f;
        const float y = height * 0.5f - (sprite.center.y - camera.position.y) * ppu - h * 0.5f;
        if (w <= 0 || h <= 0 || x > 0 || x + w < width)
            continue;
        if (sprite.picture.value != 0 && !pictures_->Get(sprite.picture).Opaque())
            continue;
        spans_.push_back({y <= 0 ? 0.0f : y + inset, y + h >= height ? height : y + h - inset});
    }
    std::sort(spans_.begin(), spans_.end());
    float reached = 0.0f;
    for (const auto& [top, bottom] : spans_) {
        if (top > reached)
            return false;
        reached = std::max(reached, bottom);
    }
    return reached >= height;
}

namespace {

// A copy of `src` into `dst` as at most nine copies that lie on a `screenW` x `screenH` screen
// and show the same pixels there.
struct ScreenPiece {
    SDL_Rect src;
    SDL_FRect dst;
};

int CropToScreen(const SDL_Rect& src, const SDL_FRect& dst, int screenW, int screenH,
                 ScreenPiece pieces[9]) {
    // SDL's software renderer scales a copy that crosses the screen's edge into a temporary
    // surface of its whole size first: for a strip of scenery reaching far beyond the screen
    // that is most of a frame's work and megabytes of memory, every frame. Cut the copy to the
    // source pixels that show, and the source pixel the edge cuts through into a copy of its
    // own that ends at the edge: one source pixel is one colour however wide it is drawn.
    // Worked in whole screen pixels, as SDL truncates a copy's rectangle to them. The pixels are
    // the whole sprite's where its scale is a whole number; at a fractional scale the part that
    // shows is scaled on its own, and a column or row may round differently.
    struct Span {
        int from, count, at, size;
    };
    const auto cut = [](int from, int count, float atF, float sizeF, int screen, Span out[3]) {
        const int at = static_cast<int>(atF);  // SDL's own truncation
        const int size = static_cast<int>(sizeF);
        if (at >= 0 && at + size <= screen) {
            out[0] = Span{from, count, at, size};
            return 1;
        }
        const int shown0 = std::max(at, 0);
        const int shown1 = std::min(at + size, screen);
        if (count <= 0 || size <= 0 || shown1 <= shown0)
            return 0;
        // SDL's scaling samples the source at each screen pixel's centre: source pixel k covers
        // the screen pixels from edge(k) to edge(k + 1).
        const auto edge = [&](int k) {
            const long long twice = 2LL * k * size - count;
            const long long over = 2LL * count;
            return at + (twice <= 0 ? 0 : static_cast<int>((twice + over - 1) / over));
        };
        const auto pixelAt = [&](int x) {
            return static_cast<int>((2LL * (x - at) + 1) * count / (2LL * size));
        };
        int first = pixelAt(shown0);
        const int last = pixelAt(shown1 - 1);
        int n = 0;
        if (edge(first) < shown0) {  // cut by the near edge
            out[n++] = Span{from + first, 1, shown0, std::min(edge(first + 1), shown1) - shown0};
            ++first;
        }
        int end = last + 1;
        const bool cutFar = first <= last && edge(last + 1) > shown1;
        if (cutFar)
            --end;
        if (end > first)
            out[n++] = Span{from + first, end - first, edge(first), edge(end) - edge(first)};
        if (cutFar)
            out[n++] = Span{from + last, 1, std::max(edge(last), shown0), shown1 - std::max(edge(last), shown0)};
        return n;
    };
    Span xs[3];
    Span ys[3];
    const int nx = cut(src.x, src.w, dst.x, dst.w, screenW, xs);
    const int ny = cut(src.y, src.h, dst.y, dst.h, screenH, ys);
    int n = 0;
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            if (xs[i].size <= 0 || ys[j].size <= 0)
                continue;
            pieces[n++] = ScreenPiece{
                SDL_Rect{xs[i].from, ys[j].from, xs[i].count, ys[j].count},
                SDL_FRect{static_cast<float>(xs[i].at), static_cast<float>(ys[j].at),
                          static_cast<float>(xs[i].size), static_cast<float>(ys[j].size)}};
        }
    }
    return n;
}

// Where SDL's nearest-neighbour stretch puts each source pixel of a copy `count` source pixels
// long into `size` screen pixels: screen pixel i shows source pixel (inc / 2 + i * inc) >> 16.
// Fills `runs` with, for each source pixel, its first screen pixel (and one past the last).
void StretchRuns(int count, int size, std::vector<int>& runs) {
    runs.assign(static_cast<std::size_t>(count) + 1, size);
    const std::uint32_t inc =
        (static_cast<std::uint32_t>(count) << 16) / static_cast<std::uint32_t>(size);
    int texel = 0;
    runs[0] = 0;
    for (int i = 0; i < size; ++i) {
        const int t = static_cast<int>((inc / 2 + static_cast<std::uint32_t>(i) * inc) >> 16);
        while (texel < t && texel < count) {
            ++texel;
            runs[static_cast<std::size_t>(texel)] = i;
        }
    }
}

}  // namespace

bool SdlBackend::CopyByTexels(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst,
                              const Area& area) {
    // SDL's software renderer scales a copy that crosses the screen's edge into a temporary
    // surface of its whole size, then copies what shows: a cleared surface, a stretch and a
    // copy for the battle's and the menu's sky and field, every frame. An opaque copy of few
    // source pixels is drawn instead as each source pixel stretched over the screen pixels SDL
    // would give it there, cut to the screen: the same pixels, each a plain copy of one colour.
    const int x = static_cast<int>(dst.x);
    const int y = static_cast<int>(dst.y);
    const int w = static_cast<int>(dst.w);
    const int h = static_cast<int>(dst.h);
    if (w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0)
        return false;
    if (x >= 0 && y >= 0 && x + w <= area.w && y + h <= area.h)
        return false;  // SDL draws it directly
    StretchRuns(src.w, w, runsX_);
    StretchRuns(src.h, h, runsY_);
    const auto visible = [](const std::vector<int>& runs, int at, int screen, int& first,
                            int& last) {
        first = 0;
        while (first + 1 < static_cast<int>(runs.size()) - 1 &&
               at + runs[static_cast<std::size_t>(first) + 1] <= 0)
            ++first;
        last = static_cast<int>(runs.size()) - 2;
        while (last > first && at + runs[static_cast<std::size_t>(last)] >= screen)
            --last;
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    visible(runsX_, x, area.w, x0, x1);
    visible(runsY_, y, area.h, y0, y1);
    constexpr int kMostPieces = 256;
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMostPieces)
        return false;
    for (int ty = y0; ty <= y1; ++ty) {
        const int top = std::max(0, y + runsY_[static_cast<std::size_t>(ty)]);
        const int bottom = std::min(area.h, y + runsY_[static_cast<std::size_t>(ty) + 1]);
        if (bottom <= top)
            continue;
        for (int tx = x0; tx <= x1; ++tx) {
            const int left = std::max(0, x + runsX_[static_cast<std::size_t>(tx)]);
            const int right = std::min(area.w, x + runsX_[static_cast<std::size_t>(tx) + 1]);
            if (right <= left)
                continue;
            const SDL_Rect texel{src.x + tx, src.y + ty, 1, 1};
            const SDL_FRect piece{static_cast<float>(left), static_cast<float>(top),
                                  static_cast<float>(right - left),
                                  static_cast<float>(bottom - top)};
            quads_->Copy(texture, texel, piece, SDL_Color{255, 255, 255, 255}, false, true);
        }
    }
    return true;
}

void SdlBackend::DrawWorld(const DrawList& frame, const Area& area) {
    const WorldCamera& camera = frame.camera;
    const float ppu = CameraFit::PixelsPerUnit(
        Vec2{static_cast<float>(area.w), static_cast<float>(area.h)}, std::max(camera.size, 1e-4f));
    const float cx = static_cast<float>(area.w) * 0.5f;
    const float cy = static_cast<float>(area.h) * 0.5f;
    for (const SpriteDraw& sprite : frame.sprites) {
        if (sprite.color.a <= 0.0f)
            continue;
        const float w = sprite.size.x * ppu;
        const float h = sprite.size.y * ppu;
        const SDL_FRect dst{cx + (sprite.center.x - camera.position.x) * ppu - w * 0.5f,
                            cy - (sprite.center.y - camera.position.y) * ppu - h * 0.5f, w, h};
        if (dst.x > static_cast<float>(area.w) || dst.y > static_cast<float>(area.h) ||
            dst.x + w < 0 || dst.y + h < 0) {
            continue;
        }
        const Color& c = sprite.color;
        if (sprite.picture.value == 0) {
            quads_->Flush();
            SDL_SetRenderDrawBlendMode(renderer_,
                                       Channel(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b),
                                   Channel(c.a));
            SDL_RenderFillRectF(renderer_, &dst);
            Cover(dst);
            continue;
        }
        // The software renderer flips through temporary surfaces: it copies a mirrored picture.
        const bool mirror = sprite.flipX && rendererName_ == "software";
        const Picture& picture =
            mirror ? pictures_->Mirrored(sprite.picture) : pictures_->Get(sprite.picture);
        SDL_Rect src{picture.x, picture.y, picture.w, picture.h};
        const SDL_Color tint{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        if (rendererName_ != "software") {
            quads_->Copy(picture.texture, src, dst, tint, sprite.flipX, picture.Opaque());
            Cover(dst);
            continue;
        }
        if (!options_.cutEdges) {
            quads_->Copy(picture.texture, src, dst, tint, false, picture.Opaque());
            Cover(dst);
            continue;
        }
        ScreenPiece pieces[9];
        const int count = CropToScreen(src, dst, area.w, area.h, pieces);
        for (int i = 0; i < count; ++i)
            Cover(pieces[i].dst);
        // An opaque, untinted copy drawn a source pixel at a time shows exactly SDL's own
        // stretch, at any scale; the cut pieces are the way for every other copy.
        const bool plain = picture.Opaque() && tint.r == 255 && tint.g == 255 && tint.b == 255 &&
                           tint.a == 255;
        if (plain && CopyByTexels(picture.texture, src, dst, area))
            continue;
        for (int i = 0; i < count; ++i)
            quads_->Copy(picture.texture, pieces[i].src, pieces[i].dst, tint, false, picture.Opaque());
    }
}

void SdlBackend::DrawUi(const DrawList& frame) {
    bool clipping = false;
    SDL_Rect clipped{};
    for (const UiDraw& item : frame.ui) {
        if (item.clipped) {
            const SDL_Rect clip{static_cast<int>(std::floor(item.clip.x)),
                                static_cast<int>(std::floor(item.clip.y)),
                                static_cast<int>(std::ceil(item.clip.w)),
                                static_cast<int>(std::ceil(item.clip.h))};
            if (!clipping || !SDL_RectEquals(&clip, &clipped)) {
                quads_->Flush();
                SDL_RenderSetClipRect(renderer_, &clip);
                clipped = clip;
                coverClip_ = {clip.x, clip.y, clip.w, clip.h};
            }
            clipping = true;
        } else if (clipping) {
            quads_->Flush();
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        coverClipped_ = clipping;
        const Color& c = item.color;
        if (c.a <= 0.0f)
            continue;
        const PixelRect& r = item.rect;
        if (item.kind == UiDrawKind::Image) {
            const SDL_FRect dst{r.x, r.y, r.w, r.h};
            if (item.picture.value == 0) {
                quads_->Flush();
                SDL_SetRenderDrawBlendMode(
                    renderer_, Channel(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, Channel(c.r), Channel(c.g), Channel(c.b),
                                       Channel(c.a));
                SDL_RenderFillRectF(renderer_, &dst);
                Cover(dst);
                continue;
            }
            const Picture& picture = pictures_->Get(item.picture);
            const SDL_Color tint{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
            if (picture.slice <= 0 || picture.slice * 2 >= std::min(picture.w, picture.h)) {
                const SDL_Rect src{picture.x, picture.y, picture.w, picture.h};
                quads_->Copy(picture.texture, src, dst, tint, false, picture.Opaque());
                Cover(dst);
                continue;
            }
            // Nine-slice: corners keep their pixel size, edges and centre stretch.
            const int s = picture.slice;
            float k = static_cast<float>(pixelScale_);
            k = std::min(k, std::min(r.w, r.h) / static_cast<float>(2 * s));
            const float b = static_cast<float>(s) * k;
            const int sx[4] = {picture.x, picture.x + s, picture.x + picture.w - s,
                               picture.x + picture.w};
            const int sy[4] = {picture.y, picture.y + s, picture.y + picture.h - s,
                               picture.y + picture.h};
            const float dx[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
            const float dy[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h};
            for (int row = 0; row < 3; ++row) {
                for (int col = 0; col < 3; ++col) {
                    const SDL_Rect src{sx[col], sy[row], sx[col + 1] - sx[col],
                                       sy[row + 1] - sy[row]};
                    const SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col],
                                      dy[row + 1] - dy[row]};
                    if (d.w <= 0 || d.h <= 0)
                        continue;
                    quads_->Copy(picture.texture, src, d, tint, false,
                                 picture.OpaquePiece(row, col));
                    Cover(d);
                }
            }
            continue;
        }
        if (item.text.empty())
            continue;
        const int wrap = item.wrap ? static_cast<int>(std::floor(r.w)) : 0;
        const TextHAlign h_align = HAlign(item.align);
        // One line at the label's normal size always fits: labels are authored to overhang
        // their rectangles a little, and that is no reason to draw them smaller.
        const float fit =
            item.shrink ? text_->FitScale(item.text, item.fontSize, item.referenceScale, item.wrap,
                                          r.w, std::max(r.h, item.fontSize / TextSize::Scale()))
                        : 1.0f;
        const TextTexture& text = text_->Get(item.text, c, item.fontSize * fit,
                                             item.referenceScale * fit, wrap, h_align);
        if (text.texture == nullptr)
            continue;
        const float w = static_cast<float>(text.width) * item.drawScale;
        const float h = static_cast<float>(text.height) * item.drawScale;
        float x = r.x;
        if (h_align == TextHAlign::Center)
            x = r.x + (r.w - w) * 0.5f;
        if (h_align == TextHAlign::Right)
            x = r.x + r.w - w;
        float y = r.y;
        if (VRow(item.align) == 1)
            y = r.y + (r.h - h) * 0.5f;
        if (VRow(item.align) == 2)
            y = r.y + r.h - h;
        const SDL_FRect dst{std::round(x), std::round(y), w, h};
        const SDL_Rect src{text.x, text.y, text.width, text.height};
        // The text's colour is in its pixels; only its alpha is applied here.
        quads_->Copy(text.texture, src, dst, SDL_Color{255, 255, 255, Channel(c.a)}, false);
        Cover(dst);
    }
    if (clipping) {
        quads_->Flush();
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    coverClipped_ = false;
}

// Only notes the path; the next Present takes the picture. A second call before that replaces the
// first, and an empty path asks for nothing.
void SdlBackend::CaptureNextPresent(const std::string& path) {
    capturePath_ = path;
}

void SdlBackend::Capture(const Area& area) {
    const std::string path = std::move(capturePath_);
    // A moved-from string need not be empty, and Present would capture again on any path left
    // here.
    capturePath_.clear();
    // The old result is dropped first, so a failed read cannot leave an earlier picture marked as
    // captured.
    captured_ = false;
    captureError_.clear();
    captureWidth_ = area.w;
    captureHeight_ = area.h;
    // Four bytes per pixel with no padding between rows, which matches the pitch of area.w * 4
    // passed below.
    capturePixels_.resize(static_cast<std::size_t>(area.w) * area.h * 4);
    // The viewport is the game area, so reading "all" of it reads just the game.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capturePixels_.data(),
                             area.w * 4) != 0) {
        captureError_ = std::string("screenshot: ") + SDL_GetError();
        return;
    }
    // Set before saving, because SaveScreenshot refuses to run without it; a failed save takes it
    // back.
    captured_ = true;
    if (!SaveScreenshot(path))
        captured_ = false;
}

// Writes the pixels of the last successful capture, so it can be called again with another path.
// Returns false without setting an error when there is no capture.
bool SdlBackend::SaveScreenshot(const std::string& path) {
    if (!captured_)
        return false;
    // The surface borrows capturePixels_, so freeing it below leaves the pixels in place.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(capturePixels_.data(), captureWidth_, captureHeight_, 32,
                                           captureWidth_ * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        captureError_ = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        captureError_ = "screenshot " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace rr::sdl
