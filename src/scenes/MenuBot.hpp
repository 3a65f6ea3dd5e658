#pragma once

// The --autoplay player of the main scene's menus, as a person plays them: on every visit it
// opens the ability list and, when no ability is being learned (or the one being learned is
// mastered), chooses the first one listed that is not mastered; then it starts a quest: the
// dragon when it has come, else the newest listed quest without the danger mark (one not yet
// cleared before one cleared), else the newest. It taps only what a finger could: buttons that are
// shown, fully faded in and take taps, with a short human pause between taps, through the buttons'
// own click.

#include <cstdint>
#include <memory>

namespace rr {

class AbilityListView;
class Button;
class Engine;
class MainSceneManager;
class MainView;
class QuestListView;

class MenuBot {
public:
    explicit MenuBot(bool answerReviewYes = false) : answerReviewYes(answerReviewYes) {}

    // Call once after every frame.
    void AfterFrame(Engine& engine);

    // Game time of the bot's last tap (negative before the first).
    double LastTapAt() const { return lastTapAt; }
    // Quests started from the menu so far.
    int QuestsChosen() const { return questsChosen; }

    // Whether a finger could tap `button` now: active, interactable under its groups, and
    // every group above it fully shown.
    static bool Tappable(const Button& button);

private:
    enum class Step : std::uint8_t { Enter, Abilities, CloseAbilities, Quests, ChooseQuest, Done };

    bool TapWhenReady(Button& button, double now);
    void AnswerReview(Engine& engine, double now);
    void Abilities(double now);
    void ChooseQuest(double now);

    // The main scene being played, and its menu and lists, while `life` holds.
    std::weak_ptr<const void> life;
    const MainSceneManager* manager = nullptr;
    MainView* menu = nullptr;
    AbilityListView* abilities = nullptr;
    QuestListView* quests = nullptr;
    Step step = Step::Enter;
    std::uint64_t nextSearch = 0;
    double nextTapAt = 0.0;
    double lastTapAt = -1.0;
    int questsChosen = 0;
    bool answerReviewYes = false;
};

}  // namespace rr
