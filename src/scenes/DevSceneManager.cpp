#include "scenes/DevSceneManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/animation/AnimationController.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace rr {
namespace {

constexpr float kTileWidth = 4.0f;
constexpr float kRoadY = -1.5f;

Color Hex(unsigned rgb, float a = 1.0f) {
    return Color{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

std::shared_ptr<const AnimationController> Controller(const char* name) {
    return AnimationController::Load(std::string("Animations/") + name);
}

SpriteRenderer& Sprite(Scene& scene, const char* name, Vec2 at, Vec2 size, int order,
                       const char* picture = nullptr, Color color = Color{}) {
    GameObject& object = scene.CreateObject(name);
    object.transform().SetPosition(Vec3{at.x, at.y, 0.0f});
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.size = size;
    sprite.sortingOrder = order;
    sprite.color = color;
    if (picture != nullptr)
        sprite.SetPicture(picture);
    return sprite;
}

Animator& Animated(Scene& scene, const char* name, const char* controller, Vec2 at, Vec2 size,
                   int order) {
    SpriteRenderer& sprite = Sprite(scene, name, at, size, order);
    auto& animator = sprite.gameObject().AddComponent<Animator>();
    animator.SetController(Controller(controller));
    return animator;
}

// A widget placed by its top-left corner and size in reference pixels of the 1080x1920 layout.
GameObject& Widget(Scene& scene, GameObject& canvas, const char* name, float x, float y, float w,
                   float h) {
    GameObject& object = scene.CreateWidget(name, &canvas);
    auto* rect = object.transform().rectTransform();
    rect->anchorMin = Vec2{0.0f, 1.0f};
    rect->anchorMax = Vec2{0.0f, 1.0f};
    rect->pivot = Vec2{0.0f, 1.0f};
    rect->anchoredPosition = Vec2{x, -y};
    rect->sizeDelta = Vec2{w, h};
    return object;
}

Image& Picture(Scene& scene, GameObject& canvas, const char* name, const char* picture, float x,
               float y, float w, float h) {
    auto& image = Widget(scene, canvas, name, x, y, w, h).AddComponent<Image>();
    image.SetPicture(picture);
    image.raycastTarget = false;
    return image;
}

Text& Label(Scene& scene, GameObject& canvas, const char* name, std::string text, float x, float y,
            float w, float h, float size, TextAlign align, Color color = Color{}) {
    auto& label = Widget(scene, canvas, name, x, y, w, h).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.alignment = align;
    label.color = color;
    return label;
}

GameObject& MakeCanvas(Scene& scene) {
    GameObject& canvas = scene.CreateWidget("Canvas");
    canvas.AddComponent<Canvas>();
    return canvas;
}

void MakeCamera(Scene& scene, Color background) {
    GameObject& object = scene.CreateObject("Main Camera");
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = 5.0f;
    camera.backgroundColor = background;
}

AudioSource& Sound(Scene& scene, const char* name, const char* clip, bool loop) {
    auto& source = scene.CreateObject(name).AddComponent<AudioSource>();
    source.clip = clip;
    source.loop = loop;
    return source;
}

}  // namespace

void DevSceneManager::Register(Engine& engine) {
    engine.RegisterScene("dev", &DevSceneManager::BuildDev);
    engine.RegisterScene("stress", &DevSceneManager::BuildStress);
}

void DevSceneManager::BuildDev(Scene& scene) {
    MakeCamera(scene, Hex(0x73C8F0));
    auto& manager = scene.CreateObject("DevSceneManager").AddComponent<DevSceneManager>();

    // Sky band and the field below the road.
    Sprite(scene, "Sky", {0.0f, 3.5f}, {12.0f, 3.0f}, -10, nullptr, Hex(0x5AA8E0));
    Sprite(scene, "Field", {0.0f, -3.5f}, {12.0f, 4.0f}, -10, nullptr, Hex(0x257179));
    for (int i = 0; i < 4; ++i) {
        manager.roadTiles.push_back(
            &Sprite(scene, "Road", {-6.0f + kTileWidth * (static_cast<float>(i) + 0.5f), kRoadY},
                    {kTileWidth, 1.0f}, -5, "Sprites/Roads/Grassland"));
    }
    Animator& goddess = Animated(scene, "Goddess", "Goddess", {-1.5f, 2.3f}, {1.2f, 1.6f}, 1);
    manager.goddess = goddess.gameObject().GetComponent<SpriteRenderer>();
    manager.goddess->color.a = 0.9f;
    Animated(scene, "Dragon", "Dragon", {1.6f, 0.8f}, {2.2f, 2.2f}, 2);
    manager.slime = &Animated(scene, "Slime", "Slime", {1.1f, -0.55f}, {1.2f, 1.2f}, 3);
    manager.hero = &Animated(scene, "Hero", "Hero", {-0.9f, -0.4f}, {1.6f, 1.6f}, 4);

    GameObject& canvas = MakeCanvas(scene);
    Picture(scene, canvas, "StatusPanel", "Sprites/UI/Panel", 24, 40, 1032, 230);
    Label(scene, canvas, "HeroName", "勇者 <b>Lv.12</b>", 70, 70, 600, 70, 52,
          TextAlign::MiddleLeft);
    manager.hitsLabel = &Label(scene, canvas, "Hits", "", 610, 70, 400, 70, 44,
                               TextAlign::MiddleRight, Hex(0xA7F070));
    Label(scene, canvas, "HpLabel", "HP", 70, 150, 100, 50, 40, TextAlign::MiddleLeft,
          Hex(0xFFCD75));
    Picture(scene, canvas, "HpBack", "Sprites/UI/Slider#0", 170, 155, 840, 44);
    Picture(scene, canvas, "HpFill", "Sprites/UI/Slider#1", 170, 155, 840, 44).fillAmount = 0.72f;

    Label(scene, canvas, "EnemyName", "スライム Lv.3", 540, 478, 454, 56, 40,
          TextAlign::MiddleCenter);
    Picture(scene, canvas, "TimerBack", "Sprites/UI/TimerBar#0", 540, 538, 454, 36);
    manager.timerFill =
        &Picture(scene, canvas, "TimerFill", "Sprites/UI/TimerBar#1", 540, 538, 454, 36);

    Picture(scene, canvas, "MessagePanel", "Sprites/UI/Panel", 24, 1280, 1032, 330);
    manager.turnLabel =
        &Label(scene, canvas, "Turns", "", 80, 1320, 920, 120, 50, TextAlign::UpperLeft);
    Label(scene, canvas, "Message", "アビリティを習得したのですね。女神はあなたを見守っています。",
          80, 1480, 920, 100, 40, TextAlign::UpperLeft, Hex(0xE0E8F0));

    GameObject& buttonObject = Widget(scene, canvas, "AttackButton", 240, 1660, 600, 170);
    auto& buttonImage = buttonObject.AddComponent<Image>();
    buttonImage.SetPicture("Sprites/UI/Button#0");
    auto& button = buttonObject.AddComponent<Button>();
    DevSceneManager* driver = &manager;
    button.onClick.AddListener([driver] { driver->Attack(); });
    Label(scene, buttonObject, "AttackLabel", "たたかう", 0, 0, 600, 150, 72,
          TextAlign::MiddleCenter);
    // The label the screenshot tests look for: a colour used nowhere else.
    Label(scene, canvas, "Hint", "タップでこうげき！", 0, 1845, 1080, 60, 44,
          TextAlign::MiddleCenter, Hex(0xFF40C0));

    manager.music = &Sound(scene, "Music", "Audio/Bgm/Battle", true);
    manager.effect = &Sound(scene, "Effect", "Audio/Se/Attack", false);
}

void DevSceneManager::Start() {
    hero->Play("Walk");
    music->SetVolume(0.8f);
    music->Play();
}

void DevSceneManager::Attack() {
    ++hits_;
    attackLeft_ = 0.35f;
    hero->Play("Attack");
    slime->Play("Hit");
    effect->Play();
}

void DevSceneManager::Update(float dt) {
    time_ += dt;
    if (input().GetKeyDown(Key::Escape)) {
        engine().Quit();  // the back key leaves the developer scene
        return;
    }
    if (autoplay) {
        autoplayWait_ -= dt;
        if (autoplayWait_ <= 0.0f) {
            autoplayWait_ = 1.0f;
            Attack();
        }
    }
    if (attackLeft_ > 0.0f) {
        attackLeft_ -= dt;
        if (attackLeft_ <= 0.0f) {
            hero->Play("Walk");
            slime->Play("Default");
        }
    }
    // The road scrolls under the walking hero.
    const float scroll = std::fmod(time_ * 0.6f, kTileWidth);
    for (std::size_t i = 0; i < roadTiles.size(); ++i) {
        const float x = -6.0f + kTileWidth * (static_cast<float>(i) + 0.5f) - scroll;
        roadTiles[i]->transform().SetPosition(Vec3{x, kRoadY, 0.0f});
    }
    goddess->transform().SetPosition(Vec3{-1.5f, 2.3f + 0.1f * std::sin(time_ * 2.0f), 0.0f});
    const int turns = 3 - static_cast<int>(time_ / 4.0f) % 4;
    if (turns != turns_) {
        turns_ = turns;
        turnLabel->text = "<color=#FFCD75>ドラゴン</color>襲来まで、あと<size=60><b>" +
                          std::to_string(turns_) + "</b></size>ターン！";
    }
    if (hitsLabel->text.empty() || hits_ != shownHits_) {
        shownHits_ = hits_;
        hitsLabel->text = "こうげき <b>" + std::to_string(hits_) + "</b> 回";
    }
    timerFill->fillAmount = std::max(0.05f, std::fmod(time_, 4.0f) / 4.0f);
}

void DevSceneManager::BuildStress(Scene& scene) {
    MakeCamera(scene, Hex(0x141830));
    auto& driver = scene.CreateObject("DevStressDriver").AddComponent<DevStressDriver>();
    // Frames of one picture file share a texture, as one character's animation does.
    const char* pictures[] = {"Sprites/Hero#0", "Sprites/Hero#2", "Sprites/Hero#6",
                              "Sprites/Hero#11"};
    std::uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < 300; ++i) {
        const Vec2 at{(rnd() - 0.5f) * 5.6f, (rnd() - 0.5f) * 10.0f};
        const float size = (8.0f + rnd() * 40.0f) / 96.0f;  // 8..48 pixels at 540x960
        const Color color{0.4f + rnd() * 0.6f, 0.4f + rnd() * 0.6f, 0.4f + rnd() * 0.6f,
                          0.3f + rnd() * 0.7f};
        SpriteRenderer& sprite =
            Sprite(scene, "Mover", at, {size, size}, 0, pictures[i % 4], color);
        driver.movers.push_back(
            DevStressDriver::Mover{&sprite, (rnd() - 0.5f) * 2.0f, (rnd() - 0.5f) * 2.0f});
    }
    GameObject& canvas = MakeCanvas(scene);
    for (int i = 0; i < 20; ++i) {
        Text& label =
            Label(scene, canvas, "Label",
                  "ラベル" + std::to_string(i + 1) + "：<color=#FFCD75>勇者</color>の旅", 40,
                  60 + 88 * static_cast<float>(i), 1000, 80, 44, TextAlign::MiddleLeft);
        if (i == 0)
            driver.counter = &label;
    }
    driver.fadeOut = &Sound(scene, "FadeOut", "Audio/Bgm/Win", true);
    driver.fadeIn = &Sound(scene, "FadeIn", "Audio/Se/Defeat", true);
}

void DevStressDriver::Start() {
    fadeOut->Play();
    fadeIn->SetVolume(0.0f);
    fadeIn->Play();
}

void DevStressDriver::Update(float dt) {
    time_ += dt;
    const float fade = std::min(1.0f, time_ / 2.0f);  // a cross-fade, as between two scenes
    fadeOut->SetVolume(1.0f - fade);
    fadeIn->SetVolume(fade);
    for (Mover& m : movers) {
        Vec3 p = m.sprite->transform().position();
        p.x += m.vx * dt;
        p.y += m.vy * dt;
        if (p.x < -3.2f)
            p.x += 6.4f;
        if (p.x > 3.2f)
            p.x -= 6.4f;
        if (p.y < -5.5f)
            p.y += 11.0f;
        if (p.y > 5.5f)
            p.y -= 11.0f;
        m.sprite->transform().SetPosition(p);
    }
    const int shown = static_cast<int>(time_);
    if (shown != shown_) {
        shown_ = shown;
        counter->text = "ドラゴン襲来まで、あと" + std::to_string(shown_) + "ターン！";
    }
}

}  // namespace rr
