#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>
#include <string>

#include "platform/sdl/SdlAudioDevice.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/sdl/SdlTextCache.hpp"

namespace rr::sdl {
namespace {

// Runs on SDL's dummy video and audio drivers (set by the test runner).
class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override {
        SdlBackendOptions options;
        options.assetsDir = RR_ASSETS_DIR;
        backend_ = std::make_unique<SdlBackend>(options);
    }

    UiDraw Label(std::string_view text) {
        UiDraw d;
        d.kind = UiDrawKind::Text;
        d.rect = PixelRect{10, 10, 300, 80};
        d.text = text;
        d.fontSize = 24;
        return d;
    }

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

// A resized window keeps the 9:16 game area, centred between bars, and taps on a bar are dropped.
TEST_F(SdlBackendTest, ResizedWindowsLetterboxTheGameArea) {
    // The backend's window is the only one alive; ids grow with every window a process makes.
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && window == nullptr; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    struct Case {
        int w, h;
        float gameW, gameH;
        Vec2 tap;      // in window pixels
        bool reaches;  // whether the tap lands inside the game area
        Vec2 gameTap;  // where it lands, in game-area pixels
    };
    const Case cases[] = {
        {1000, 960, 540, 960, {100, 500}, false, {}},             // bars left and right
        {1000, 960, 540, 960, {230 + 10, 500}, true, {10, 500}},  // just inside the left edge
        {540, 1200, 540, 960, {270, 100}, false, {}},             // bars top and bottom
        {540, 1200, 540, 960, {270, 120 + 5}, true, {270, 5}},
        {270, 480, 270, 480, {135, 240}, true, {135, 240}},  // smaller, same shape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SDL_SetWindowSize(window, c.w, c.h);
        Frame(DrawList{});  // the renderer follows the new size on the next frame
        const Vec2 size = backend_->ScreenSize();
        EXPECT_FLOAT_EQ(size.x, c.gameW);
        EXPECT_FLOAT_EQ(size.y, c.gameH);

        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = static_cast<int>(c.tap.x);
        press.button.y = static_cast<int>(c.tap.y);
        ASSERT_EQ(SDL_PushEvent(&press), 1);
        FrameInput input;
        backend_->BeginFrame(input);
        if (c.reaches) {
            ASSERT_EQ(input.taps.size(), 1u);
            EXPECT_FLOAT_EQ(input.taps[0].x, c.gameTap.x);
            EXPECT_FLOAT_EQ(input.taps[0].y, c.gameTap.y);
        } else {
            EXPECT_TRUE(input.taps.empty());
        }
    }
}

TEST_F(SdlBackendTest, UnchangedLabelsAreRenderedOnceAndUnusedOnesFreed) {
    DrawList list;
    std::string changing = "あと3ターン";
    list.ui.push_back(Label("<color=#FFCD75>勇者</color>の<b>旅</b>"));
    list.ui.push_back(Label(changing));
    SdlTextCache& text = backend_->Text();
    Frame(list);
    EXPECT_EQ(text.Renders(), 2u);
    for (int i = 0; i < 10; ++i)
        Frame(list);
    EXPECT_EQ(text.Renders(), 2u);  // nothing changed: nothing rendered

    changing = "あと2ターン";
    list.ui[1].text = changing;
    Frame(list);
    EXPECT_EQ(text.Renders(), 3u);
    list.ui[1].color.a = 0.5f;  // fading does not re-render
    Frame(list);
    EXPECT_EQ(text.Renders(), 3u);
    EXPECT_EQ(text.Entries(), 3u);
    for (int i = 0; i < 200; ++i)
        Frame(list);
    EXPECT_EQ(text.Entries(), 2u);   // the old turn count was dropped
    EXPECT_EQ(text.FontsOpen(), 2);  // one size, regular and bold
}

TEST_F(SdlBackendTest, TapsComeOncePerPressAndTouchIsNotCountedTwice) {
    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 100;
    mouse.button.y = 200;
    push(mouse);
    SDL_Event synthetic = mouse;
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    push(synthetic);
    SDL_Event up{};
    up.type = SDL_MOUSEBUTTONUP;
    up.button.button = SDL_BUTTON_LEFT;
    push(up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    push(finger);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    push(key);
    key.key.repeat = 1;
    push(key);

    FrameInput input;
    backend_->BeginFrame(input);
    ASSERT_EQ(input.taps.size(), 2u);
    EXPECT_FLOAT_EQ(input.taps[0].x, 100.0f);
    EXPECT_FLOAT_EQ(input.taps[0].y, 200.0f);
    EXPECT_FLOAT_EQ(input.taps[1].x, 270.0f);
    EXPECT_FLOAT_EQ(input.taps[1].y, 240.0f);
    ASSERT_EQ(input.pressed.size(), 1u);  // a key repeat is not a new press
    EXPECT_EQ(input.pressed[0], Key::Escape);
    EXPECT_LE(input.dt, 0.1f);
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
    EXPECT_EQ(input.dt, 0.0f);
    SDL_Delay(30);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    backend_->BeginFrame(input);
    EXPECT_FALSE(backend_->Paused());
    EXPECT_GE(input.dt, 0.0f);
    EXPECT_LT(input.dt, 0.1f);
}

TEST_F(SdlBackendTest, MissingPicturesAndClipsNameWhatWasAsked) {
    DrawList list;
    list.sprites.push_back(
        SpriteDraw{PictureNames::Intern("Sprites/NoSuchThing#0"), {}, {1, 1}, {}});
    try {
        Frame(list);
        FAIL() << "drew a missing picture";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Sprites/NoSuchThing"), std::string::npos);
    }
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
    EXPECT_EQ(Mix_Volume(a, -1), 32);
    EXPECT_EQ(Mix_Volume(b, -1), 128);
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.DestroyVoice(b);
    EXPECT_FALSE(audio.IsPlaying(b));
}

TEST_F(SdlBackendTest, CaptureSavesTheFrameAsPng) {
    DrawList list;
    list.camera.background = Color{1.0f, 0.0f, 0.0f, 1.0f};
    const std::string path = testing::TempDir() + "rr_capture.png";
    backend_->CaptureNextPresent(path);
    Frame(list);
    EXPECT_TRUE(backend_->LastCaptureError().empty()) << backend_->LastCaptureError();
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[4] = {};
    EXPECT_EQ(std::fread(magic, 1, 4, f), 4u);
    std::fclose(f);
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
    std::remove(path.c_str());
}

}  // namespace
}  // namespace rr::sdl
