#pragma once

// What the page sees of the game (window.rrGame.state): the scene, in a battle the fight as its
// controller holds it, in the list sample the list's scroll and the row picked, and the buttons
// a finger could tap now, by path, with their centres as shares of the game's area (from the
// top left, with their widths and heights), so that a test taps them wherever the screen's shape
// puts them and sees that they keep out of the safe area's insets; only read. The page gives the
// game its safe area through rr_set_safe_area (WebBridge.cpp).
// Strikes that dealt damage are counted from the enemies' damage streams, in memory only: nothing
// of what the browser test reads is stored, so the player's storage holds the player's data alone.
// The bridge also hands the page's notices (what it found of the browser's storage: a record set
// aside, the game taken over from another page, a save that could not be read) to the game's list
// of them (StorageNotices), and lists what it handed over in the state, with the text of the
// notice panel while it shows. The state is built only when the page asks for it (rr_state),
// between frames: a frame pays only for counting the strikes. Built for the web only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/rx/Disposable.hpp"
#include "platform/scene/Scene.hpp"

namespace rr {

class AbstractBattleController;
class EnemyViewModel;
class RecordWriter;
class ListExample;
class PreferenceStore;
class StorageNoticeView;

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
    // Tells the page what `preferences` found as it opened the save folder, and takes the
    // page's notices so far.
    explicit WebBridge(const PreferenceStore& preferences);
    ~WebBridge();
    WebBridge(const WebBridge&) = delete;
    WebBridge& operator=(const WebBridge&) = delete;

    // After each frame: takes the page's new notices and follows the current enemy.
    void AfterFrame(const Engine& engine);
    // The state as JSON, of the engine of the last frame; null before the first frame or once
    // the bridge is gone. Valid until the next call.
    static const std::string* CurrentState();
    // The session's rolling record, which the page may ask for (rr_session_record); null
    // when none is kept. Not owned: the run clears it before the record goes.
    static void SetSessionRecord(RecordWriter* record);

    // The page has notices for the game (web/glue.js calls rr_page_notices).
    static void NoticesWaiting();

private:
    void TakePageNotices();
    const std::string& StateJson(const Engine& engine);
    void Watch(const std::shared_ptr<EnemyViewModel>& enemy);
    // The tappable buttons as JSON, looked for every few frames (a search looks at every
    // component).
    const std::string& ButtonsJson(const Engine& engine);

    long strikes_ = 0;
    long long damage_ = 0;
    SceneSearch<AbstractBattleController> battle_;
    SceneSearch<ListExample> list_;
    SceneSearch<StorageNoticeView> notice_;
    std::weak_ptr<EnemyViewModel> watched_;
    Disposable watching_;
    std::string shown_;
    std::string reportedLanguage_;  // the language the page was last told
    std::string buttons_ = "[]";
    std::uint64_t nextButtons_ = 0;
    std::vector<std::string> reported_;  // the texts handed to StorageNotices
    std::string notices_ = "[]";         // the same, as a JSON list
    static bool noticesWaiting_;
};

}  // namespace rr
