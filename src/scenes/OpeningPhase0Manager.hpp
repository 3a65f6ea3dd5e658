#pragma once

// Drives the scene "opening0", the first half of a new player's tutorial: the prologue (two
// pages of lines rising into view over black), the tutorial fight (the hero walks in, the
// tutorial messages explain the attack button, the explanation panel appears and only then does
// the enemy's timer run), and after the win the tutorial quest's rewards with the goddess's
// comments, cut short by a sudden blow; then "opening1".
//
// Nothing in this scene can be tapped to hurry it: the stories run by time. The fight cannot be
// lost (the battle controller revives a dead hero), so the failure callback is an error.
//
// The save written here keeps FinishedTutorial false: a player who leaves before the end of
// "opening1" starts the tutorial again at the next launch.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "records/OpeningQuest.hpp"
#include "records/SaveData.hpp"

namespace rr {

class AbilityLearnView;
class BlackCover;
class Engine;
class Image;
class LevelUpView;
class Opening0BattleController;
class SceneFields;
class SpriteRenderer;
class Text;
class WidgetGroup;

class OpeningPhase0Manager : public Component {
public:
    static constexpr const char* kSceneName = "opening0";
    static constexpr const char* kNextScene = "opening1";

    // Prologue: the wait before each line, its rise and fade-in, the pause with the music
    // faded between the pages, the hold after the last line and the fade-out of all lines.
    static constexpr float LineDelay = 0.75f;
    static constexpr float LineAppear = 1.0f;
    static constexpr float PageChangePause = 1.25f;
    static constexpr float PrologueHold = 1.5f;
    static constexpr float LinesFadeOut = 0.25f;
    static constexpr float PrologueEndPause = 0.5f;
    // The rise of a prologue line, as a share of the screen height.
    static constexpr float RiseShareOfScreen = 0.03125f;
    // Tutorial messages: typing time per UTF-16 code unit and the hold of a typed message.
    static constexpr float TutorialSecondsPerUnit = 0.075f;
    static constexpr float MessageHold = 1.5f;
    static constexpr float CoverFade = 0.5f;
    static constexpr float DescriptionFade = 0.5f;
    // The goddess's comments during the result.
    static constexpr float CommentSecondsPerUnit = 0.08f;
    static constexpr float ResultCoverFade = 1.0f;
    static constexpr float ResultPause = 0.5f;
    // The blow: the camera's punch upwards, in world units, its time, vibrato and elasticity.
    static constexpr float PunchHeight = 0.5f;
    static constexpr float PunchDuration = 3.0f;
    static constexpr int PunchVibrato = 10;
    static constexpr float PunchElasticity = 1.0f;
    // The cover darkening before "opening1" is loaded.
    static constexpr float LeaveFade = 1.5f;
    // The sudden blow's flash and the attacker's shape, inside the camera's 3 s shake.
    static constexpr float BlowFlashAlpha = 0.85f;
    static constexpr float BlowFlashFade = 0.45f;
    static constexpr float BlowShadeAlpha = 0.85f;
    static constexpr float BlowLungeTime = 0.18f;
    static constexpr float BlowShadeHold = 0.6f;
    static constexpr float BlowShadeFade = 1.0f;


    // "battleController", "blackCover", "levelUpView", "abilityLearnView", "openingQuestAsset"
    // (an asset path), "openingMessageTextListStep0" and "openingMessageTextListStep1" (the
    // prologue's labels), "messageText", "messageList" (the tutorial messages),
    // "descriptionGroup" (the explanation panel) and the goddess's three lines
    // "abilityComment", "levelComment" and "blowMessage".
    void Read(SceneFields& fields);

    Opening0BattleController* battleController = nullptr;
    BlackCover* blackCover = nullptr;
    LevelUpView* levelUpView = nullptr;
    AbilityLearnView* abilityLearnView = nullptr;
    std::string openingQuestAsset;
    std::vector<Text*> openingMessageTextListStep0;
    std::vector<Text*> openingMessageTextListStep1;
    Text* messageText = nullptr;
    std::vector<std::string> messageList;
    WidgetGroup* descriptionGroup = nullptr;
    std::string abilityComment;
    std::string levelComment;
    std::string blowMessage;
    // Authored: the index of the tutorial message from which both status panels show
    // ("statusShownFromMessage"; by default only once the messages are done).
    int statusShownFromMessage = 0;
    // Authored, optional: the blow's white flash over the screen ("blowFlash", starting clear)
    // and the attacker's dark shape ("blowAttacker", a sprite starting clear where it ends).
    Image* blowFlash = nullptr;
    SpriteRenderer* blowAttacker = nullptr;
    // How far (world units, along x) the attacker's shape lunges in from ("blowLunge").
    float blowLunge = 0.0f;

    // The record as loaded on creation: the state before the quest.
    const rr::SaveData& SaveData() const { return *saveData; }
    // The player fights: the tutorial messages are done and the enemy's timer runs.
    bool TutorialDone() const { return tutorialDone; }

protected:
    void Awake() override;
    void Start() override;

private:
    Routine Run();
    Routine Prologue();
    // Moves the label down by a thirty-second of the screen height, then tweens it back while
    // it turns opaque white; ends when the move ends.
    Routine Appear(Text& text, float duration);
    Routine Tutorial();
    Routine SucceedRoutine();
    Routine Result(rr::SaveData before, rr::SaveData after);
    Routine ShowMessage(std::string message);
    Routine BlowStrikes();
    void OnSucceedQuest();
    [[noreturn]] void OnFailedQuest();
    void ShowStatusViews(bool shown);

    std::shared_ptr<const OpeningQuest> quest;
    std::optional<rr::SaveData> saveData;
    bool tutorialDone = false;
};

}  // namespace rr
