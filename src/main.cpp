// Rebirth Road: picks a backend, shows the starting scene and runs the frame loop.
//
// Until the engine's scenes are wired in, the window shows a developer frame built here: the
// hero fighting on the road, the enemy, the goddess, Japanese labels and a button, with music
// and effects ("dev"), or a load of ~300 sprites and 20 labels to measure drawing ("stress").

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.hpp"
#include "platform/DrawList.hpp"
#include "platform/sdl/CommandLine.hpp"
#include "platform/sdl/FrameStats.hpp"
#include "platform/sdl/SdlBackend.hpp"
#include "platform/sdl/SdlPlatform.hpp"

namespace {

using rr::Color;
using rr::DrawList;
using rr::FrameInput;
using rr::PictureId;
using rr::PictureNames;
using rr::PixelRect;
using rr::SpriteDraw;
using rr::TextAlign;
using rr::UiDraw;
using rr::UiDrawKind;
using rr::Vec2;

// A fixed-step backend with no window and no sound, for --headless runs.
class NullAudio final : public rr::AudioDevice {
public:
    int CreateVoice() override { return next_++; }
    void DestroyVoice(int) override {}
    void Preload(std::string_view) override {}
    void Play(int, std::string_view, bool) override {}
    void Stop(int) override {}
    void SetVolume(int, float) override {}

private:
    int next_ = 0;
};

class NullBackend final : public rr::Backend {
public:
    Vec2 ScreenSize() const override { return Vec2{540.0f, 960.0f}; }
    void BeginFrame(FrameInput& input) override {
        input.Clear();
        input.dt = 1.0f / 60.0f;
    }
    void Present(const DrawList&) override {}
    rr::AudioDevice& Audio() override { return audio_; }

private:
    NullAudio audio_;
};

Color Hex(unsigned rgb, float a = 1.0f) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

PictureId Pic(const std::string& reference) {
    return PictureNames::Intern(reference);
}

UiDraw Image(PixelRect rect, PictureId picture, Color color = Color{}) {
    UiDraw d;
    d.kind = UiDrawKind::Image;
    d.rect = rect;
    d.picture = picture;
    d.color = color;
    return d;
}

UiDraw Text(PixelRect rect, std::string_view text, float size, TextAlign align,
            Color color = Color{}, float scale = 1.0f) {
    UiDraw d;
    d.kind = UiDrawKind::Text;
    d.rect = rect;
    d.text = text;
    d.fontSize = size;
    d.referenceScale = scale;
    d.align = align;
    d.color = color;
    return d;
}

// The developer frame: a battle on the grassland road.
class DevFrame {
public:
    explicit DevFrame(rr::AudioDevice& audio) : audio_(audio) {
        music_ = audio_.CreateVoice();
        effects_ = audio_.CreateVoice();
        audio_.Preload("Audio/Se/Attack");
        audio_.Play(music_, "Audio/Bgm/Battle", true);
        audio_.SetVolume(music_, 0.8f);
        for (int i = 0; i < 14; ++i)
            hero_.push_back(Pic("Sprites/Hero#" + std::to_string(i)));
        for (int i = 0; i < 6; ++i) {
            slime_.push_back(Pic("Sprites/Enemies/Slime#" + std::to_string(i)));
            dragon_.push_back(Pic("Sprites/Enemies/Dragon#" + std::to_string(i)));
        }
        goddess_[0] = Pic("Sprites/Goddess#0");
        goddess_[1] = Pic("Sprites/Goddess#1");
        road_ = Pic("Sprites/Roads/Grassland");
        panel_ = Pic("Sprites/UI/Panel");
        button_[0] = Pic("Sprites/UI/Button#0");
        button_[1] = Pic("Sprites/UI/Button#1");
        timerBack_ = Pic("Sprites/UI/TimerBar#0");
        timerFill_ = Pic("Sprites/UI/TimerBar#1");
        sliderBack_ = Pic("Sprites/UI/Slider#0");
        sliderFill_ = Pic("Sprites/UI/Slider#1");
    }

    void Step(const FrameInput& input, Vec2 screen) {
        time_ += input.dt;
        attackTimer_ -= input.dt;
        if (!input.taps.empty() || (autoAttack_ && attackTimer_ < -0.6f)) {
            attackTimer_ = 0.3f;
            ++hits_;
            audio_.Play(effects_, "Audio/Se/Attack", false);
        }
        const int turns = 3 - static_cast<int>(time_ / 4.0f) % 4;
        if (turns != turns_) {
            turns_ = turns;
            turnText_ = "<color=#FFCD75>ドラゴン</color>襲来まで、あと<size=60><b>" +
                        std::to_string(turns_) + "</b></size>ターン！";
        }
        hitsText_ = "こうげき <b>" + std::to_string(hits_) + "</b> 回";
        screen_ = screen;
    }

    void Build(DrawList& out) const {
        out.Clear();
        out.camera.size = 5.0f;
        out.camera.position = Vec2{0.0f, 0.0f};
        out.camera.background = Hex(0x73C8F0);
        const float halfW = 5.0f * screen_.x / screen_.y;
        // Sky bands and distant hills.
        out.sprites.push_back(SpriteDraw{PictureId{}, Vec2{0, 3.5f}, Vec2{12, 3}, Hex(0x5AA8E0)});
        out.sprites.push_back(SpriteDraw{PictureId{}, Vec2{0, -3.5f}, Vec2{12, 4}, Hex(0x257179)});
        // The road: a wide tile repeated sideways, scrolling.
        const float tileW = 4.0f;
        const float scroll = std::fmod(time_ * 0.6f, tileW);
        for (float x = -halfW - tileW - scroll; x < halfW + tileW; x += tileW) {
            out.sprites.push_back(
                SpriteDraw{road_, Vec2{x + tileW * 0.5f, -1.5f}, Vec2{tileW, 1.0f}, Color{}});
        }
        // The goddess watches from above.
        const int g = static_cast<int>(time_ * 2.0f) % 2;
        out.sprites.push_back(SpriteDraw{goddess_[g],
                                         Vec2{-1.5f, 2.3f + 0.1f * std::sin(time_ * 2)},
                                         Vec2{1.2f, 1.6f}, Color{1, 1, 1, 0.9f}});
        // The dragon in the distance, the slime up close.
        const int d = static_cast<int>(time_ * 3.0f) % 2;
        out.sprites.push_back(SpriteDraw{dragon_[d], Vec2{1.6f, 0.8f}, Vec2{2.2f, 2.2f}, Color{}});
        const bool hit = attackTimer_ > 0.0f && attackTimer_ < 0.2f;
        const int s = hit ? 4 : static_cast<int>(time_ * 3.0f) % 2;
        out.sprites.push_back(SpriteDraw{slime_[s], Vec2{1.1f, -0.55f}, Vec2{1.2f, 1.2f}, Color{}});
        // The hero: attacking when tapped, else walking.
        int h = 2 + static_cast<int>(time_ * 8.0f) % 4;
        if (attackTimer_ > 0.0f)
            h = 6 + std::min(2, static_cast<int>((0.3f - attackTimer_) * 10.0f));
        out.sprites.push_back(SpriteDraw{hero_[static_cast<std::size_t>(h)], Vec2{-0.9f, -0.4f},
                                         Vec2{1.6f, 1.6f}, Color{}});

        const float w = screen_.x;
        const float H = screen_.y;
        const float k = w / 1080.0f;  // the layouts' 1080-wide reference
        // Status panel.
        out.ui.push_back(Image({24 * k, 40 * k, w - 48 * k, 230 * k}, panel_));
        out.ui.push_back(Text({70 * k, 70 * k, 600 * k, 70 * k}, "勇者 <b>Lv.12</b>", 52 * k,
                              TextAlign::MiddleLeft, Color{}, k));
        out.ui.push_back(Text({w - 470 * k, 70 * k, 400 * k, 70 * k}, hitsText_, 44 * k,
                              TextAlign::MiddleRight, Hex(0xA7F070), k));
        out.ui.push_back(Text({70 * k, 150 * k, 200 * k, 50 * k}, "HP", 40 * k,
                              TextAlign::MiddleLeft, Hex(0xFFCD75), k));
        out.ui.push_back(Image({170 * k, 155 * k, w - 240 * k, 44 * k}, sliderBack_));
        out.ui.push_back(Image({170 * k, 155 * k, (w - 240 * k) * 0.72f, 44 * k}, sliderFill_));
        // Enemy timer.
        const float fill = std::fmod(time_, 4.0f) / 4.0f;
        out.ui.push_back(Image({w * 0.5f, H * 0.28f, w * 0.42f, 36 * k}, timerBack_));
        out.ui.push_back(
            Image({w * 0.5f, H * 0.28f, std::max(w * 0.42f * fill, 20 * k), 36 * k}, timerFill_));
        out.ui.push_back(Text({w * 0.5f, H * 0.28f - 60 * k, w * 0.42f, 56 * k}, "スライム Lv.3",
                              40 * k, TextAlign::MiddleCenter, Color{}, k));
        // Message window.
        out.ui.push_back(Image({24 * k, H - 640 * k, w - 48 * k, 330 * k}, panel_));
        out.ui.push_back(Text({80 * k, H - 600 * k, w - 160 * k, 250 * k}, turnText_, 50 * k,
                              TextAlign::UpperLeft, Color{}, k));
        out.ui.push_back(Text({80 * k, H - 440 * k, w - 160 * k, 100 * k},
                              "アビリティを習得したのですね。女神はあなたを見守っています。",
                              40 * k, TextAlign::UpperLeft, Hex(0xE0E8F0), k));
        // The button, and the label the screenshot test looks for (a colour used nowhere else).
        const bool down = attackTimer_ > 0.0f;
        out.ui.push_back(
            Image({w * 0.5f - 300 * k, H - 260 * k, 600 * k, 170 * k}, button_[down ? 1 : 0]));
        out.ui.push_back(
            Text({w * 0.5f - 300 * k, H - 260 * k + (down ? 6 : 0) * k, 600 * k, 150 * k},
                 "たたかう", 72 * k, TextAlign::MiddleCenter, Color{}, k));
        out.ui.push_back(Text({0, H - 75 * k, w, 60 * k}, "タップでこうげき！", 44 * k,
                              TextAlign::MiddleCenter, Hex(0xFF40C0), k));
    }

    void SetAutoAttack(bool on) { autoAttack_ = on; }

private:
    rr::AudioDevice& audio_;
    int music_ = 0;
    int effects_ = 0;
    float time_ = 0.0f;
    float attackTimer_ = 0.0f;
    bool autoAttack_ = false;
    int hits_ = 0;
    int turns_ = -1;
    std::string turnText_;
    std::string hitsText_;
    Vec2 screen_{540, 960};
    std::vector<PictureId> hero_, slime_, dragon_;
    PictureId goddess_[2], road_, panel_, button_[2], timerBack_, timerFill_, sliderBack_,
        sliderFill_;
};

// About 300 moving sprites and 20 labels (one of which changes every second).
class StressFrame {
public:
    explicit StressFrame(rr::AudioDevice& audio) : audio_(audio) {
        const char* names[] = {"Sprites/Hero#2", "Sprites/Enemies/Slime#0", "Sprites/Enemies/Bat#0",
                               "Sprites/Enemies/Dragon#0"};
        std::uint32_t seed = 12345;
        auto rnd = [&]() {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
        };
        for (int i = 0; i < 300; ++i) {
            Mover m;
            m.picture = Pic(names[i % 4]);
            m.x = (rnd() - 0.5f) * 5.6f;
            m.y = (rnd() - 0.5f) * 10.0f;
            m.vx = (rnd() - 0.5f) * 2.0f;
            m.vy = (rnd() - 0.5f) * 2.0f;
            m.size = 0.3f + rnd() * 1.2f;
            m.color = Color{0.4f + rnd() * 0.6f, 0.4f + rnd() * 0.6f, 0.4f + rnd() * 0.6f,
                            0.3f + rnd() * 0.7f};
            movers_.push_back(m);
        }
        for (int i = 0; i < 20; ++i) {
            labels_.push_back("ラベル" + std::to_string(i + 1) +
                              "：<color=#FFCD75>勇者</color>の旅");
        }
        a_ = audio_.CreateVoice();
        b_ = audio_.CreateVoice();
        audio_.Play(a_, "Audio/Bgm/Battle", true);
        audio_.Play(b_, "Audio/Bgm/Main", true);
    }

    void Step(const FrameInput& input, Vec2 screen) {
        time_ += input.dt;
        screen_ = screen;
        const float fade = std::min(1.0f, time_ / 2.0f);  // cross-fade like a scene change
        audio_.SetVolume(a_, 1.0f - fade);
        audio_.SetVolume(b_, fade);
        for (Mover& m : movers_) {
            m.x += m.vx * input.dt;
            m.y += m.vy * input.dt;
            if (m.x < -3.2f)
                m.x += 6.4f;
            if (m.x > 3.2f)
                m.x -= 6.4f;
            if (m.y < -5.5f)
                m.y += 11.0f;
            if (m.y > 5.5f)
                m.y -= 11.0f;
        }
        const int turns = static_cast<int>(time_);
        if (turns != turns_) {
            turns_ = turns;
            labels_[0] = "ドラゴン襲来まで、あと" + std::to_string(turns_) + "ターン！";
        }
    }

    void Build(DrawList& out) const {
        out.Clear();
        out.camera.size = 5.0f;
        out.camera.background = Hex(0x141830);
        for (const Mover& m : movers_) {
            out.sprites.push_back(
                SpriteDraw{m.picture, Vec2{m.x, m.y}, Vec2{m.size, m.size}, m.color});
        }
        const float k = screen_.x / 1080.0f;
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            out.ui.push_back(Text({40 * k, (60 + 88 * static_cast<float>(i)) * k, 1000 * k, 80 * k},
                                  labels_[i], 44 * k, TextAlign::MiddleLeft, Color{}, k));
        }
    }

private:
    struct Mover {
        PictureId picture;
        float x, y, vx, vy, size;
        Color color;
    };
    rr::AudioDevice& audio_;
    int a_ = 0;
    int b_ = 0;
    float time_ = 0.0f;
    int turns_ = -1;
    Vec2 screen_{540, 960};
    std::vector<Mover> movers_;
    std::vector<std::string> labels_;
};

int Run(const rr::sdl::CommandLine& options) {
    std::unique_ptr<rr::Backend> backend;
    rr::sdl::SdlBackend* window = nullptr;
    if (options.headless) {
        backend = std::make_unique<NullBackend>();
    } else {
        rr::sdl::SdlBackendOptions sdl;
        sdl.assetsDir = RR_ASSETS_DIR;
        sdl.fontFile = options.font;
        auto real = std::make_unique<rr::sdl::SdlBackend>(sdl);
        window = real.get();
        backend = std::move(real);
    }
    const std::string scene = options.scene.empty() ? "dev" : options.scene;
    std::unique_ptr<DevFrame> dev;
    std::unique_ptr<StressFrame> stress;
    if (scene == "dev") {
        dev = std::make_unique<DevFrame>(backend->Audio());
        dev->SetAutoAttack(options.autoplay);
    } else if (scene == "stress") {
        stress = std::make_unique<StressFrame>(backend->Audio());
    } else {
        std::fprintf(stderr, "rebirth-road: unknown scene \"%s\" (known: dev, stress)\n",
                     scene.c_str());
        return 2;
    }

    rr::sdl::FrameStats stats;
    std::vector<rr::sdl::ScreenshotRequest> shots = options.screenshots;
    FrameInput input;
    DrawList frame;
    double gameTime = 0.0;
    int failures = 0;
    for (;;) {
        const double frameStart = window != nullptr ? rr::sdl::Seconds() : 0.0;
        const double cpu0 = rr::sdl::FrameStats::ThreadCpuMs();
        backend->BeginFrame(input);
        if (input.quit)
            break;
        for (rr::Key key : input.pressed) {
            if (key == rr::Key::Escape)
                input.quit = true;  // the back key leaves the dev scene
        }
        if (input.quit)
            break;
        gameTime += input.dt;
        const Vec2 screen = backend->ScreenSize();
        if (dev) {
            dev->Step(input, screen);
            dev->Build(frame);
        } else {
            stress->Step(input, screen);
            stress->Build(frame);
        }
        std::string shot;
        for (auto it = shots.begin(); it != shots.end(); ++it) {
            if (gameTime >= it->time) {
                shot = it->file;
                shots.erase(it);
                break;
            }
        }
        if (!shot.empty())
            backend->CaptureNextPresent(shot);
        backend->Present(frame);
        const double cpu1 = rr::sdl::FrameStats::ThreadCpuMs();
        stats.FirstPresent();
        if (shot.empty()) {
            stats.AddFrame(cpu1 - cpu0);
        } else if (window == nullptr) {
            std::fprintf(stderr, "rebirth-road: no pixels to save for %s (headless)\n",
                         shot.c_str());
            ++failures;
        } else if (!window->LastCaptureError().empty()) {
            std::fprintf(stderr, "rebirth-road: %s\n", window->LastCaptureError().c_str());
            ++failures;
        }
        if (options.seconds >= 0.0f && gameTime >= options.seconds)
            break;
        if (window != nullptr && !window->HasVsync())
            rr::sdl::PaceFrame(frameStart);
    }
    for (const auto& missed : shots) {
        std::fprintf(stderr, "rebirth-road: the run ended before %.2f s, %s not saved\n",
                     static_cast<double>(missed.time), missed.file.c_str());
        ++failures;
    }
    if (options.stats) {
        if (window != nullptr)
            std::printf("renderer=%s\n", window->RendererName().c_str());
        stats.Print(stdout);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    rr::sdl::CommandLine options;
    try {
        options = rr::sdl::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "rebirth-road: %s\n%s", e.what(), rr::sdl::CommandLine::Usage());
        return 2;
    }
    if (options.help) {
        std::printf("%s", rr::sdl::CommandLine::Usage());
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rebirth-road: %s\n", e.what());
        return 1;
    }
}
