#pragma once

// The standard sound objects of a scene, "BgmManager" with its five music sources and
// "SeManager" with its six effect sources, are authored once in assets/Prefabs/Sound.json; scene
// files include it. This places them in a scene built in code (tests). The managers read the
// sound switches when they awake, so the preference store must be installed (GameServices)
// first.

namespace rr {

class BgmManager;
class Scene;
class SeManager;

class SoundObjects {
public:
    struct Managers {
        BgmManager& bgm;
        SeManager& se;
    };

    static Managers Add(Scene& scene);
};

}  // namespace rr
