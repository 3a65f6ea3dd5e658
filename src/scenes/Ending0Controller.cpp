#include "scenes/Ending0Controller.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/animation/ObjectTweens.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scenefile/SceneFields.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GoddessSpeech.hpp"

namespace rr {

namespace {

bool HasShadow(const Animator& figure) {
    const Transform& t = figure.transform();
    // The child count is tested first, so GetChild is not asked for a child that is not there.
    return t.childCount() > 0 && t.GetChild(0).gameObject().GetComponent<SpriteRenderer>();
}

}  // namespace

void Ending0Controller::Read(SceneFields& fields) {
    initialMessage = fields.String("initialMessage");
    messageList = fields.Strings("messageList");
    lastMessage = fields.String("lastMessage");
    player = &fields.Ref<Animator>("player");
    goddess = &fields.Ref<Animator>("goddess");
    blackCover = &fields.Ref<Image>("blackCover");
    blackIntermediateCover = &fields.Ref<SpriteRenderer>("blackIntermediateCover");
    messageText = &fields.Ref<Text>("messageText");
    playerInitialPosition = &fields.ObjectRef("playerInitialPosition").transform();
    playerLastPosition = &fields.ObjectRef("playerLastPosition").transform();
    cancelButton = &fields.Ref<Button>("cancelButton");
    lastPosition = &fields.ObjectRef("lastPosition").transform();
    // Tested at load because ShadowOf and GoddessSprite dereference what they find without a check
    // in the middle of the story.
    if (!HasShadow(*player))
        fields.Fail("player", "the hero needs its shadow sprite as its first child");
    if (!HasShadow(*goddess))
        fields.Fail("goddess", "the goddess needs her shadow sprite as her first child");
    if (goddess->gameObject().GetComponent<SpriteRenderer>() == nullptr)
        fields.Fail("goddess", "the goddess needs a sprite on her own object");
}

SpriteRenderer& Ending0Controller::ShadowOf(const Animator& figure) {
    return *figure.transform().GetChild(0).gameObject().GetComponent<SpriteRenderer>();
}

SpriteRenderer& Ending0Controller::GoddessSprite() const {
    return *goddess->gameObject().GetComponent<SpriteRenderer>();
}

RoutineHandle Ending0Controller::StartEndingRoutine() {
    return StartRoutine(Story());
}

Routine Ending0Controller::Story() {
    co_await AppearCharacters();
    co_await Wait(0.25f);
    co_await ShowMessages();
    co_await Wait(0.25f);
    co_await DisappearCharacters();
}

Routine Ending0Controller::AppearCharacters() {
    // Set at once so that the opening fade starts from black whatever colour the cover had before.
    blackCover->color = story_color::Black;
    co_await TweenColor(*blackCover, story_color::Clear, 1.5f);
    player->Play("Walk");
    player->transform().SetPosition(playerInitialPosition->position());
    co_await TweenLocalPosition(player->transform(), playerLastPosition->position(), 1.0f);
    player->Play("Default");
    co_await Wait(0.5f);
    TweenColor(*blackIntermediateCover, story_color::Black, 1.0f);
    co_await Wait(0.25f);
    TweenColor(ShadowOf(*player), story_color::Pale, 1.0f);
    // The cover needs 1.0 second and the shadow, begun 0.25 later, ends at 1.25. This wait also
    // ends at 0.25 + 1.0 = 1.25, so typing starts as both finish.
    co_await Wait(1.0f);
    co_await TypeTextAtPace(*messageText, initialMessage, TypingSecondsPerUnit);
    co_await Wait(1.0f);
    messageText->text.clear();
    co_await Wait(0.5f);
    goddess->Play("Default");
    co_await TweenColor(GoddessSprite(), story_color::White, 1.0f);
    co_await TweenColor(ShadowOf(*goddess), story_color::Pale, 0.3f);
    co_await Wait(0.25f);
}

Routine Ending0Controller::ShowMessages() {
    co_await TweenColor(*blackCover, story_color::HalfBlack, 1.0f);
    // A message stays on screen through its hold, until the next one starts.
    co_await MessageSpeech::Speak(*messageText, cancelButton, messageList,
                                  SpeechPace{TypingSecondsPerUnit, 0.0f, false, kGoddessHoldSeconds});
    messageText->text.clear();
    co_await TweenColor(*blackCover, story_color::Clear, 1.0f);
}

Routine Ending0Controller::DisappearCharacters() {
    TweenColor(GoddessSprite(), story_color::WhiteClear, 1.5f);
    TweenColor(ShadowOf(*goddess), story_color::Black, 1.5f);
    // Longer than the two 1.5 second tweens, so they are over before the final colours are set
    // directly. The goddess's shadow has to be clear before the black cover behind the figures
    // lifts, or it would show as a dark patch.
    co_await Wait(2.0f);
    GoddessSprite().color = story_color::WhiteClear;
    ShadowOf(*goddess).color = story_color::Clear;
    co_await Wait(0.5f);
    TweenColor(ShadowOf(*player), story_color::WhiteClear, 1.0f);
    TweenColor(*blackIntermediateCover, story_color::Clear, 1.0f);
    // The hero sets off halfway through the two 1.0 second fades.
    co_await Wait(0.5f);
    player->Play("Walk");
    co_await TweenPosition(player->transform(), lastPosition->position(), 3.0f);
    co_await Wait(1.0f);
    co_await TweenColor(*blackCover, story_color::Black, 2.5f);
    co_await TypeTextAtPace(*messageText, lastMessage, TypingSecondsPerUnit);
    co_await Wait(1.5f);
    messageText->text.clear();
}

}  // namespace rr
