#include "scenes/AutoplayBot.hpp"

#include "battle/AbstractBattleController.hpp"
#include "panels/YesNoView.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "save/GameSettings.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "scenes/DebugSceneManager.hpp"

namespace rr {

namespace {

// How long the end of a fight stays on screen before the scene starts again.
constexpr double PauseAfterFight = 2.0;

}  // namespace

AutoplayBot::AutoplayBot(float tapsPerSecond, std::uint64_t seed)
    : meanInterval(1.0f / tapsPerSecond) {
    // xorshift must not start at 0; any other seed gives its own rhythm.
    const auto mixed = static_cast<std::uint32_t>(seed ^ (seed >> 32));
    if (mixed != 0)
        this->seed ^= mixed;
    if (this->seed == 0)
        this->seed = 0x2545F491u;
}

float AutoplayBot::NextInterval() {
    // xorshift: a varied rhythm, the same for the same seed.
    seed ^= seed << 13;
    seed ^= seed >> 17;
    seed ^= seed << 5;
    const float jitter = static_cast<float>(seed % 1000u) / 1000.0f;  // 0..1
    return meanInterval * (2.0f / 3.0f + (2.0f / 3.0f) * jitter);
}

void AutoplayBot::AfterFrame(Engine& engine) {
    Scene* current = engine.currentScene();
    if (!current)
        return;
    // The scene is searched once, when it is new: a search looks at every component.
    if (life.expired()) {
        // A scene without a battle to play is looked at again only now and then.
        if (engine.frameCount() < nextSearch)
            return;
        manager = current->FindObjectOfType<DebugSceneManager>();
        controller = manager ? manager->battleController
                             : current->FindObjectOfType<AbstractBattleController>();
        offer = current->FindObjectOfType<YesNoView>();
        if (!controller) {
            nextSearch = engine.frameCount() + 30;
            return;
        }
        life = controller->Lifetime();
        holdToStrike = GameSettings::Current().holdToStrike;
        nextTap = engine.time() + NextInterval();
        endedAt = -1.0;
        answered = false;
        reloading = false;
        ++fightsStarted;
    }
    const double now = engine.time();

    if (manager && manager->FightEnded()) {
        if (endedAt < 0.0) {
            endedAt = now;
            ++fightsEnded;
        }
        if (!reloading && now - endedAt >= PauseAfterFight) {
            engine.LoadScene(current->name());
            reloading = true;
        }
        return;
    }

    // The video offer of the main game's controller: watch the video.
    if (!answered) {
        if (offer) {
            Button* yes = &offer->YesButton();
            if (yes && yes->IsInteractable() && yes->gameObject().activeInHierarchy()) {
                if (const auto* group = offer->gameObject().GetComponent<WidgetGroup>();
                    group && group->interactable && group->alpha >= 1.0f) {
                    yes->Click();
                    lastTapAt = now;
                    answered = true;
                }
            }
        }
    }

    const AbstractQuest* quest = controller->CurrentQuest();
    const bool resting =
        manager && fightsStarted % 3 == 0 && quest &&
        controller->CurrentEnemyIndex() + 1 >= static_cast<int>(quest->Enemies().size());
    Button* attack = controller->AttackButton();
    if (holdToStrike) {
        Hold(attack, !resting && attack && attack->gameObject().activeInHierarchy(), now);
        return;
    }
    if (!resting && now >= nextTap && attack && attack->IsInteractable()) {
        attack->Click();
        lastTapAt = now;
        nextTap = now + NextInterval();
    }
}

void AutoplayBot::Hold(Button* attack, bool hold, double now) {
    if (!attack)
        return;
    if (!hold) {
        if (attack->held())
            attack->SetHeld(false);
        return;
    }
    if (!attack->held()) {
        if (!attack->IsInteractable())
            return;
        // The press strikes as a tap does; the hold does the rest.
        attack->Click();
        attack->SetHeld(true);
    }
    if (attack->IsInteractable())
        lastTapAt = now;
}

}  // namespace rr
