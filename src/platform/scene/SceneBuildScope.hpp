#pragma once

#include "platform/scene/Scene.hpp"

namespace rr {

// Holds back Awake while a piece of a scene is built, so that components can be wired to each
// other first. Finish() awakes every component created in the meantime (in creation order);
// leaving the scope without Finish (an error while building) awakes none.
class SceneBuildScope {
public:
    explicit SceneBuildScope(Scene& scene) : scene_(scene) { scene_.BeginBuild(); }
    ~SceneBuildScope() {
        if (!finished_)
            scene_.AbortBuild();
    }
    SceneBuildScope(const SceneBuildScope&) = delete;
    SceneBuildScope& operator=(const SceneBuildScope&) = delete;

    void Finish() {
        finished_ = true;
        scene_.EndBuild();
    }

private:
    Scene& scene_;
    bool finished_ = false;
};

}  // namespace rr
