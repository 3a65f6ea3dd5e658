#include "scenes/DevSceneManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace rr {
namespace {

// The animation states the scenes play, as the controllers in assets/Animations name them.
constexpr const char* kWalk = "Walk";
constexpr const char* kAttack = "Attack";
constexpr const char* kHit = "Hit";
constexpr const char* kIdle = "Default";

constexpr const char* kNumberSlot = "{}";

// A text of the file with "{}" where a number goes; anything else is an error.
std::string NumberText(SceneFields& f, std::string_view name) {
    std::string text = f.String(name);
    if (text.find(kNumberSlot) == std::string::npos)
        f.Fail(name, "expected \"{}\" where the number goes");
    return text;
}

// Replaces only the first slot: "Turn {} of {}" with 3 gives "Turn 3 of {}". The text must contain
// a slot, which NumberText has checked, or replace would throw.
std::string WithNumber(std::string text, int n) {
    return text.replace(text.find(kNumberSlot), std::string_view(kNumberSlot).size(),
                        std::to_string(n));
}

float Positive(SceneFields& f, std::string_view name) {
    const float v = f.Float(name);
    // Written as a negated test so that NaN is refused as well as zero and negative numbers.
    if (!(v > 0))
        f.Fail(name, "expected a number above 0");
    return v;
}

}  // namespace

void DevSceneManager::Read(SceneFields& f) {
    hero_ = &f.Ref<Animator>("hero");
    slime_ = &f.Ref<Animator>("slime");
    road_ = &f.ObjectRef("road").transform();
    goddess_ = &f.ObjectRef("goddess").transform();
    music_ = &f.Ref<AudioSource>("music");
    effect_ = &f.Ref<AudioSource>("effect");
    hitsLabel_ = &f.Ref<Text>("hitsLabel");
    turnLabel_ = &f.Ref<Text>("turnLabel");
    timerFill_ = &f.Ref<Image>("timerFill");
    AddTo(f.Ref<Button>("attackButton").onClick.AddListener([this] { Attack(); }), *this);

    hitsText_ = NumberText(f, "hitsText");
    turnText_ = NumberText(f, "turnText");
    turns_ = f.Int("turns");
    if (turns_ < 0)
        f.Fail("turns", "expected a count of 0 or more");
    turnSeconds_ = Positive(f, "turnSeconds");
    timerMinFill_ = f.Float("timerMinFill");
    attackSeconds_ = Positive(f, "attackSeconds");
    autoplaySeconds_ = Positive(f, "autoplaySeconds");
    musicVolume_ = f.Float("musicVolume");
    roadSpeed_ = f.Float("roadSpeed");
    roadLoop_ = Positive(f, "roadLoop");
    SceneFields bob = f.Object("goddessBob");
    bobHeight_ = bob.Float("height");
    bobSpeed_ = bob.Float("speed");
    bob.CheckAllRead();
}

void DevSceneManager::Start() {
    // Update offsets these saved positions instead of the current ones, so the road and the
    // goddess cannot drift.
    roadHome_ = road_->position();
    goddessHome_ = goddess_->position();
    autoplayWait_ = autoplaySeconds_;
    hero_->Play(kWalk);
    music_->SetVolume(musicVolume_);
    music_->Play();
}

void DevSceneManager::Attack() {
    ++hits_;
    // Set, not added: a strike during another restarts the countdown, and the figures go back to
    // their usual states attackSeconds_ after the latest strike.
    attackLeft_ = attackSeconds_;
    hero_->Play(kAttack);
    slime_->Play(kHit);
    effect_->Play();
}

void DevSceneManager::Update(float dt) {
    time_ += dt;
    if (input().GetKeyDown(Key::Escape)) {
        engine().Quit();  // the back key leaves the developer scene
        return;
    }
    if (autoplay) {
        // At most one strike per frame: a wait of 0.1 with a dt of 0.3 strikes once, and the full
        // period starts again.
        autoplayWait_ -= dt;
        if (autoplayWait_ <= 0) {
            autoplayWait_ = autoplaySeconds_;
            Attack();
        }
    }
    if (attackLeft_ > 0) {
        attackLeft_ -= dt;
        if (attackLeft_ <= 0) {
            hero_->Play(kWalk);
            slime_->Play(kIdle);
        }
    }
    // At 12 seconds with speed 2 and loop 10, 24 leaves a remainder of 4, so the road stands 4
    // left of its home. roadLoop_ is above 0, which keeps fmod from dividing by zero.
    const float scroll = std::fmod(time_ * roadSpeed_, roadLoop_);
    road_->SetPosition(Vec3{roadHome_.x - scroll, roadHome_.y, roadHome_.z});
    goddess_->SetPosition(Vec3{
        goddessHome_.x, goddessHome_.y + bobHeight_ * std::sin(time_ * bobSpeed_), goddessHome_.z});

    // Zero is shown too, so a cycle has turns_ + 1 steps. With 3 turns of 2 seconds, time 5 gives
    // step 2 and shows 1, time 6 shows 0 and time 8 shows 3 again. turns_ is not negative, so the
    // divisor is at least 1.
    const int turns = turns_ - static_cast<int>(time_ / turnSeconds_) % (turns_ + 1);
    // The shown values start at -1, which neither count can be, so the first full Update writes
    // both labels; after that only a change does.
    if (turns != shownTurns_) {
        shownTurns_ = turns;
        turnLabel_->text = WithNumber(turnText_, turns);
    }
    if (hits_ != shownHits_) {
        shownHits_ = hits_;
        hitsLabel_->text = WithNumber(hitsText_, hits_);
    }
    timerFill_->fillAmount = std::max(timerMinFill_, std::fmod(time_, turnSeconds_) / turnSeconds_);
}

void DevStressDriver::Read(SceneFields& f) {
    count_ = f.Int("count");
    if (count_ < 0)
        f.Fail("count", "expected a count of 0 or more");
    seed_ = static_cast<unsigned>(f.Int("seed"));
    pictures_ = f.Strings("pictures");
    if (pictures_.empty())
        f.Fail("pictures", "expected at least one picture");
    area_ = f.Vector2("area");
    wrap_ = f.Vector2("wrap");
    if (!(wrap_.x > 0 && wrap_.y > 0))
        f.Fail("wrap", "expected a width and a height above 0");
    auto range = [&f](std::string_view name) {
        const Vec2 v = f.Vector2(name);
        if (v.y < v.x)
            f.Fail(name, "expected [min, max] with min not above max");
        return Range{v.x, v.y};
    };
    sizes_ = range("sizes");
    speed_ = f.Float("speed");
    tint_ = range("tint");
    alpha_ = range("alpha");
    counter_ = &f.Ref<Text>("counter");
    counterText_ = NumberText(f, "counterText");
    fadeOut_ = &f.Ref<AudioSource>("fadeOut");
    fadeIn_ = &f.Ref<AudioSource>("fadeIn");
    fadeSeconds_ = Positive(f, "fadeSeconds");
    // Only once every value is good: a scene whose file fails still awakes what was built.
    Scatter();
}

void DevStressDriver::Scatter() {
    // A small linear congruential generator rather than <random>: the same sprites on every
    // platform, run after run, so measurements compare.
    std::uint32_t seed = seed_;
    auto rnd = [&seed] {
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on. The shift leaves 24
        // bits, which a float holds exactly, so the result runs from 0 up to but not including 1;
        // a state of 2^31 gives 0.5.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    auto within = [&rnd](Range r) { return r.min + rnd() * (r.max - r.min); };
    Scene& scene = gameObject().scene();
    movers_.reserve(static_cast<std::size_t>(count_));
    for (int i = 0; i < count_; ++i) {
        GameObject& object = scene.CreateObject("Mover", &gameObject());
        // Braced lists evaluate in order: the draws below keep their sequence.
        object.transform().SetPosition(Vec3{(rnd() - 0.5f) * area_.x, (rnd() - 0.5f) * area_.y, 0});
        auto& sprite = object.AddComponent<SpriteRenderer>();
        // One draw serves both sides, keeping the sprite square. A sprite takes nine draws in all,
        // so adding one here would shift the values of everything drawn after it.
        const float size = within(sizes_);
        sprite.size = Vec2{size, size};
        sprite.color = Color{within(tint_), within(tint_), within(tint_), within(alpha_)};
        sprite.SetPicture(pictures_[static_cast<std::size_t>(i) % pictures_.size()]);
        movers_.push_back(
            Mover{&sprite, Vec2{(rnd() - 0.5f) * 2 * speed_, (rnd() - 0.5f) * 2 * speed_}});
    }
}

void DevStressDriver::Start() {
    fadeOut_->Play();
    fadeIn_->SetVolume(0);
    fadeIn_->Play();
}

void DevStressDriver::Update(float dt) {
    time_ += dt;
    // With fadeSeconds_ at 2, half a second gives volumes of 0.75 and 0.25; the cap holds them at
    // 0 and 1 once the fade is over.
    const float fade = std::min(1.0f, time_ / fadeSeconds_);  // as between two scenes
    fadeOut_->SetVolume(1 - fade);
    fadeIn_->SetVolume(fade);
    const Vec2 half{wrap_.x / 2, wrap_.y / 2};
    for (Mover& m : movers_) {
        Vec3 p = m.sprite->transform().position();
        p.x += m.velocity.x * dt;
        p.y += m.velocity.y * dt;
        // A whole width is added or taken instead of clamping to the edge, so the overshoot is
        // kept: with a width of 10, 5.3 becomes -4.7.
        if (p.x < -half.x)
            p.x += wrap_.x;
        if (p.x > half.x)
            p.x -= wrap_.x;
        if (p.y < -half.y)
            p.y += wrap_.y;
        if (p.y > half.y)
            p.y -= wrap_.y;
        m.sprite->transform().SetPosition(p);
    }
    const int shown = static_cast<int>(time_);
    if (shown != shown_) {
        shown_ = shown;
        counter_->text = WithNumber(counterText_, shown_);
    }
}

}  // namespace rr
