#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <unistd.h>
#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/OcclusionCuller.hpp"
#include "platform/sdl/SdlAtlas.hpp"
#include "platform/sdl/SdlAudioDevice.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/sdl/SdlTextCache.hpp"
#include "support/TempPath.hpp"

namespace rr::sdl {
namespace {

// Runs on SDL's dummy video and audio drivers (set by the test runner).
class SdlBackendTest : public testing::Test {
protected:
    // googletest makes a new fixture object for each test, so the render, upload and entry counts
    // read in a test come from a backend that no other test has drawn with.
    void SetUp() override {
        SdlBackendOptions options;
        options.assetsDir = RR_ASSETS_DIR;
        backend_ = std::make_unique<SdlBackend>(options);
    }

    // Rectangle and size are fixed, so two labels made here differ in text alone. The single font
    // size is also what the FontsOpen() check relies on.
    UiDraw Label(std::string_view text) {
        UiDraw d;
        d.kind = UiDrawKind::Text;
        d.rect = PixelRect{10, 10, 300, 80};
        d.text = text;
        d.fontSize = 24;
        return d;
    }

    // The input is thrown away, so events queued before this call are used up by it. The resize
    // test depends on that: its later BeginFrame then sees just the two clicks it pushes
    // afterwards.
    void Frame(const DrawList& list) {
        FrameInput input;
        backend_->BeginFrame(input);
        backend_->Present(list);
    }

    std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlBackendTest, GameAreaIsPortraitInsideTheWindow) {
    const Vec2 size = backend_->ScreenSize();
    EXPECT_FLOAT_EQ(size.x, 540.0f);
    EXPECT_FLOAT_EQ(size.y, 960.0f);
}

// A resized window is the game's area whatever its shape (no bars): taps land where they are in
// the window, up to its edges.
TEST_F(SdlBackendTest, ResizedWindowsAreFilledByTheGame) {
    // The backend's window is the only one alive; ids grow with every window a process makes.
    SDL_Window* window = nullptr;
    // SDL numbers windows from 1 and returns null for an id that is not in use. The bound ends the
    // search when there is no window, and the assertion below then reports it.
    for (Uint32 id = 1; id < 1000 && window == nullptr; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    struct Case {
        int w, h;
        Vec2 tap;  // in window pixels
    };
    // The third case repeats the size of the second and taps at 539,1199, the last pixel of a
    // 540x1200 window, so the far edge is covered as well as the middle.
    const Case cases[] = {
        {1000, 960, {100, 500}},  // wider than 9:16: what were bars at the sides is the game's
        {540, 1200, {270, 100}},  // taller: likewise above and below
        {540, 1200, {539, 1199}},
        {270, 480, {135, 240}},  // 9:16 itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SDL_SetWindowSize(window, c.w, c.h);
        Frame(DrawList{});  // the renderer follows the new size on the next frame
        const Vec2 size = backend_->ScreenSize();
        EXPECT_FLOAT_EQ(size.x, static_cast<float>(c.w));
        EXPECT_FLOAT_EQ(size.y, static_cast<float>(c.h));

        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = static_cast<int>(c.tap.x);
        press.button.y = static_cast<int>(c.tap.y);
        ASSERT_EQ(SDL_PushEvent(&press), 1);
        // Copying the press keeps the same button, so this release ends the pointer that the press
        // began. Its different position shows that each step carries its own coordinates.
        SDL_Event release = press;  // in the window's corner
        release.type = SDL_MOUSEBUTTONUP;
        release.button.x = release.button.y = 0;
        ASSERT_EQ(SDL_PushEvent(&release), 1);
        FrameInput input;
        backend_->BeginFrame(input);
        // This has to be a fatal check, because the lines below index both steps and a shorter
        // list would be read out of bounds.
        ASSERT_EQ(input.pointer.size(), 2u);
        EXPECT_EQ(input.pointer[0].phase, PointerPhase::Press);
        EXPECT_FLOAT_EQ(input.pointer[0].position.x, c.tap.x);
        EXPECT_FLOAT_EQ(input.pointer[0].position.y, c.tap.y);
        EXPECT_EQ(input.pointer[1].phase, PointerPhase::Release);
        EXPECT_FLOAT_EQ(input.pointer[1].position.x, 0.0f);
        EXPECT_FLOAT_EQ(input.pointer[1].position.y, 0.0f);
    }
}

TEST_F(SdlBackendTest, UnchangedLabelsAreRenderedOnceAndUnusedOnesFreed) {
    DrawList list;
    std::string changing = "あと3ターン";
    list.ui.push_back(Label("<color=#FFCD75>勇者</color>の<b>旅</b>"));
    list.ui.push_back(Label(changing));
    SdlTextCache& text = backend_->Text();
    Frame(list);
    // Renders() is a running total, not the number of labels on show: two labels give 2, and the
    // changed text below raises it to 3.
    EXPECT_EQ(text.Renders(), 2u);
    const std::uint64_t uploads = backend_->Atlas().Uploads();
    for (int i = 0; i < 10; ++i)
        Frame(list);
    EXPECT_EQ(text.Renders(), 2u);                    // nothing changed: nothing rendered
    EXPECT_EQ(backend_->Atlas().Uploads(), uploads);  // nor copied to a texture

    changing = "あと2ターン";
    list.ui[1].text = changing;
    Frame(list);
    EXPECT_EQ(text.Renders(), 3u);
    // Alpha is therefore not part of what makes a label count as new: the text already rendered is
    // drawn again with the other alpha, and the total stays at 3.
    list.ui[1].color.a = 0.5f;  // fading does not re-render
    Frame(list);
    EXPECT_EQ(text.Renders(), 3u);
    // Two labels are on show, but the replaced turn count is still kept at this point, which makes
    // three entries.
    EXPECT_EQ(text.Entries(), 3u);
    // The loop must outlast the time the cache keeps an unused label. If that time ever grows
    // beyond 200 frames, this count has to grow with it.
    for (int i = 0; i < 200; ++i)
        Frame(list);
    EXPECT_EQ(text.Entries(), 2u);   // the old turn count was dropped
    EXPECT_EQ(text.FontsOpen(), 2);  // one size, regular and bold
}

// SDL_Event is a union, so the member filled in must match the type: motion for moves, button for
// presses and releases. The button argument has no effect on a move.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// SDL gives finger positions as fractions from 0 to 1. The touch device is fixed at 1, so fingers
// made here differ by their id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The window is 540x960 with no bars, so window pixels are game pixels; fingers are fractions
// of the window.
TEST_F(SdlBackendTest, MouseAndFingersBecomePointerSteps) {
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    push(Mouse(SDL_MOUSEMOTION, 50, 50));  // hovering is no step
    push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // the mouse's echo of a touch
    push(synthetic);
    push(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    push(Mouse(SDL_MOUSEMOTION, 100, 150));
    push(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    push(Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f));  // never went down
    push(Mouse(SDL_MOUSEBUTTONUP, 100, 120));
    push(Finger(SDL_FINGERUP, 7, 0.25f, 0.5f));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    key.key.repeat = 1;
    push(key);

    FrameInput input;
    backend_->BeginFrame(input);
    struct Step {
        PointerPhase phase;
        Vec2 at;
    };
    const Step expected[] = {
        {PointerPhase::Press, {100, 200}},   {PointerPhase::Press, {270, 240}},
        {PointerPhase::Move, {100, 150}},    {PointerPhase::Move, {270, 480}},
        {PointerPhase::Release, {100, 120}}, {PointerPhase::Release, {135, 480}},
    };
    ASSERT_EQ(input.pointer.size(), std::size(expected));
    for (std::size_t i = 0; i < input.pointer.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(input.pointer[i].phase, expected[i].phase);
        EXPECT_FLOAT_EQ(input.pointer[i].position.x, expected[i].at.x);
        EXPECT_FLOAT_EQ(input.pointer[i].position.y, expected[i].at.y);
    }
    // The mouse and the finger are told apart all along.
    const std::int64_t mouse = input.pointer[0].pointer;
    const std::int64_t finger = input.pointer[1].pointer;
    EXPECT_NE(mouse, finger);
    EXPECT_EQ(input.pointer[2].pointer, mouse);
    EXPECT_EQ(input.pointer[3].pointer, finger);
    EXPECT_EQ(input.pointer[4].pointer, mouse);
    EXPECT_EQ(input.pointer[5].pointer, finger);
    ASSERT_EQ(input.pressed.size(), 1u);  // a key repeat is not a new press
    EXPECT_EQ(input.pressed[0], Key::Escape);
    EXPECT_LE(input.dtTicks, FrameClock::ToTicks(0.1));
}

TEST_F(SdlBackendTest, WheelTurnsAtTheMouseAndFocusLossEndsHeldPointers) {
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    // The wheel events below are given no position, so the 300,400 expected of them has to come
    // from this earlier move.
    push(Mouse(SDL_MOUSEMOTION, 300, 400));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    push(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling reports it inverted
    push(wheel);
    push(Mouse(SDL_MOUSEBUTTONDOWN, 300, 400));
    // A second press while the first is still held means the first has to be closed: it yields a
    // Cancel for the old pointer and then a Press for a new one.
    push(Mouse(SDL_MOUSEBUTTONDOWN, 310, 400));  // its release was lost outside the window
    push(Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    push(Mouse(SDL_MOUSEBUTTONUP, 300, 400));  // nothing is held any more
    FrameInput input;
    backend_->BeginFrame(input);

    ASSERT_EQ(input.wheel.size(), 2u);
    EXPECT_FLOAT_EQ(input.wheel[0].steps, 2.0f);
    EXPECT_FLOAT_EQ(input.wheel[0].position.x, 300.0f);
    EXPECT_FLOAT_EQ(input.wheel[0].position.y, 400.0f);
    EXPECT_FLOAT_EQ(input.wheel[1].steps, -2.0f);
    std::vector<PointerPhase> phases;
    for (const PointerEvent& e : input.pointer)
        phases.push_back(e.phase);
    // In order: the first press, its Cancel when the second press arrives, the second press, the
    // finger's press, then one Cancel each for mouse and finger when focus goes. The late button
    // release adds nothing, since its pointer has already ended.
    EXPECT_EQ(phases, (std::vector<PointerPhase>{PointerPhase::Press, PointerPhase::Cancel,
                                                 PointerPhase::Press, PointerPhase::Press,
                                                 PointerPhase::Cancel, PointerPhase::Cancel}));
    ASSERT_EQ(input.pointer.size(), 6u);
    EXPECT_EQ(input.pointer[1].pointer, input.pointer[0].pointer);
    EXPECT_FLOAT_EQ(input.pointer[1].position.x, 300.0f);  // where the lost one was
    // A new press gets a new pointer id even on the same mouse, so the cancelled gesture cannot be
    // confused with the one that follows it.
    EXPECT_NE(input.pointer[2].pointer, input.pointer[0].pointer);
    EXPECT_FLOAT_EQ(input.pointer[5].position.y, 480.0f);  // the finger, at the window's middle
}

TEST_F(SdlBackendTest, FocusLossStopsGameTimeUntilFocusReturns) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    FrameInput input;
    SDL_Delay(5);
    backend_->BeginFrame(input);
    EXPECT_TRUE(backend_->Paused());
    EXPECT_EQ(input.dtTicks, 0);
    SDL_Delay(30);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    backend_->BeginFrame(input);
    EXPECT_FALSE(backend_->Paused());
    EXPECT_GE(input.dtTicks, 0);
    EXPECT_LT(input.dtTicks, FrameClock::ToTicks(0.1));
}

TEST_F(SdlBackendTest, MissingPicturesAndClipsNameWhatWasAsked) {
    DrawList list;
    list.sprites.push_back(
        SpriteDraw{PictureNames::Intern("Sprites/NoSuchThing#0"), {}, {1, 1}, {}});
    // FAIL() returns from the test instead of throwing, so the later cases run only if this one
    // threw as expected.
    try {
        Frame(list);
        FAIL() << "drew a missing picture";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Sprites/NoSuchThing"), std::string::npos);
    }
    // Hero itself exists, as Scenery draws its frames 0, 6 and 11, so this fails on the frame
    // number. The message must therefore hold the full name with #99. The same backend is used
    // again after the first throw and has to remain usable.
    list.sprites[0].picture = PictureNames::Intern("Sprites/Hero#99");
    try {
        Frame(list);
        FAIL() << "drew a missing frame";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Sprites/Hero#99"), std::string::npos) << e.what();
    }
    AudioDevice& audio = backend_->Audio();
    const int voice = audio.CreateVoice();
    try {
        audio.Play(voice, "Audio/Bgm/Nothing", true);
        FAIL() << "played a missing clip";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Audio/Bgm/Nothing"), std::string::npos);
    }
}

TEST_F(SdlBackendTest, VoicesPlayWithTheirOwnVolume) {
    // static_cast does not check the type, so this holds only while the backend's audio device
    // really is an SdlAudioDevice.
    auto& audio = static_cast<SdlAudioDevice&>(backend_->Audio());
    if (!audio.IsOpen())
        GTEST_SKIP() << "no audio device";
    const int a = audio.CreateVoice();
    const int b = audio.CreateVoice();
    EXPECT_NE(a, b);
    audio.Play(a, "Audio/Bgm/Main", true);
    audio.Play(b, "Audio/Bgm/Battle", true);
    audio.SetVolume(a, 0.25f);
    audio.SetVolume(b, 1.0f);
    EXPECT_TRUE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    // Voice ids double as SDL_mixer channel numbers, and a volume of -1 reads the channel without
    // changing it. The mixer's full volume is 128, so 0.25 becomes 32 and 1.0 becomes 128.
    EXPECT_EQ(Mix_Volume(a, -1), 32);
    EXPECT_EQ(Mix_Volume(b, -1), 128);
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    // The voice is still playing when it is destroyed, so this must silence it, and asking about
    // the dead id must answer false.
    audio.DestroyVoice(b);
    EXPECT_FALSE(audio.IsPlaying(b));
}

// A picture file of the running test's own, so tests running side by side (or a second build's
// tests) never read each other's captures.
std::string TempPicture(const char* tag) {
    return test::UniqueTempPath(tag, ".png");
}

TEST_F(SdlBackendTest, CaptureSavesTheFrameAsPng) {
    DrawList list;
    list.camera.background = Color{1.0f, 0.0f, 0.0f, 1.0f};
    const std::string path = TempPicture("capture");
    // The request has to come before the Present it is meant for. Trouble with saving is read from
    // LastCaptureError(), where empty text means that there was none.
    backend_->CaptureNextPresent(path);
    Frame(list);
    EXPECT_TRUE(backend_->LastCaptureError().empty()) << backend_->LastCaptureError();
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    // A PNG file starts with byte 0x89 followed by the letters PNG; the three letters are enough
    // to tell the format.
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
    std::remove(path.c_str());
}

// The picture a fresh window shows after drawing `frames` (the last one captured).
std::vector<std::uint32_t> Shown(const std::vector<DrawList>& frames, SdlBackendOptions options,
                                 void (*check)(SdlBackend&) = nullptr) {
    // The options are a copy, so callers may leave the assets folder out and their own object
    // stays unchanged.
    options.assetsDir = RR_ASSETS_DIR;
    SdlBackend backend(options);
    const std::string path = TempPicture("atlas");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Only the last frame is captured, yet all of them are drawn by one backend, so its caches
        // and atlas carry the history of the earlier frames into the picture.
        if (i + 1 == frames.size())
            backend.CaptureNextPresent(path);
        FrameInput input;
        backend.BeginFrame(input);
        backend.Present(frames[i]);
    }
    EXPECT_TRUE(backend.LastCaptureError().empty()) << backend.LastCaptureError();
    // The check runs after the last frame while the backend is still alive, so the counts it reads
    // cover the whole run.
    if (check != nullptr)
        check(backend);
    std::vector<std::uint32_t> pixels;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    // ASSERT macros need a function returning void, so the failure is recorded by hand. The empty
    // result then also fails the callers' comparisons.
    if (loaded == nullptr) {
        ADD_FAILURE() << IMG_GetError();
        return pixels;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    for (int y = 0; y < argb->h; ++y) {
        // A surface row can be padded, so rows are found by the pitch in bytes while only w pixels
        // are taken from each.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        pixels.insert(pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    std::remove(path.c_str());
    return pixels;
}

// Counts distinct colours, which guards against two blank pictures passing as equal.
std::size_t Colours(const std::vector<std::uint32_t>& pixels) {
    return std::set<std::uint32_t>(pixels.begin(), pixels.end()).size();
}

std::size_t Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    // Pictures of different sizes start from the larger size, so they can never count as equal: an
    // empty one against 540x960 gives 518400.
    std::size_t n = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

// Scaled, flipped, tinted and half-hidden sprites, nine-sliced panels and labels: what a frame of
// the game holds, on the software renderer, whose output does not vary from run to run.
DrawList Scenery() {
    DrawList list;
    list.camera.background = Color{0.2f, 0.25f, 0.4f, 1.0f};
    auto sprite = [&](const char* picture, Vec2 at, float size, Color color, bool flip) {
        list.sprites.push_back(
            SpriteDraw{PictureNames::Intern(picture), at, {size, size}, color, flip});
    };
    sprite("Sprites/Roads/Grassland", {0.0f, -2.0f}, 3.3f, {}, false);
    sprite("Sprites/Hero#0", {-1.0f, 0.0f}, 1.37f, {}, false);
    sprite("Sprites/Hero#6", {1.1f, 0.4f}, 0.71f, {1.0f, 0.6f, 0.8f, 0.7f}, true);
    sprite("Sprites/Hero#11", {-2.6f, 3.0f}, 1.9f, {0.5f, 1.0f, 1.0f, 1.0f}, false);  // cut off
    sprite("Sprites/Goddess", {1.5f, 2.5f}, 2.2f, {1.0f, 1.0f, 1.0f, 0.5f}, false);
    UiDraw panel;
    panel.rect = PixelRect{20, 600, 500, 200};
    panel.picture = PictureNames::Intern("Sprites/UI/Panel");
    list.ui.push_back(panel);
    // The copy carries over whatever is not set again, here the panel's kind. The second label
    // below reuses the first in the same way and stays Text.
    UiDraw button = panel;
    button.rect = PixelRect{130, 830, 283, 77};
    button.picture = PictureNames::Intern("Sprites/UI/Button");
    button.color = Color{1.0f, 0.8f, 0.8f, 0.9f};
    list.ui.push_back(button);
    UiDraw label;
    label.kind = UiDrawKind::Text;
    label.rect = PixelRect{40, 620, 460, 80};
    label.text = "<color=#FFCD75>ドラゴン</color>襲来まで、あと<size=40><b>3</b></size>ターン！";
    label.fontSize = 26;
    label.align = TextAlign::UpperLeft;
    list.ui.push_back(label);
    label.rect = PixelRect{130, 830, 283, 77};
    label.text = "たたかう";
    label.fontSize = 40;
    label.align = TextAlign::MiddleCenter;
    label.color.a = 0.6f;
    list.ui.push_back(label);
    return list;
}

// The reference setup: with no atlas pages each picture and label gets a texture of its own, and
// with batching off each quad is drawn separately.
SdlBackendOptions Unshared() {
    SdlBackendOptions options;
    options.atlasPages = 0;
    options.batchQuads = false;
    return options;
}

// A single page leaves nowhere to grow, so once it is full, room can only come from entries no
// longer in use.
SdlBackendOptions SmallAtlas(int pageSize) {
    SdlBackendOptions options;
    options.atlasPages = 1;
    options.atlasPageSize = pageSize;
    return options;
}

// Under a real display (SDL_VIDEODRIVER unset, in Xvfb) these compare the GL renderer too.
TEST(SdlBackendAtlasTest, DrawsTheSamePixelsAsTexturesOfTheirOwn) {
    const std::vector<DrawList> frames{Scenery()};
    // A lambda without captures converts to the plain function pointer that Shown takes; one with
    // captures would not compile.
    const std::vector<std::uint32_t> own = Shown(frames, Unshared(), [](SdlBackend& b) {
        EXPECT_EQ(b.Atlas().Pages(), 0);
        EXPECT_GT(b.Atlas().OwnTextures(), 8);
    });
    const std::vector<std::uint32_t> shared = Shown(frames, {}, [](SdlBackend& b) {
        EXPECT_EQ(b.Atlas().Pages(), 1);  // every picture and label in one texture
        EXPECT_EQ(b.Atlas().OwnTextures(), 0);
    });
    // Checks the reference first, since two empty pictures would also show no difference.
    ASSERT_EQ(own.size(), 540u * 960u);
    EXPECT_GT(Colours(own), 64u);  // really drew something
    EXPECT_EQ(Differing(own, shared), 0u);
}

// A sprite drawn flipped is its picture mirrored: in the middle of the screen at a whole scale,
// the flipped frame is the unflipped one read right to left (the software renderer copies a
// mirrored picture, the GL one swaps its texture coordinates).
TEST(SdlBackendAtlasTest, AFlippedSpriteIsItsPictureMirrored) {
    DrawList straight;
    straight.camera.background = Color{0.1f, 0.2f, 0.3f, 1.0f};
    // 96 pixels a unit: each picture covers a whole number of window pixels per its pixel.
    straight.sprites.push_back(SpriteDraw{PictureNames::Intern("Sprites/Hero#3"), {0.0f, 0.0f},
                                          {2.5f, 2.5f}, {1.0f, 0.9f, 0.8f, 1.0f}, false});
    straight.sprites.push_back(SpriteDraw{PictureNames::Intern("Sprites/Backdrop/Hills"),
                                          {0.0f, -3.0f}, {4.0f, 1.0f}, {}, false});
    DrawList flipped = straight;
    for (SpriteDraw& s : flipped.sprites)
        s.flipX = true;
    const std::vector<std::uint32_t> a = Shown({straight}, {});
    const std::vector<std::uint32_t> b = Shown({flipped}, {});
    ASSERT_EQ(a.size(), 540u * 960u);
    ASSERT_EQ(b.size(), a.size());
    std::vector<std::uint32_t> mirrored(a.size());
    for (std::size_t y = 0; y < 960; ++y) {
        for (std::size_t x = 0; x < 540; ++x)
            mirrored[y * 540 + x] = a[y * 540 + (539 - x)];
    }
    EXPECT_GT(Differing(a, mirrored), 1000u);  // the pictures are not symmetric
    EXPECT_EQ(Differing(b, mirrored), 0u);
}

// A strip of scenery reaching past the screen's edges shows each of its pixels where and as
// large as it would inside the screen (the software renderer's copy is cut to what shows).
TEST(SdlBackendAtlasTest, ASpriteReachingPastTheScreenShowsTheSamePixelsWhereItShows) {
    // 96 pixels a unit: the 128x12 strip is 384x96 window pixels, 3x8 a pixel.
    const auto strip = [](float left, float top) {
        DrawList list;
        list.camera.background = Color{0.1f, 0.2f, 0.3f, 1.0f};
        list.sprites.push_back(SpriteDraw{PictureNames::Intern("Sprites/Backdrop/Hills"),
                                          {(left + 192.0f - 270.0f) / 96.0f,
                                           (480.0f - top - 48.0f) / 96.0f},
                                          {4.0f, 1.0f}, {}, false});
        return list;
    };
    const std::vector<std::uint32_t> inside = Shown({strip(0.0f, 0.0f)}, {});
    const std::vector<std::uint32_t> past = Shown({strip(-100.0f, -43.0f)}, {});
    ASSERT_EQ(inside.size(), 540u * 960u);
    ASSERT_EQ(past.size(), inside.size());
    std::size_t differing = 0;
    for (std::size_t y = 0; y < 53; ++y) {
        for (std::size_t x = 0; x < 284; ++x)
            differing += past[y * 540 + x] != inside[(y + 43) * 540 + x + 100] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(Colours(past), 3u);
}

namespace edges {

// The largest single allocation SDL makes while `watching` is set.
SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;
SDL_free_func g_free = nullptr;
bool g_watching = false;
std::size_t g_largest = 0;

void Note(std::size_t size) {
    if (g_watching)
        g_largest = std::max(g_largest, size);
}
void* Malloc(std::size_t size) {
    Note(size);
    return g_malloc(size);
}
void* Calloc(std::size_t count, std::size_t size) {
    Note(count * size);
    return g_calloc(count, size);
}
void* Realloc(void* p, std::size_t size) {
    Note(size);
    return g_realloc(p, size);
}
void Free(void* p) {
    g_free(p);
}

// The pixels of the 540x960 region at (x0, y0) of a window drawing `list`, and the largest
// allocation SDL makes drawing it again.
std::vector<std::uint32_t> Region(const DrawList& list, int windowW, int windowH, int x0, int y0,
                                  std::size_t& largest) {
    SdlBackendOptions options;
    options.assetsDir = RR_ASSETS_DIR;
    options.width = windowW;
    options.height = windowH;
    std::vector<std::uint32_t> pixels;
    SdlBackend backend(options);
    EXPECT_EQ(backend.RendererName(), "software");
    FrameInput input;
    const std::string path = TempPicture("edges");
    backend.CaptureNextPresent(path);
    backend.BeginFrame(input);
    backend.Present(list);  // pictures and pages made, and the capture's buffer
    backend.BeginFrame(input);
    SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, Free);
    g_largest = 0;
    g_watching = true;
    backend.Present(list);
    g_watching = false;
    SDL_SetMemoryFunctions(g_malloc, g_calloc, g_realloc, g_free);
    largest = g_largest;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    std::remove(path.c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << IMG_GetError();
        return pixels;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    for (int y = y0; y < y0 + 960; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        pixels.insert(pixels.end(), row + x0, row + x0 + 540);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

}  // namespace edges

// On the software renderer a sprite cut by the screen's edges shows there the pixels a screen
// three times as large shows in its middle, edge pixels cut through included, and its frame
// makes no temporary copy of the sprite (SDL's own way with a scaled copy crossing the edge).
// The scales are whole numbers: at a fractional one the part that shows is scaled on its own,
// so a column may round differently than in the whole sprite.
TEST(SdlBackendAtlasTest, ASpriteCutByTheScreensEdgesShowsWhatALargerScreenShows) {
    struct Case {
        const char* what;
        float left, top;      // the sprite's top left in window pixels
        float width, height;  // in world units, 96 window pixels each
    };
    const Case cases[] = {
        {"the left and top edges cut a pixel", -100.0f, -43.0f, 4.0f, 1.0f},
        {"the right and bottom edges cut a pixel", 300.5f, 900.25f, 4.0f, 1.0f},
        {"every edge, a pixel wider than the screen", -1000.0f, -500.0f, 24.0f, 14.0f},
        {"wholly inside", 10.5f, 20.0f, 4.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto strip = [&](float cameraSize) {
            DrawList list;
            list.camera.size = cameraSize;
            list.camera.background = Color{0.1f, 0.2f, 0.3f, 1.0f};
            const float w = c.width * 96.0f;
            const float h = c.height * 96.0f;
            list.sprites.push_back(SpriteDraw{PictureNames::Intern("Sprites/Backdrop/Hills"),
                                              {(c.left + w * 0.5f - 270.0f) / 96.0f,
                                               (480.0f - c.top - h * 0.5f) / 96.0f},
                                              {c.width, c.height}, {}, false});
            return list;
        };
        std::size_t cutLargest = 0;
        std::size_t wholeLargest = 0;
        const std::vector<std::uint32_t> cut = edges::Region(strip(5.0f), 540, 960, 0, 0, cutLargest);
        const std::vector<std::uint32_t> whole =
            edges::Region(strip(15.0f), 1620, 2880, 540, 960, wholeLargest);
        ASSERT_EQ(cut.size(), 540u * 960u);
        EXPECT_EQ(Differing(cut, whole), 0u);
        EXPECT_GT(Colours(cut), 3u);
        // A temporary copy of even the smallest of these cut sprites is over 50 kB.
        EXPECT_LT(cutLargest, 16u * 1024u);
    }
}

// An opaque sky reaching past every edge of the screen, at scales of no whole number of screen
// pixels a picture pixel, is drawn a picture pixel at a time: the picture is the one SDL's own
// path (a temporary surface of the copy's whole size) gives, pixel for pixel.
TEST(SdlBackendAtlasTest, AnOpaqueCopyPastTheScreenDrawnByItsPixelsLooksAsSdlDrawsIt) {
    DrawList list;
    list.camera.background = Color{0.1f, 0.2f, 0.3f, 1.0f};
    // 96 pixels a unit: the 4x40 sky is 643x1171 window pixels here, 160.75 x 29.3 a pixel.
    list.sprites.push_back(SpriteDraw{PictureNames::Intern("Sprites/Backdrop/Sky"),
                                      {0.13f, -0.21f}, {6.7f, 12.2f}, {}, false});
    // Past the left and top edges only, and over the first.
    list.sprites.push_back(SpriteDraw{PictureNames::Intern("Sprites/Backdrop/DuskSky"),
                                      {-2.61f, 4.37f}, {1.37f, 2.93f}, {}, false});
    SdlBackendOptions bySdlOptions;
    bySdlOptions.cutEdges = false;
    const std::vector<std::uint32_t> bySdl = Shown({list}, bySdlOptions);
    const std::vector<std::uint32_t> byTexels = Shown({list}, {});
    ASSERT_EQ(bySdl.size(), 540u * 960u);
    EXPECT_GT(Colours(byTexels), 8u);
    EXPECT_EQ(Differing(byTexels, bySdl), 0u);
}

// A number that grows as it pops up asks for a new text size every frame: the faces open stay
// few (one is set to the new size instead), and text drawn with a reused face looks as it does
// with a face opened for it.
TEST(SdlBackendAtlasTest, ManyTextSizesKeepFewFacesOpenAndDrawTheSame) {
    std::vector<DrawList> frames;
    for (int size = 10; size < 40; ++size) {
        DrawList list;
        UiDraw pop;
        pop.kind = UiDrawKind::Text;
        pop.rect = PixelRect{20, 100, 500, 200};
        pop.text = "<b>123</b>";
        pop.fontSize = static_cast<float>(size);
        list.ui.push_back(pop);
        frames.push_back(list);
    }
    DrawList last;
    UiDraw line;
    line.kind = UiDrawKind::Text;
    line.rect = PixelRect{20, 400, 500, 300};
    line.text = "999の<size=40>ダメージ</size>！";
    line.fontSize = 14;
    line.align = TextAlign::UpperLeft;
    last.ui.push_back(line);
    frames.push_back(last);
    const std::vector<std::uint32_t> churned = Shown(frames, {}, [](SdlBackend& b) {
        EXPECT_LE(b.Text().FontsOpen(), static_cast<int>(SdlTextCache::kMaxFonts));
    });
    const std::vector<std::uint32_t> fresh = Shown({last}, {});
    ASSERT_EQ(fresh.size(), 540u * 960u);
    EXPECT_GT(Colours(fresh), 8u);
    EXPECT_EQ(Differing(churned, fresh), 0u);
}

// The box of the pixels of a 540-wide capture that differ from its top left one.
struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
    float MidX() const { return 0.5f * static_cast<float>(x0 + x1); }
    float MidY() const { return 0.5f * static_cast<float>(y0 + y1); }
};

Box Lit(const std::vector<std::uint32_t>& pixels) {
    Box box;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (pixels[i] == pixels[0])
            continue;
        const int x = static_cast<int>(i % 540);
        const int y = static_cast<int>(i / 540);
        box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
    return box;
}

// A number that pops is one picture drawn at a changing scale: it shows that much smaller about
// the point its alignment holds (here the rectangle's centre), and no new picture is made.
TEST(SdlBackendTextScaleTest, ALabelDrawnScaledShrinksAboutItsAlignmentFromOnePicture) {
    const auto frame = [](float scale) {
        DrawList list;
        list.camera.background = Color{0.0f, 0.0f, 0.0f, 1.0f};
        UiDraw d;
        d.kind = UiDrawKind::Text;
        d.rect = PixelRect{120, 400, 300, 160};
        d.text = "888";
        d.fontSize = 90;
        d.drawScale = scale;
        list.ui.push_back(d);
        return list;
    };
    const Box whole = Lit(Shown({frame(1.0f)}, {}));
    const Box half = Lit(Shown({frame(1.0f), frame(0.75f), frame(0.5f)}, {}, [](SdlBackend& b) {
        EXPECT_EQ(b.Text().Renders(), 1u);
        EXPECT_EQ(b.Text().FontsOpen(), 1);
    }));
    ASSERT_GT(whole.Width(), 60);
    EXPECT_NEAR(half.Width(), whole.Width() / 2, 2);
    EXPECT_NEAR(half.Height(), whole.Height() / 2, 2);
    // The glyphs' own margins move their middle by a pixel or two as they shrink.
    EXPECT_NEAR(half.MidX(), whole.MidX(), 2.0f);
    EXPECT_NEAR(half.MidY(), whole.MidY(), 2.0f);
}

// A message typed one character a frame draws each step once: the steps gone by give their room
// back within a few frames, so a long message fills a few pages of the atlas, not all of them,
// and a label that stays on show is not rendered again.
TEST(SdlBackendAtlasTest, ATypedMessageLetsGoOfItsStepsAndFillsFewPages) {
    const std::string message =
        "アビリティを習得したのですね。女神はあなたを見守っています。さあ、旅を続けましょう。"
        "ドラゴンが来るまで、あと少しです。";
    std::vector<std::string> steps;  // the draw lists' texts point into them
    for (std::size_t n = 3; n <= message.size(); n += 3)
        steps.push_back(message.substr(0, n));
    std::vector<DrawList> frames;
    for (const std::string& step : steps) {
        DrawList list;
        UiDraw title;
        title.kind = UiDrawKind::Text;
        title.rect = PixelRect{20, 40, 500, 60};
        title.text = "第一章";
        title.fontSize = 28;
        list.ui.push_back(title);
        UiDraw typed;
        typed.kind = UiDrawKind::Text;
        typed.rect = PixelRect{20, 600, 500, 300};
        typed.text = step;
        typed.fontSize = 24;
        typed.align = TextAlign::UpperLeft;
        list.ui.push_back(typed);
        frames.push_back(list);
    }
    ASSERT_GT(frames.size(), 50u);
    static std::size_t count = 0;
    count = frames.size();
    const std::vector<std::uint32_t> typed = Shown(frames, {}, [](SdlBackend& b) {
        EXPECT_LE(b.Atlas().Pages(), 3);  // of eight; kept for 90 frames they took five
        EXPECT_LE(b.Text().Entries(), 12u);
        EXPECT_EQ(b.Text().Renders(), count + 1);  // each step once, the title once
    });
    EXPECT_GT(Colours(typed), 3u);
}

TEST(SdlBackendAtlasTest, TypedTextInAFullAtlasReusesRoomWithoutSpoilingLabelsOnShow) {
    // A page that holds only a few lines: typing a message one character a frame must reclaim
    // the earlier steps, never the labels still on show.
    const std::string message = "アビリティを習得したのですね。女神はあなたを見守っています。";
    std::vector<std::string> steps;
    // Each character of this message takes three bytes in UTF-8, so steps of three never cut one
    // in half. A message with ASCII in it would break this.
    for (std::size_t n = 3; n <= message.size(); n += 3)
        steps.push_back(message.substr(0, n));
    std::vector<DrawList> frames;
    for (const std::string& step : steps) {
        DrawList list = Scenery();
        UiDraw typed;
        typed.kind = UiDrawKind::Text;
        typed.rect = PixelRect{40, 700, 220, 90};
        typed.text = step;
        typed.fontSize = 22;
        typed.align = TextAlign::UpperLeft;
        list.ui.push_back(typed);
        frames.push_back(list);
    }
    // The message has 30 characters, so keeping every step besides the two Scenery labels would
    // make 32 entries. At most 12 shows that old steps were dropped along the way.
    const std::vector<std::uint32_t> churned = Shown(frames, SmallAtlas(512), [](SdlBackend& b) {
        EXPECT_EQ(b.Atlas().OwnTextures(), 0);  // the reclaim made room every time
        EXPECT_LE(b.Text().Entries(), 12u);
    });
    // The reference draws just the final frame in a new backend, so any leftover or overwritten
    // label in the reused page shows up as a difference.
    const std::vector<std::uint32_t> fresh = Shown({frames.back()}, {});
    EXPECT_EQ(Differing(churned, fresh), 0u);
}

}  // namespace
}  // namespace rr::sdl

namespace rr::sdl {
namespace {

// Leaving out what an opaque cover hides changes no pixel: the same frames drawn whole and
// culled give the same picture. The covers sit at fractional positions, where rounding to whole
// pixels decides what shows at their edges.
TEST(SdlBackendCullingTest, DrawsTheSamePixelsWithWhatIsHiddenLeftOut) {
    UiDraw solid;
    solid.color = Color{0.06f, 0.07f, 0.14f, 1.0f};
    UiDraw line;
    line.kind = UiDrawKind::Text;
    line.text = "スタッフロール";
    line.fontSize = 30;

    DrawList partial = Scenery();  // a panel over part of the world and the widgets
    solid.rect = PixelRect{10.9f, 590.6f, 500.1f, 330.2f};
    partial.ui.push_back(solid);
    UiDraw edge;  // a picture whose right edge is the panel's, which starts at a fraction
    edge.rect = PixelRect{471.0f, 600.0f, 40.0f, 40.0f};
    edge.picture = PictureNames::Intern("Sprites/UI/Button");
    partial.ui.insert(partial.ui.end() - 1, edge);
    line.rect = PixelRect{40.0f, 700.0f, 400.0f, 60.0f};
    partial.ui.push_back(line);

    DrawList full = Scenery();  // the credits: a full-screen cover, a line above it
    solid.rect = PixelRect{0.0f, 0.0f, 540.0f, 960.0f};
    full.ui.push_back(solid);
    full.ui.push_back(line);

    for (const DrawList* frame : {&partial, &full}) {
        DrawList culled = *frame;
        OcclusionCuller culler;
        culler.Cull(culled, {540.0f, 960.0f});
        EXPECT_LT(culled.sprites.size() + culled.ui.size(),
                  frame->sprites.size() + frame->ui.size());
        if (frame == &full) {
            EXPECT_TRUE(culled.sprites.empty());
            EXPECT_EQ(culled.ui.size(), 2u);
        }
        const std::vector<std::uint32_t> whole = Shown({*frame}, {});
        const std::vector<std::uint32_t> left = Shown({culled}, {});
        ASSERT_EQ(whole.size(), 540u * 960u);
        EXPECT_GT(Colours(whole), 8u);
        EXPECT_EQ(Differing(whole, left), 0u);
    }
}

// Opaque pictures hide what lies under them too: a backdrop sprite over a figure, a button's
// opaque band over an icon and the world, at fractional positions. The backend tells the culler
// which pictures (and which part of a nine-slice one) are opaque; the pixels stay the same.
TEST(SdlBackendCullingTest, OpaquePicturesHideWhatIsUnderThemWithoutChangingAPixel) {
    DrawList frame = Scenery();
    // After Hero#0 (at (-1, 0), 1.37 units), an opaque sky piece over it.
    frame.sprites.insert(frame.sprites.begin() + 2,
                         SpriteDraw{PictureNames::Intern("Sprites/Backdrop/Sky"),
                                    {-1.013f, 0.021f}, {1.9f, 1.9f}, {}, false});
    UiDraw icon;
    icon.rect = PixelRect{200.0f, 330.0f, 40.0f, 40.0f};
    icon.picture = PictureNames::Intern("Sprites/UI/NewMarker");
    frame.ui.push_back(icon);
    UiDraw corner = icon;  // inside the button's rectangle, over its see-through corner
    corner.rect = PixelRect{62.0f, 302.0f, 40.0f, 40.0f};
    corner.picture = PictureNames::Intern("Sprites/UI/DangerMarker");
    frame.ui.push_back(corner);
    UiDraw button;
    button.rect = PixelRect{60.3f, 300.6f, 420.2f, 120.7f};
    button.picture = PictureNames::Intern("Sprites/UI/Button#0");
    button.color = Color{0.7f, 0.9f, 1.0f, 1.0f};  // tinted, but opaque
    frame.ui.push_back(button);

    SdlBackendOptions options;
    options.assetsDir = RR_ASSETS_DIR;
    DrawList culled = frame;
    {
        SdlBackend pictures(options);
        OcclusionCuller culler;
        culler.Cull(culled, pictures.ScreenSize(), &pictures);
    }
    const auto named = [](const DrawList& f, const char* name) {
        const PictureId id = PictureNames::Intern(name);
        return std::count_if(f.sprites.begin(), f.sprites.end(),
                             [&](const SpriteDraw& d) { return d.picture == id; }) +
               std::count_if(f.ui.begin(), f.ui.end(),
                             [&](const UiDraw& d) { return d.picture == id; });
    };
    EXPECT_EQ(named(culled, "Sprites/Hero#0"), 0) << "the figure under the sky";
    EXPECT_EQ(named(culled, "Sprites/UI/NewMarker"), 0) << "the icon under the button";
    EXPECT_EQ(named(culled, "Sprites/UI/DangerMarker"), 1) << "the icon at its corner";
    EXPECT_EQ(named(culled, "Sprites/Backdrop/Sky"), 1);
    EXPECT_EQ(named(culled, "Sprites/UI/Button#0"), 1);
    const std::vector<std::uint32_t> whole = Shown({frame}, {});
    const std::vector<std::uint32_t> left = Shown({culled}, {});
    ASSERT_EQ(whole.size(), 540u * 960u);
    EXPECT_GT(Colours(whole), 8u);
    EXPECT_EQ(Differing(whole, left), 0u);
}

}  // namespace
}  // namespace rr::sdl

namespace rr::sdl {
namespace {

// A backdrop of opaque bands as wide as the screen hides the clear, which is then left out; where
// the bands may leave a pixel row between them (the software renderer cuts rectangles to whole
// pixels) the clear is kept. Either way no pixel of an earlier frame shows through.
TEST(SdlBackendClearTest, ABackdropThatCoversTheScreenTakesThePlaceOfTheClear) {
    struct Case {
        const char* what;
        float seam;     // where the upper band ends, in pixels from the top
        float overlap;  // how far the lower band reaches above it
        bool cleared;
    };
    const Case cases[] = {
        {"overlapping bands", 400.0f, 3.0f, false},
        {"bands meeting at a fraction of a pixel", 400.4f, 0.0f, true},
        {"a gap between the bands", 400.0f, -10.0f, true},
    };
    for (const Case& c : cases) {
        SdlBackendOptions options;
        options.assetsDir = RR_ASSETS_DIR;
        SdlBackend backend(options);
        ASSERT_EQ(backend.RendererName(), "software");
        FrameInput input;
        DrawList stale;  // a first frame of another colour, which must not show later
        stale.camera.background = Color{1.0f, 0.0f, 0.0f, 1.0f};
        backend.BeginFrame(input);
        backend.Present(stale);

        // The default camera (size 5) maps 96 pixels to a unit, the screen's centre to (0, 0).
        auto band = [](float top, float bottom, Color color) {
            const float h = (bottom - top) / 96.0f;
            return SpriteDraw{PictureId{}, {0.0f, (480.0f - (top + bottom) * 0.5f) / 96.0f},
                              {600.0f / 96.0f, h}, color, false};
        };
        DrawList frame;
        frame.camera.background = Color{0.0f, 0.0f, 1.0f, 1.0f};
        frame.sprites.push_back(band(-20.0f, c.seam, Color{0.0f, 1.0f, 0.0f, 1.0f}));
        frame.sprites.push_back(band(c.seam - c.overlap, 990.0f, Color{1.0f, 1.0f, 0.0f, 1.0f}));
        const std::string path = TempPicture("clear");
        backend.CaptureNextPresent(path);
        backend.BeginFrame(input);
        backend.Present(frame);
        const double screen = 540.0 * 960.0;
        EXPECT_EQ(backend.LastFramePixels() >= screen + 100.0 * 540.0, c.cleared) << c.what;

        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        std::size_t red = 0;
        std::size_t blue = 0;
        for (int y = 0; y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                red += (row[x] & 0xFFFFFFu) == 0xFF0000u ? 1 : 0;
                blue += (row[x] & 0xFFFFFFu) == 0x0000FFu ? 1 : 0;
            }
        }
        SDL_FreeSurface(argb);
        std::remove(path.c_str());
        EXPECT_EQ(red, 0u) << c.what;  // nothing of the earlier frame
        if (c.overlap < 0) {
            EXPECT_GE(blue, 9u * 540u) << c.what;  // the gap shows the clear's colour
        }
    }
}

// The credits: a full-screen opaque cover over a world that the list left out hides the clear.
TEST(SdlBackendClearTest, AFullScreenCoverOverNoWorldTakesThePlaceOfTheClear) {
    SdlBackendOptions options;
    options.assetsDir = RR_ASSETS_DIR;
    SdlBackend backend(options);
    FrameInput input;
    DrawList stale;
    stale.camera.background = Color{1.0f, 0.0f, 0.0f, 1.0f};
    backend.BeginFrame(input);
    backend.Present(stale);
    DrawList credits;
    credits.camera.background = Color{1.0f, 0.0f, 0.0f, 1.0f};
    UiDraw cover;
    cover.rect = PixelRect{0.0f, 0.0f, 540.0f, 960.0f};
    cover.color = Color{0.0f, 0.0f, 0.0f, 1.0f};
    credits.ui.push_back(cover);
    const std::string path = TempPicture("credits");
    backend.CaptureNextPresent(path);
    backend.BeginFrame(input);
    backend.Present(credits);
    EXPECT_DOUBLE_EQ(backend.LastFramePixels(), 540.0 * 960.0);  // the cover alone
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::size_t black = 0;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            black += (row[x] & 0xFFFFFFu) == 0 ? 1 : 0;
    }
    SDL_FreeSurface(argb);
    std::remove(path.c_str());
    EXPECT_EQ(black, 540u * 960u);

    // With a sprite still listed the clear stays: the cover is not known to hide it.
    credits.sprites.push_back(SpriteDraw{PictureId{}, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, false});
    backend.BeginFrame(input);
    backend.Present(credits);
    EXPECT_GT(backend.LastFramePixels(), 2.0 * 540.0 * 960.0);
}

}  // namespace
}  // namespace rr::sdl
