#pragma once

// What the page sees of the game (window.rrGame.state): the scene and, in a battle, the fight as
// its controller holds it, only read. Strikes that dealt damage are counted from the enemies'
// damage streams. The count is kept in a file of the bridge's own in the save folder (never in
// the player's preference file), written the way the preference store writes, so that a reload
// shows what the browser's storage gave back. The page is told only when something it sees has
// changed. Built for the web only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/rx/Disposable.hpp"

namespace rr {

class AbstractBattleController;
class EnemyViewModel;
class Engine;
class FilePreferenceStore;

class WebBridge {
public:
    // Opens the bridge's file in `saveFolder`.
    explicit WebBridge(const std::string& saveFolder);
    ~WebBridge();
    WebBridge(const WebBridge&) = delete;
    WebBridge& operator=(const WebBridge&) = delete;

    // After each frame: stores a changed count and tells the page.
    void AfterFrame(const Engine& engine);

private:
    const AbstractBattleController* FindBattle(const Engine& engine);
    void Watch(const std::shared_ptr<EnemyViewModel>& enemy);

    std::unique_ptr<FilePreferenceStore> store_;
    long saved_ = -1;  // the count a previous visit stored, as read at start
    long strikes_ = 0;
    long stored_ = 0;
    long long damage_ = 0;
    const AbstractBattleController* battle_ = nullptr;
    std::weak_ptr<const void> battleLife_;
    std::uint64_t nextSearch_ = 0;
    std::weak_ptr<EnemyViewModel> watched_;
    Disposable watching_;
    std::string shown_;
};

}  // namespace rr
