#pragma once

// Builds the standard sound objects of a scene in one call: "BgmManager" with its five music
// sources as children and "SeManager" with its six effect sources, every clip preloaded so the
// first play does not stall. The managers read the sound switches when they awake, so the
// preference store must be installed (GameServices) before the scene is built.

namespace rr {

class BgmManager;
class GameObject;
class Scene;
class SeManager;

class SoundObjects {
public:
    struct Managers {
        BgmManager& bgm;
        SeManager& se;
    };

    // Music clips loop except the victory fanfare.
    static BgmManager& AddBgm(Scene& scene, GameObject* parent = nullptr);
    static SeManager& AddSe(Scene& scene, GameObject* parent = nullptr);
    static Managers Add(Scene& scene, GameObject* parent = nullptr);
};

}  // namespace rr
