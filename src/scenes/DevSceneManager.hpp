#pragma once

// The developer scenes that show the art, text and sound: "dev" (the hero fighting a slime on
// the grassland road under the goddess's eye, a status panel, a message window with rich text,
// a button; each tap on it strikes) and "stress" (about 300 moving sprites and 20 labels, the
// load the window benchmark draws). Both are built from their scene files
// (assets/Scenes/dev.json, stress.json); the components here only drive them.

#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/scene/Component.hpp"

namespace rr {

class Animator;
class AudioSource;
class Engine;
class Image;
class SceneFields;
class SpriteRenderer;
class Text;
class Transform;

class DevSceneManager : public Component {
public:

    // Strikes the slime: the hero attacks, the slime flinches, the effect sounds.
    void Attack();
    int hits() const { return hits_; }
    // Strike by itself every autoplay period (--autoplay).
    bool autoplay = false;

    // The references and timings of its entry in the scene file; wires the attack button.
    void Read(SceneFields& f);
    void Start() override;
    void Update(float dt) override;

private:
    Animator* hero_ = nullptr;
    Animator* slime_ = nullptr;
    Transform* road_ = nullptr;
    Transform* goddess_ = nullptr;
    AudioSource* music_ = nullptr;
    AudioSource* effect_ = nullptr;
    Text* turnLabel_ = nullptr;
    Text* hitsLabel_ = nullptr;
    Image* timerFill_ = nullptr;

    // Texts with "{}" where the number goes.
    std::string hitsText_;
    std::string turnText_;
    // The turns count down from turns_ to 0, one every turnSeconds_, and start again; the timer
    // bar fills over each turn, never emptier than timerMinFill_.
    int turns_ = 0;
    float turnSeconds_ = 0.0f;
    float timerMinFill_ = 0.0f;
    float attackSeconds_ = 0.0f;
    float autoplaySeconds_ = 0.0f;
    float musicVolume_ = 0.0f;
    // The road moves left at roadSpeed_ and jumps back by roadLoop_ (one tile) to look endless.
    float roadSpeed_ = 0.0f;
    float roadLoop_ = 0.0f;
    float bobHeight_ = 0.0f;
    float bobSpeed_ = 0.0f;

    // Where the file placed the road and the goddess; they move about these.
    Vec3 roadHome_;
    Vec3 goddessHome_;
    float time_ = 0.0f;
    float attackLeft_ = 0.0f;
    float autoplayWait_ = 0.0f;
    int hits_ = 0;
    int shownHits_ = -1;
    int shownTurns_ = -1;
};

// Scatters the stress scene's sprites (count, pictures, sizes, tints and area from its entry in
// the scene file, placed by a fixed seed so every run draws the same load), moves them, wrapping
// at the edges, changes one label a second, as a battle's counters do, and cross-fades two
// sounds.
class DevStressDriver : public Component {
public:
    // Reads the values of its entry in the scene file, then scatters the sprites.
    void Read(SceneFields& f);
    void Start() override;
    void Update(float dt) override;

private:
    void Scatter();

    struct Mover {
        SpriteRenderer* sprite = nullptr;
        Vec2 velocity;
    };
    // A range of values, from `min` up to (not including) `max`.
    struct Range {
        float min = 0.0f;
        float max = 0.0f;
    };

    int count_ = 0;
    unsigned seed_ = 0;
    std::vector<std::string> pictures_;
    Vec2 area_;
    Vec2 wrap_;
    Range sizes_;
    float speed_ = 0.0f;
    Range tint_;
    Range alpha_;
    Text* counter_ = nullptr;
    std::string counterText_;
    AudioSource* fadeOut_ = nullptr;
    AudioSource* fadeIn_ = nullptr;
    float fadeSeconds_ = 0.0f;

    std::vector<Mover> movers_;
    float time_ = 0.0f;
    int shown_ = -1;
};

}  // namespace rr
