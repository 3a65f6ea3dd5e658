#pragma once

// What the page sees of the game (window.rrGame.state): the scene, in a battle the fight as its
// controller holds it, in the list sample the list's scroll and the row picked, and the buttons
// a finger could tap now, by path, with their centres as shares of the game's area (from the
// top left, with their widths and heights), so that a test taps them wherever the screen's shape
// puts them and sees that they keep out of the safe area's insets; only read. The page gives the
// game its safe area through rr_set_safe_area (WebBridge.cpp).
// Strikes that dealt damage are counted from the enemies' damage streams. The count is kept in a
// file of the bridge's own in the save folder (never in the player's preference file), written the
// way the preference store writes, so that a reload shows what the browser's storage gave back. The
// page is told only when something it sees has changed. Built for the web only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {

class AbstractBattleController;
class EnemyViewModel;
class RecordWriter;
class FilePreferenceStore;
class ListExample;

// The scene's component of type T, kept while it lives; a scene without one is searched again
// only now and then, since a search looks at every component.
template <class T>
class SceneSearch {
public:
    const T* Find(const Engine& engine) {
        if (!life_.expired())
            return found_;
        found_ = nullptr;
        const Scene* scene = engine.currentScene();
        if (scene == nullptr || engine.frameCount() < nextSearch_)
            return nullptr;
        found_ = scene->FindObjectOfType<T>();
        if (found_ != nullptr)
            life_ = found_->Lifetime();
        else
            nextSearch_ = engine.frameCount() + 30;
        return found_;
    }

private:
    const T* found_ = nullptr;
    std::weak_ptr<const void> life_;
    std::uint64_t nextSearch_ = 0;
};

class WebBridge {
public:
    // Opens the bridge's file in `saveFolder`.
    explicit WebBridge(const std::string& saveFolder);
    ~WebBridge();
    WebBridge(const WebBridge&) = delete;
    WebBridge& operator=(const WebBridge&) = delete;

    // After each frame: stores a changed count and tells the page.
    void AfterFrame(const Engine& engine);
    // The session's rolling record, which the page may ask for (rr_session_record); null
    // when none is kept. Not owned: the run clears it before the record goes.
    static void SetSessionRecord(RecordWriter* record);

private:
    void Watch(const std::shared_ptr<EnemyViewModel>& enemy);
    // The tappable buttons as JSON, looked for every few frames (a search looks at every
    // component).
    const std::string& ButtonsJson(const Engine& engine);

    std::unique_ptr<FilePreferenceStore> store_;
    long saved_ = -1;  // the count a previous visit stored, as read at start
    long strikes_ = 0;
    long stored_ = 0;
    long long damage_ = 0;
    SceneSearch<AbstractBattleController> battle_;
    SceneSearch<ListExample> list_;
    std::weak_ptr<EnemyViewModel> watched_;
    Disposable watching_;
    std::string shown_;
    std::string buttons_ = "[]";
    std::uint64_t nextButtons_ = 0;
};

}  // namespace rr
