#include "app/web/WebBridge.hpp"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <optional>
#include <vector>

#include "app/RunRecord.hpp"
#include "battle/AbstractBattleController.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/PlayerViewModel.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/services/FilePreferenceStore.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/StorageNotices.hpp"
#include "platform/services/Translation.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/ui/FocusNavigator.hpp"
#include "platform/ui/Text.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/ui/ScrollView.hpp"
#include "panels/StorageNoticeView.hpp"
#include "scenes/ListExample.hpp"
#include "scenes/MenuBot.hpp"

namespace rr {

namespace {

RecordWriter* sessionRecord = nullptr;
// The bridge of the run, and the engine it last saw a frame of; the page asks them (rr_state).
WebBridge* bridge = nullptr;
const Engine* bridgeEngine = nullptr;

// The page's next notice, or nothing once there are no more.
std::optional<std::string> NextPageNotice() {
    const int length = EM_ASM_INT({
        var text = window.rrGame ? window.rrGame.nextNotice() : null;
        if (text === null) return -1;
        window.rrGame.heldNotice = text;
        return lengthBytesUTF8(text);
    });
    if (length < 0)
        return std::nullopt;
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    EM_ASM({ stringToUTF8(window.rrGame.heldNotice, $0, $1); }, text.data(),
           static_cast<int>(text.size()));
    return std::string(text.data(), static_cast<std::size_t>(length));
}

std::string BattleJson(const AbstractBattleController& battle) {
    const EnemyViewModel* enemy = battle.CurrentEnemy().get();
    const PlayerViewModel* hero = battle.HeroViewModel().get();
    // Until a quest has set up both view models the page gets ready alone, without the other
    // fields.
    if (enemy == nullptr || hero == nullptr)
        return "{\"ready\":false}";
    const Button* attack = battle.AttackButton();
    // Taps on the attack button strike now.
    const bool ready = battle.HasInitialized() && !battle.IsDeadCharacter() &&
                       enemy->CurrentHp() > 0 && attack != nullptr && attack->IsInteractable();
    char timer[16];
    // Two decimals hold the text steady over small timer steps: 0.501 and 0.504 both read 0.50, so
    // the page is not told.
    std::snprintf(timer, sizeof timer, "%.2f", static_cast<double>(enemy->CurrentTimerRatio()));
    const int enemies =
        battle.CurrentQuest() ? static_cast<int>(battle.CurrentQuest()->Enemies().size()) : 0;
    return std::string("{\"ready\":") + (ready ? "true" : "false") +
           ",\"enemy\":" + std::to_string(battle.CurrentEnemyIndex()) +
           ",\"enemies\":" + std::to_string(enemies) +
           ",\"enemyHp\":" + std::to_string(enemy->CurrentHp()) +
           ",\"enemyMaxHp\":" + std::to_string(enemy->MaxHp()) + ",\"timer\":" + timer +
           ",\"heroHp\":" + std::to_string(hero->CurrentHp()) +
           ",\"heroMaxHp\":" + std::to_string(hero->MaxHp()) + "}";
}

std::string ListJson(const ListExample& list) {
    char offset[32];
    std::snprintf(offset, sizeof offset, "%.1f", static_cast<double>(list.List()->offset()));
    char max[32];
    std::snprintf(max, sizeof max, "%.1f", static_cast<double>(list.List()->maxOffset()));
    return std::string("{\"offset\":") + offset + ",\"max\":" + max +
           ",\"picked\":" + std::to_string(list.Picked()) + "}";
}

// "Canvas/Menu/QuestButton": the names from the scene's top down.
std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// The button the keys' focus shows on, or null while it is hidden.
std::string FocusJson(const Engine& engine) {
    const FocusNavigator& focus = engine.focus();
    const Button* button = focus.shown() ? focus.focused() : nullptr;
    return button ? "\"" + PathOf(button->gameObject()) + "\"" : std::string("null");
}

}  // namespace

const std::string& WebBridge::ButtonsJson(const Engine& engine) {
    if (engine.frameCount() < nextButtons_)
        return buttons_;
    nextButtons_ = engine.frameCount() + 10;
    const Scene* scene = engine.currentScene();
    const Vec2 area = scene ? scene->screenSize() : Vec2{};
    buttons_ = "[";
    if (scene != nullptr && area.x > 0.0f && area.y > 0.0f) {
        for (const Button* button : scene->FindObjectsOfType<Button>()) {
            const RectTransform* rect = button->gameObject().GetComponent<RectTransform>();
            if (rect == nullptr || !MenuBot::Tappable(*button))
                continue;
            const PixelRect r = rect->ScreenRect();
            char at[96];
            std::snprintf(at, sizeof at, "\"x\":%.4f,\"y\":%.4f,\"w\":%.4f,\"h\":%.4f",
                          static_cast<double>((r.x + r.w / 2) / area.x),
                          static_cast<double>((r.y + r.h / 2) / area.y),
                          static_cast<double>(r.w / area.x), static_cast<double>(r.h / area.y));
            if (buttons_.size() > 1)
                buttons_ += ",";
            // What the button says, as the player reads it (in the game's language).
            const Text* label = button->gameObject().GetComponentInChildren<Text>();
            buttons_ += "{\"path\":\"" + PathOf(button->gameObject()) + "\",\"label\":" +
                        Json(label ? label->text : std::string()).dump() + "," + at + "}";
        }
    }
    buttons_ += "]";
    return buttons_;
}

bool WebBridge::noticesWaiting_ = false;

void WebBridge::NoticesWaiting() {
    noticesWaiting_ = true;
}

WebBridge::WebBridge(const PreferenceStore& preferences) {
    // The page words the notice of a preference file that could not be used, unless the game
    // has one of its own already (the store's reports come first).
    if (const auto* file = dynamic_cast<const FilePreferenceStore*>(&preferences)) {
        const bool problem = !file->OpenProblem().empty();
        EM_ASM(
            {
                if (window.rrGame)
                    window.rrGame.onStoreOpened(!!$0, !!$1, !!$2);
            },
            problem, file->OpenedFromBackup(), StorageNotices::Pending());
    }
    TakePageNotices();
    bridge = this;
}

void WebBridge::TakePageNotices() {
    noticesWaiting_ = false;
    bool added = false;
    while (std::optional<std::string> text = NextPageNotice()) {
        StorageNotices::Report(*text);
        reported_.push_back(std::move(*text));
        added = true;
    }
    if (added)
        notices_ = Json(reported_).dump();
}

WebBridge::~WebBridge() {
    watching_.Dispose();
    if (bridge == this) {
        bridge = nullptr;
        bridgeEngine = nullptr;
    }
}

void WebBridge::AfterFrame(const Engine& engine) {
    // Only what must follow every frame: the strikes are counted as they land.
    if (const AbstractBattleController* battle = battle_.Find(engine))
        Watch(battle->CurrentEnemy());
    if (noticesWaiting_)
        TakePageNotices();
    // The page's own words follow the game's language from the first frame, whether or not
    // anything reads the state.
    if (const std::string& language = Translation::Language(); language != reportedLanguage_) {
        reportedLanguage_ = language;
        EM_ASM({ if (window.rrGame && window.rrGame.onLanguage) window.rrGame.onLanguage(UTF8ToString($0)); },
               language.c_str());
    }
    bridgeEngine = &engine;
}

const std::string& WebBridge::StateJson(const Engine& engine) {
    const AbstractBattleController* battle = battle_.Find(engine);
    const ListExample* list = list_.Find(engine);
    const StorageNoticeView* notice = notice_.Find(engine);
    if (battle != nullptr)
        Watch(battle->CurrentEnemy());
    const Scene* scene = engine.currentScene();
    std::string json =
        "{\"lang\":\"" + Translation::Language() + "\",\"scene\":\"" +
        (scene ? scene->name() : std::string()) +
        "\",\"strikes\":" + std::to_string(strikes_) + ",\"damage\":" + std::to_string(damage_) +
        ",\"notices\":" + notices_ +
        ",\"noticesPending\":" + (StorageNotices::Pending() ? "true" : "false") +
        ",\"notice\":" +
        (notice && notice->IsOpen() && notice->messageText ? Json(notice->messageText->text).dump()
                                                           : std::string("null")) +
        ",\"battle\":" + (battle ? BattleJson(*battle) : "null") +
        ",\"list\":" + (list ? ListJson(*list) : "null") + ",\"buttons\":" + ButtonsJson(engine) +
        ",\"focus\":" + FocusJson(engine) + "}";
    shown_ = std::move(json);
    return shown_;
}

const std::string* WebBridge::CurrentState() {
    if (bridge == nullptr || bridgeEngine == nullptr)
        return nullptr;
    return &bridge->StateJson(*bridgeEngine);
}

// Follows the damage the current enemy takes; the controller makes a new enemy for each fight.
void WebBridge::Watch(const std::shared_ptr<EnemyViewModel>& enemy) {
    // This runs after each frame of a battle, so an enemy already watched must not be subscribed
    // to again, or each strike would count twice.
    if (enemy == nullptr || enemy == watched_.lock())
        return;
    watching_.Dispose();
    watched_ = enemy;
    watching_ = enemy->DamageObservable().Subscribe([this](const std::int32_t& damage) {
        // A hit of 0 is no strike and leaves both totals alone.
        if (damage > 0) {
            ++strikes_;
            damage_ += damage;
        }
    });
}

void WebBridge::SetSessionRecord(RecordWriter* record) {
    sessionRecord = record;
}

}  // namespace rr

// The session's rolling record written out to its last frame, for the page to hand over as a
// download with a bug report (web/glue.js: rrGame.downloadRecord reads it from the save
// folder). Returns 0 when the game keeps none.
extern "C" EMSCRIPTEN_KEEPALIVE int rr_session_record() {
    if (rr::sessionRecord == nullptr || rr::sessionRecord->finished())
        return 0;
    rr::sessionRecord->Sync();
    return 1;
}

// The page's safe area (web/glue.js: the CSS safe-area insets, in the canvas's pixels), given
// before main() and again whenever it changes; the canvases keep their widgets inside it from
// the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void rr_set_safe_area(double top, double right, double bottom,
                                                      double left) {
    // The page's numbers arrive as doubles; the order runs clockwise from the top, as CSS insets
    // do.
    rr::Canvas::SetSafeArea({static_cast<float>(top), static_cast<float>(right),
                             static_cast<float>(bottom), static_cast<float>(left)});
}

// What the game reports of itself now (WebBridge.hpp), handed to the page as
// window.rrGame.stateText; none before the first frame. Asked by the page between frames, so
// that building it costs the frames nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void rr_state() {
    const std::string* state = rr::WebBridge::CurrentState();
    EM_ASM(
        {
            if (window.rrGame)
                window.rrGame.stateText = $0 ? UTF8ToString($0) : null;
        },
        state ? state->c_str() : nullptr);
}

// The page has notices for the game's list; the bridge takes them after the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void rr_page_notices() {
    rr::WebBridge::NoticesWaiting();
}
