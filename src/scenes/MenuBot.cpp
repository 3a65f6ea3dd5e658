#include "scenes/MenuBot.hpp"

#include "panels/AbilityListView.hpp"
#include "panels/AbilitySimpleCell.hpp"
#include "panels/MainView.hpp"
#include "panels/QuestCell.hpp"
#include "panels/QuestListView.hpp"
#include "panels/StorageNoticeView.hpp"
#include "panels/YesNoView.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "scenes/EndingSceneManager.hpp"
#include "scenes/MainSceneManager.hpp"

namespace rr {

namespace {

// The pause a person takes before each tap, once the thing to tap is there.
constexpr double TapPause = 0.5;
// How often a scene without a menu is searched for one, in frames.
constexpr std::uint64_t SearchFrames = 15;

}  // namespace

bool MenuBot::Tappable(const Button& button) {
    if (!button.gameObject().activeInHierarchy() || !button.IsInteractable())
        return false;
    return WidgetGroup::FullyFadedIn(button.transform());
}

bool MenuBot::TapWhenReady(Button& button, double now) {
    if (!Tappable(button)) {
        nextTapAt = now + TapPause;
        return false;
    }
    if (now < nextTapAt)
        return false;
    button.Click();
    lastTapAt = now;
    nextTapAt = now + TapPause;
    return true;
}

void MenuBot::AfterFrame(Engine& engine) {
    Scene* scene = engine.currentScene();
    if (!scene)
        return;
    // A notice about the stored data covers the scene: read, then closed, as a person would.
    if (StorageNoticeView* notice = scene->FindObjectOfType<StorageNoticeView>();
        notice != nullptr && notice->IsOpen()) {
        TapWhenReady(*notice->closeButton, engine.time());
        return;
    }
    if (life.expired()) {
        // A search looks at every component: in other scenes only now and then.
        if (engine.frameCount() < nextSearch)
            return;
        nextSearch = engine.frameCount() + SearchFrames;
        AnswerReview(engine, engine.time());
        manager = scene->FindObjectOfType<MainSceneManager>();
        menu = scene->FindObjectOfType<MainView>();
        abilities = scene->FindObjectOfType<AbilityListView>();
        quests = scene->FindObjectOfType<QuestListView>();
        if (!manager || !menu || !abilities || !quests)
            return;
        // The scene's menu and lists live as long as its manager.
        life = manager->Lifetime();
        step = Step::Enter;
        nextTapAt = engine.time() + TapPause;
    }
    const double now = engine.time();
    switch (step) {
        case Step::Enter:
            if (TapWhenReady(menu->AbilityButton(), now))
                step = Step::Abilities;
            break;
        case Step::Abilities:
            Abilities(now);
            break;
        case Step::CloseAbilities:
            if (TapWhenReady(abilities->CloseButton(), now))
                step = Step::Quests;
            break;
        case Step::Quests:
            if (TapWhenReady(menu->QuestButton(), now)) {
                // The dragon's button walks straight into its quest; otherwise the list opens.
                if (manager->QuestStarted()) {
                    ++questsChosen;
                    step = Step::Done;
                } else {
                    step = Step::ChooseQuest;
                }
            }
            break;
        case Step::ChooseQuest:
            ChooseQuest(now);
            break;
        case Step::Done:
            break;
    }
}

void MenuBot::AnswerReview(Engine& engine, double now) {
    EndingSceneManager* ending = engine.currentScene()->FindObjectOfType<EndingSceneManager>();
    if (!ending || ending->Answered())
        return;
    YesNoView& prompt = ending->ReviewView();
    TapWhenReady(answerReviewYes ? prompt.YesButton() : prompt.NoButton(), now);
}

void MenuBot::Abilities(double now) {
    if (!Tappable(abilities->CloseButton())) {
        nextTapAt = now + TapPause;
        return;
    }
    AbilitySimpleCell* choice = nullptr;
    for (AbilitySimpleCell* cell : abilities->Cells()) {
        if (!cell->gameObject().activeSelf() || cell->ShowsMastered())
            continue;
        if (cell->ShowsSelecting()) {
            // Learning one already: keep at it.
            step = Step::CloseAbilities;
            return;
        }
        if (!choice && cell->RowButton().IsInteractable())
            choice = cell;
    }
    if (!choice) {
        step = Step::CloseAbilities;
        return;
    }
    if (TapWhenReady(choice->RowButton(), now))
        step = Step::CloseAbilities;
}

void MenuBot::ChooseQuest(double now) {
    if (!Tappable(quests->CloseButton())) {
        nextTapAt = now + TapPause;
        return;
    }
    // Rows run newest first. A quest not yet cleared comes before one cleared again: the
    // newest row may be a cleared quest whose follower waits for another branch.
    QuestCell* newest = nullptr;
    QuestCell* newestSafe = nullptr;
    QuestCell* newestSafeUncleared = nullptr;
    for (QuestCell* cell : quests->Cells()) {
        if (!cell->gameObject().activeSelf())
            continue;
        if (!newest)
            newest = cell;
        if (cell->ShowsDangerMarker())
            continue;
        if (!newestSafe)
            newestSafe = cell;
        if (!newestSafeUncleared && cell->ShowsNewMarker())
            newestSafeUncleared = cell;
    }
    QuestCell* choice = newestSafeUncleared ? newestSafeUncleared
                        : newestSafe        ? newestSafe
                                            : newest;
    if (choice && TapWhenReady(choice->RowButton(), now)) {
        ++questsChosen;
        step = Step::Done;
    }
}

}  // namespace rr
