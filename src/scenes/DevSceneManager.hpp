#pragma once

// The developer scenes that show the art, text and sound: "dev" (the hero fighting a slime on
// the grassland road under the goddess's eye, a status panel, a message window with rich text,
// a button; each tap on it strikes) and "stress" (about 300 moving sprites and 20 labels, the
// load the window benchmark draws).

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class Animator;
class AudioSource;
class Engine;
class Image;
class Scene;
class SpriteRenderer;
class Text;

class DevSceneManager : public Component {
public:
    // Registers "dev" and "stress".
    static void Register(Engine& engine);
    static void BuildDev(Scene& scene);
    static void BuildStress(Scene& scene);

    // Strikes the slime: the hero attacks, the slime flinches, the effect sounds.
    void Attack();
    int hits() const { return hits_; }
    // Strike by itself every second (--autoplay).
    bool autoplay = false;

    void Start() override;
    void Update(float dt) override;

    // --- wired by the builder ---
    Animator* hero = nullptr;
    Animator* slime = nullptr;
    std::vector<SpriteRenderer*> roadTiles;
    SpriteRenderer* goddess = nullptr;
    AudioSource* music = nullptr;
    AudioSource* effect = nullptr;
    Text* turnLabel = nullptr;
    Text* hitsLabel = nullptr;
    Image* timerFill = nullptr;

private:
    float time_ = 0.0f;
    float attackLeft_ = 0.0f;
    float autoplayWait_ = 1.0f;
    int hits_ = 0;
    int shownHits_ = -1;
    int turns_ = -1;
};

// Moves the stress scene's sprites and changes one label a second, as a battle's counters do.
class DevStressDriver : public Component {
public:
    struct Mover {
        SpriteRenderer* sprite = nullptr;
        float vx = 0.0f;
        float vy = 0.0f;
    };
    std::vector<Mover> movers;
    Text* counter = nullptr;
    AudioSource* fadeOut = nullptr;
    AudioSource* fadeIn = nullptr;

    void Start() override;
    void Update(float dt) override;

private:
    float time_ = 0.0f;
    int shown_ = -1;
};

}  // namespace rr
