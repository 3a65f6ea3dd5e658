#include "platform/engine/Engine.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "platform/render/SceneRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/ComponentTypes.hpp"
#include "platform/scenefile/EngineComponents.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/scenefile/Theme.hpp"
#include "platform/services/AssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Trace.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/PointerRouter.hpp"

namespace rr {

Engine::Engine(Backend& backend)
    : backend_(&backend),
      componentTypes_(std::make_unique<ComponentTypes>()),
      renderer_(std::make_unique<SceneRenderer>()),
      pointers_(std::make_unique<PointerRouter>()),
      focus_(std::make_unique<FocusNavigator>()) {
    RegisterEngineComponents(*componentTypes_);
    renderer_->pictureCovers = backend_;
}

Engine::~Engine() {
    if (scene_)
        scene_->Teardown();
    scene_.reset();
    if (persistent_)
        persistent_->Teardown();
    persistent_.reset();
}

Scene& Engine::persistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>(*this, "persistent");
        persistent_->BeginFrame(ticks_, frame_);
        persistent_->SetScreenSize(backend_->ScreenSize());
    }
    return *persistent_;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

namespace {

// Scene names are plain words: anything else ("../x", "a/b") is never taken for a file path.
bool IsSceneWord(std::string_view name) {
    if (name.empty())
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool HasSceneFile(std::string_view name) {
    const AssetCatalogue* assets = GameServices::AssetsOrNull();
    return assets != nullptr && IsSceneWord(name) && assets->Exists("Scenes/" + std::string(name));
}

// The keys' focus frame as the theme draws it; none without a theme or its colour.
std::optional<FocusNavigator::Look> FocusLook() {
    constexpr const char* kTheme = "Prefabs/Theme";
    const AssetCatalogue* assets = GameServices::AssetsOrNull();
    if (assets == nullptr || !assets->Exists(kTheme))
        return std::nullopt;
    const Theme theme = Theme::Read(*assets->LoadJson(kTheme), assets->FileName(kTheme));
    const std::optional<Color> color = theme.FindColor("focus");
    if (!color)
        return std::nullopt;
    return FocusNavigator::Look{*color, theme.FindSize("focusRing").value_or(0.0f),
                                theme.FindSize("focusGap").value_or(0.0f)};
}

}  // namespace

bool Engine::HasScene(std::string_view name) const {
    return builders_.find(std::string(name)) != builders_.end() || HasSceneFile(name);
}

void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        throw std::invalid_argument("LoadScene: no scene is registered as \"" + std::string(name) +
                                    "\" and there is no scene file \"Scenes/" +
                                    std::string(name) + "\"");
    }
    pending_ = std::string(name);
    hasPending_ = true;
}

Vec2 Engine::screenSize() const {
    return backend_->ScreenSize();
}

void Engine::DoLoad() {
    hasPending_ = false;
    const std::string name = pending_;
    pointers_->Clear();
    focus_->Clear();
    if (scene_) {
        scene_->Teardown();
        scene_.reset();
    }
    scene_ = std::make_unique<Scene>(*this, name);
    ++sceneLoads_;
    Scene& scene = *scene_;
    TraceEvent("scene", Json{{"name", name}});
    scene.BeginFrame(ticks_, frame_);
    scene.BeginBuild();
    try {
        const auto builder = builders_.find(name);
        if (builder != builders_.end())
            builder->second(scene);
        else
            SceneFile::Build(scene, "Scenes/" + name);
    } catch (...) {
        // A scene that could not be built is not run: nothing of it awakes, and it is dropped.
        scene.AbortBuild();
        scene_.reset();
        throw;
    }
    scene.EndBuild();
}

bool Engine::Step() {
    if (!scene_ && hasPending_)
        DoLoad();
    frameInput_.Clear();
    backend_->BeginFrame(frameInput_);
    deltaTicks_ = frameInput_.dtTicks > 0 ? frameInput_.dtTicks : 0;
    deltaTime_ = static_cast<float>(FrameClock::ToSeconds(deltaTicks_));
    ticks_ += deltaTicks_;
    ++frame_;
    input_.Apply(frameInput_);
    if (frameInput_.quit)
        quit_ = true;

    drawList_.Clear();
    if (persistent_) {
        Scene& kept = *persistent_;
        kept.BeginFrame(ticks_, frame_);
        kept.SetScreenSize(backend_->ScreenSize());
        kept.StartPending();
        kept.UpdateComponents(deltaTime_);
        kept.AdvanceTimers();
        kept.FlushDestroyed();
    }
    if (scene_) {
        Scene& scene = *scene_;
        scene.BeginFrame(ticks_, frame_);
        scene.SetScreenSize(backend_->ScreenSize());
        scene.StartPending();
        for (const PointerEvent& e : input_.pointerEvents())
            pointers_->Dispatch(scene, e);
        for (const WheelEvent& e : input_.wheel())
            pointers_->Dispatch(scene, e);
        focus_->Step(scene, input_);
        scene.UpdateComponents(deltaTime_);
        scene.AdvanceTimers();
        scene.FlushDestroyed();
        if (backend_->WantsDrawList()) {
            renderer_->Render(scene, drawList_);
            if (focus_->shown() && !focus_->hasLook())
                focus_->SetLook(FocusLook());
            focus_->Draw(scene, drawList_);
        }
    }
    backend_->Present(drawList_);
    if (hasPending_)
        DoLoad();
    return !quit_;
}

void Engine::Run() {
    while (Step()) {
    }
}

}  // namespace rr
