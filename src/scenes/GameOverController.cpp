#include "scenes/GameOverController.hpp"

#include <stdexcept>

#include "audio/BgmManager.hpp"
#include "battle/BattleCamera.hpp"
#include "battle/PlayerBehaviour.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "records/CameraSize.hpp"
#include "scenes/GoddessSpeech.hpp"

namespace rr {

namespace {

// Searches the scene by type at the moment of the call and throws instead of returning null, so
// callers can use the result directly. `what` serves only the message.
template <class T>
T& Required(const Component& c, const char* what) {
    if (T* found = c.scene().FindObjectOfType<T>())
        return *found;
    throw std::logic_error(std::string("GameOverController: the scene has no ") + what);
}

}  // namespace

void GameOverController::Read(SceneFields& fields) {
    messageList = fields.Strings("messageList");
    lastMessage = fields.String("lastMessage");
    player = &fields.Ref<PlayerBehaviour>("player");
    goddess = &fields.Ref<Animator>("goddess");
    blackCover = &fields.Ref<Image>("blackCover");
    blackIntermediateCover = &fields.Ref<SpriteRenderer>("blackIntermediateCover");
    messageText = &fields.Ref<Text>("messageText");
    cancelButton = &fields.Ref<Button>("cancelButton");
    lastPosition = &fields.ObjectRef("lastPosition").transform();
    // The field is optional; without it the list stays empty and Story hides nothing.
    if (fields.Has("hideWhenStarting"))
        hideWhenStarting = fields.ObjectRefs("hideWhenStarting");
    // The child count is tested first, so GetChild(0) is reached only when a child exists. Passing
    // this check is what lets GoddessShadow dereference without a test.
    if (goddess->transform().childCount() == 0 ||
        goddess->transform().GetChild(0).gameObject().GetComponent<SpriteRenderer>() == nullptr)
        throw std::invalid_argument(
            "GameOverController: the goddess needs her shadow sprite as her first child");
    if (goddess->gameObject().GetComponent<SpriteRenderer>() == nullptr)
        throw std::invalid_argument("GameOverController: the goddess needs a sprite");
}

SpriteRenderer& GameOverController::GoddessSprite() const {
    return *goddess->gameObject().GetComponent<SpriteRenderer>();
}

// Read does not check for this Animator; it is looked up when DisappearCharacters asks for it.
Animator& GameOverController::HeroAnimator() const {
    if (Animator* animator = player->gameObject().GetComponent<Animator>())
        return *animator;
    throw std::logic_error("GameOverController: the hero has no Animator");
}

SpriteRenderer& GameOverController::GoddessShadow() const {
    return *goddess->transform().GetChild(0).gameObject().GetComponent<SpriteRenderer>();
}

RoutineHandle GameOverController::StartGameOverRoutine() {
    return StartRoutine(Story());
}

Routine GameOverController::Story() {
    // From now on taps reach the story's own widgets, and no longer the battle's behind them.
    if (WidgetGroup* group = gameObject().GetComponentInChildren<WidgetGroup>(true)) {
        group->interactable = true;
        group->blocksRaycasts = true;
    }
    // Checked before anything is hidden or tweened, since AppearCharacters dereferences the shadow
    // without a test.
    if (player->Shadow() == nullptr)
        throw std::logic_error("GameOverController: the hero has no shadow sprite");
    for (GameObject* object : hideWhenStarting)
        object->SetActive(false);
    // The phases must not overlap: they tween the same goddess sprites and the same blackCover,
    // which ShowMessages clears before DisappearCharacters darkens it again.
    co_await AppearCharacters();
    co_await Wait(0.25f);
    co_await ShowMessages();
    co_await Wait(0.25f);
    co_await DisappearCharacters();
}

Routine GameOverController::AppearCharacters() {
    TweenColor(*blackIntermediateCover, story_color::Black, 1.5f);
    Required<BattleCamera>(*this, "BattleCamera").ChangeWithAnimation(CameraSize::Size1, 1.5f);
    // The music starts 1 s into the 1.5 s darkening, and the next wait of 0.5 s brings the routine
    // to the end of that darkening and of the camera move.
    co_await Wait(1.0f);
    Required<BgmManager>(*this, "BgmManager").PlayGameOver();
    co_await Wait(0.5f);
    TweenColor(*player->Shadow(), story_color::Pale, 1.5f);
    // The hero's shadow takes 1.5 s, so the goddess starts to appear 0.5 s before it is done.
    co_await Wait(1.0f);
    goddess->Play("Default");
    co_await TweenColor(GoddessSprite(), story_color::White, 1.5f);
    co_await TweenColor(GoddessShadow(), story_color::Pale, 0.7f);
    co_await Wait(0.25f);
}

Routine GameOverController::ShowMessages() {
    co_await TweenColor(*blackCover, story_color::HalfBlack, 0.5f);
    co_await MessageSpeech::Speak(
        *messageText, cancelButton, messageList,
        SpeechPace{TypingSecondsPerUnit, PauseBeforeMessage, true, kGoddessHoldSeconds});
    messageText->text.clear();
    co_await TweenColor(*blackCover, story_color::Clear, 0.5f);
}

Routine GameOverController::DisappearCharacters() {
    TweenColor(GoddessSprite(), story_color::WhiteClear, 3.0f);
    TweenColor(GoddessShadow(), story_color::Black, 3.0f);
    co_await Wait(4.0f);
    GoddessShadow().color = story_color::Clear;
    Animator& hero = HeroAnimator();
    hero.Play("Default");
    // The soul sinks back into the body as he gets up, so the one who walks off is the hero
    // himself, walking, and not his pale picture sliding along with him.
    TweenColor(*player->Shadow(), story_color::WhiteClear, 1.0f);
    co_await Wait(1.0f);
    hero.Play("Walk");
    TweenColor(*blackCover, story_color::Black, 2.5f);
    co_await TweenPosition(player->transform(), lastPosition->position(), 3.0f);
    co_await TypeTextAtPace(*messageText, lastMessage, ClosingSecondsPerUnit);
    Required<BgmManager>(*this, "BgmManager").FadeOutCurrent();
    co_await Wait(1.0f);
    messageText->text.clear();
}

}  // namespace rr
