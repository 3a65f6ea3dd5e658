#pragma once

// The story after the hero's death: the world darkens around the fallen hero, the goddess comes
// into view and speaks her messages (hurried by taps on the cancel button), fades away, and the
// hero rises and walks off into the dark while the closing message is typed. It changes no game
// state; the caller has stored the reborn hero before and leaves the scene after.
//
// Placed with the prefab Prefabs/GameOverStory, which expects the battle stage of
// Prefabs/BattleStage beside it: the hero at /Player, the intermediate cover at
// /CameraRig/Main Camera/BlackIntermediateCover, and a BattleCamera and a BgmManager in the
// scene. The goddess, her shadow (her object's first child), both covers and the label start
// invisible or empty; the story's widget group starts inert and lets taps through.

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class Animator;
class GameObject;
class Button;
class Image;
class PlayerBehaviour;
class SceneFields;
class SpriteRenderer;
class Text;
class Transform;

class GameOverController : public Component {
public:
    static constexpr float TypingSecondsPerUnit = 0.075f;
    static constexpr float ClosingSecondsPerUnit = 0.15f;
    static constexpr float PauseBeforeMessage = 0.1f;

    void Read(SceneFields& fields);

    // Starts the story; the handle ends when the story has ended.
    RoutineHandle StartGameOverRoutine();

    std::vector<std::string> messageList;
    std::string lastMessage;
    PlayerBehaviour* player = nullptr;
    Animator* goddess = nullptr;
    Image* blackCover = nullptr;
    SpriteRenderer* blackIntermediateCover = nullptr;
    Text* messageText = nullptr;
    Button* cancelButton = nullptr;
    Transform* lastPosition = nullptr;
    // Authored: objects of the fight put away when the story begins ("hideWhenStarting"; the
    // attack button, whose place the messages take).
    std::vector<GameObject*> hideWhenStarting;

private:
    Routine Story();
    Routine AppearCharacters();
    Routine ShowMessages();
    Routine DisappearCharacters();

    SpriteRenderer& GoddessSprite() const;
    SpriteRenderer& GoddessShadow() const;
    Animator& HeroAnimator() const;
};

}  // namespace rr
