#pragma once

// The farewell story that opens the ending: the screen opens from black, the hero walks in and
// stops, the world behind the figures darkens, a first line is typed, the goddess comes into
// view and speaks her messages (hurried by taps on the cancel button), she fades away, the
// world lightens, the hero walks off, and a closing line is typed on a black screen. It
// changes no game state and leaves the music to the scene.
//
// The hero and the goddess each carry their shadow sprite as their object's first child. The
// goddess, both shadows and the intermediate cover start invisible and the label empty. The
// hero sits at the top level (its local and world positions coincide): its entrance is a
// local-position tween towards a world position.

#include <string>
#include <vector>

#include "platform/scene/Component.hpp"

namespace rr {

class Animator;
class Button;
class Image;
class SceneFields;
class SpriteRenderer;
class Text;
class Transform;

class Ending0Controller : public Component {
public:
    static constexpr float TypingSecondsPerUnit = 0.1f;

    // "initialMessage", "messageList", "lastMessage", "player", "goddess", "blackCover",
    // "blackIntermediateCover", "messageText", "playerInitialPosition", "playerLastPosition",
    // "cancelButton" and "lastPosition".
    void Read(SceneFields& fields);

    // Starts the story on this controller; the handle ends when the story has ended.
    RoutineHandle StartEndingRoutine();

private:
    Routine Story();
    Routine AppearCharacters();
    Routine ShowMessages();
    Routine DisappearCharacters();

    // The sprite of the object's first child; Read has checked that it is there.
    static SpriteRenderer& ShadowOf(const Animator& figure);
    SpriteRenderer& GoddessSprite() const;

    std::string initialMessage;
    std::vector<std::string> messageList;
    std::string lastMessage;
    Animator* player = nullptr;
    Animator* goddess = nullptr;
    Image* blackCover = nullptr;
    SpriteRenderer* blackIntermediateCover = nullptr;
    Text* messageText = nullptr;
    Transform* playerInitialPosition = nullptr;
    Transform* playerLastPosition = nullptr;
    Button* cancelButton = nullptr;
    Transform* lastPosition = nullptr;
};

}  // namespace rr
