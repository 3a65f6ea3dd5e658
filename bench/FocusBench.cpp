// A frame of the menu scene with its quest list open, on the headless backend, with the keys'
// focus hidden (a touch player: the focus costs nothing) and shown (a key player: every frame
// looks for the buttons that can be pressed, to keep the focus on one of them).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/headless/HeadlessBackend.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataUtility.hpp"
#include "scenes/GameComponents.hpp"

namespace rr {
namespace {

void BM_MenuFrame(benchmark::State& state) {
    const bool shown = state.range(0) != 0;
    FileAssetCatalogue assets{RR_ASSETS_DIR};
    MemoryPreferenceStore preferences;
    ScopedServices services{{.preferences = &preferences, .assets = &assets}};
    headless::HeadlessBackend backend;
    backend.SetKeepDrawList(false);
    Engine engine(backend);
    RegisterGameComponents(engine);
    const SaveData fresh = SaveDataUtility::FinishTutorial(
        SaveDataUtility::CreateInitialSaveData("focus-bench"));
    SaveDataUtility::PutSaveData(SaveData(fresh.UserId(), {1, 2, 3, 4, 5}, 0, 5, true,
                                          fresh.PlayerSaveData()));
    engine.LoadScene("main");
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            engine.Step();
    };
    frames(90);  // the menu comes in
    Scene& scene = *engine.currentScene();
    engine.focus().Focus(scene, scene.Get<Button>("Canvas/Menu/QuestButton"));
    backend.KeyDown(Key::Return);
    frames(1);
    backend.KeyUp(Key::Return);
    frames(30);  // the quest list comes in
    if (!shown) {
        backend.Tap({1.0f, 1.0f});  // a touch hides the focus
        frames(1);
    }
    if (engine.focus().shown() != shown) {
        state.SkipWithError("the focus is not as asked");
        return;
    }
    for (auto _ : state)
        engine.Step();
    state.SetLabel(std::string(shown ? "focus shown" : "focus hidden") + " in " + engine.currentScene()->name());
}
BENCHMARK(BM_MenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rr

BENCHMARK_MAIN();
