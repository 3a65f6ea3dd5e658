// The game-over story on the battle stage, as the battle and the second tutorial scene place it,
// on the headless backend. The story is started by hand here; the scenes start it after storing
// the reborn hero.

#include "scenes/GameOverController.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/PlayerBehaviour.hpp"
#include "platform/animation/Animator.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/Json.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "scenes/GameComponents.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

// One frame at 60 frames per second, used below as the tolerance where a check lands on the edge
// of a stage.
constexpr float kFrame = 1.0f / 60.0f;
// Ten UTF-16 code units each: 0.75 s of typing.
const std::string kFirst = "あいうえおかきくけこ";
// It differs from the first message in every character, so a check can tell which of the two is on
// screen.
const std::string kSecond = "さしすせそたちつてと";
const std::string kClosing = "なにぬねのはひふへほ";  // 1.5 s
// Every awaited tween ends on the frame its time is reached, counting the frame that made it,
// so a stage may end a few frames before its nominal time: the checks stay clear of the edges.
constexpr double kSlack = 0.15;
// The stages before the first pause add up to 4.95 s; every later time in these tests is counted
// on from there, so a changed stage length must be changed here too.
constexpr float kAppearance = 1.0f + 0.5f + 1.0f + 1.5f + 0.7f + 0.25f;

class GameOverControllerTest : public test::ShippedGameFixture {
protected:
    void Build(const std::vector<std::string>& messages) {
        Json scene = {
            {"objects",
             Json::array({
                 {{"include", "Prefabs/BattleStage"},
                  {"overrides", {{"Player", {{"Animator", {{"controller", "Animations/Hero"}}}}}}}},
                 {{"include", "Prefabs/Sound"}},
                 {{"include", "Prefabs/GameOverStory"},
                  {"overrides",
                   {{"GameOverStory",
                     {{"GameOverController",
                       {{"messageList", messages}, {"lastMessage", kClosing}}}}}}}},
             })}};
        assets.Put("Scenes/game_over_test", scene.dump());
        game.AddScene("game_over_test", SceneFile::Builder("game_over_test"));
        game.Start("game_over_test");
        story = &game.Find<GameOverController>();
    }
    void Begin() {
        handle = story->StartGameOverRoutine();
        startedAt = game.time();
    }
    // Runs until `seconds` after the story began.
    void AdvanceTo(double seconds) {
        game.RunUntil([&] { return game.time() - startedAt >= seconds; }, 120.0f);
    }
    const std::string& Label() const { return story->messageText->text; }
    float CoverAlpha() const { return story->blackCover->color.a; }
    std::vector<std::string> Music() const {
        std::vector<std::string> calls;
        for (const Json& e : trace.Events("music"))
            calls.push_back(e.contains("name") ? e.at("name").get<std::string>()
                                               : "fade " + e.at("fade").get<std::string>());
        return calls;
    }

    GameOverController* story = nullptr;
    RoutineHandle handle;
    double startedAt = 0.0;
};

TEST_F(GameOverControllerTest, UntouchedTheStoryRunsItsStagesOnTimeAndEndsInTheDark) {
    Build({kFirst, kSecond});
    const SpriteRenderer& goddess = *story->goddess->gameObject().GetComponent<SpriteRenderer>();
    const WidgetGroup& group = *story->gameObject().GetComponent<WidgetGroup>();
    EXPECT_FALSE(group.blocksRaycasts) << "the story lets the fight's taps through until it runs";
    GameObject& attack = game.scene().GetObject("Canvas/AttackButton");
    ASSERT_TRUE(attack.activeSelf());
    Begin();
    EXPECT_TRUE(group.interactable && group.blocksRaycasts);
    EXPECT_FALSE(attack.activeSelf()) << "the messages take the attack button's place";

    AdvanceTo(1.0 + kFrame);
    EXPECT_EQ(Music(), std::vector<std::string>{"GameOver"});
    AdvanceTo(kAppearance - 0.05);
    EXPECT_GT(goddess.color.a, 0.99f) << "the goddess has come into view";
    EXPECT_EQ(CoverAlpha(), 0.0f);

    // Half-black 0.5 s after the appearance and its 0.25 s pause; then 0.1 s and 0.75 s typing.
    const double firstTyped = kAppearance + 0.25 + 0.5 + 0.1 + 0.75;
    AdvanceTo(firstTyped - 0.4);
    EXPECT_NEAR(CoverAlpha(), 0.5f, 1e-4f);
    EXPECT_NE(Label(), kFirst);
    EXPECT_FALSE(Label().empty());
    AdvanceTo(firstTyped + 1.4 - kSlack);
    EXPECT_EQ(Label(), kFirst) << "held for 1.4 s";
    AdvanceTo(firstTyped + 1.4 + 0.1 - kSlack / 2);
    EXPECT_TRUE(Label().empty()) << "emptied after its hold";
    const double secondHeld = firstTyped + 1.4 + 0.1 + 0.75 + 1.4;
    AdvanceTo(secondHeld - kSlack - 0.1);
    EXPECT_EQ(Label(), kSecond);

    // Cover clear 0.5 s, a 0.25 s pause, 4 + 1 + 3 s of disappearance, 1.5 s closing, 1 s.
    const double closingTyped = secondHeld + 0.5 + 0.25 + 4.0 + 1.0 + 3.0 + 1.5;
    AdvanceTo(closingTyped + 1.0 - kSlack);
    EXPECT_EQ(Label(), kClosing);
    EXPECT_EQ(CoverAlpha(), 1.0f) << "the screen has gone black while the hero walked";
    EXPECT_TRUE(handle.IsRunning());
    // Every stage is whole frames long: the story ends on the frame its total is up, not one
    // before and not one after.
    AdvanceTo(closingTyped + 1.0 - kFrame - 1e-6);
    EXPECT_TRUE(handle.IsRunning());
    game.Step();
    EXPECT_NEAR(game.time() - startedAt, closingTyped + 1.0, 1e-6);
    ASSERT_FALSE(handle.IsRunning()) << "the story ends 1 s after the closing message";
    EXPECT_TRUE(Label().empty());
    EXPECT_EQ(Music(), (std::vector<std::string>{"GameOver", "fade out"}));
    EXPECT_EQ(goddess.color.a, 0.0f);
    const Vec3 hero = story->player->transform().position();
    EXPECT_NEAR(hero.x, story->lastPosition->position().x, 1e-4f);
    EXPECT_EQ(story->player->gameObject().GetComponent<Animator>()->currentState(), "Walk");
    EXPECT_FLOAT_EQ(game.Find<Camera>().orthographicSize, 2.5f);
}

// A tap means something different in each stage: nothing during the appearance, completing the
// text while it types, ending the pause while it is held.
TEST_F(GameOverControllerTest, ATapCompletesTheTypingAndOnlyALaterTapEndsThePause) {
    Build({kFirst, kSecond});
    Button& cancel = *story->cancelButton;
    Begin();
    game.TapButton(cancel);  // during the appearance: nothing to hurry
    const double typingStarts = kAppearance + 0.25 + 0.5 + 0.1;
    // At 6.0 s about two of the ten characters are out, so the tap has something to complete.
    AdvanceTo(typingStarts + 0.2);
    ASSERT_NE(Label(), kFirst);
    // The label is read with no frame in between: the tap writes the full text at once, whereas
    // ending the pause below takes a step.
    game.TapButton(cancel);
    EXPECT_EQ(Label(), kFirst) << "the tap shows the whole message at once";
    // 1.0 s is less than the 1.4 s hold, so the text would be gone by now only if the first tap
    // had counted for the pause as well.
    game.Advance(1.0f);
    EXPECT_EQ(Label(), kFirst) << "the tap that completed the typing does not end the pause";
    game.TapButton(cancel);
    game.Step();
    EXPECT_TRUE(Label().empty()) << "a later tap ends the pause";
    // About 0.21 s: past the gap and the first character, but far short of the 0.75 s the whole
    // message needs.
    game.Advance(0.1f + 0.075f + 2 * kFrame);  // the first character takes its 0.075 s
    EXPECT_FALSE(Label().empty());
    EXPECT_NE(Label(), kSecond) << "the second message types after 0.1 s";
    game.TapButton(cancel);
    EXPECT_EQ(Label(), kSecond) << "only the current message's skip action runs";
}

// An empty list still runs the cover's two halves, 0.5 s to half-black and 0.5 s back, with no
// hold between them.
TEST_F(GameOverControllerTest, WithoutMessagesTheCoverDarkensAndClearsWithinOneSecond) {
    Build({});
    Begin();
    const double messagesBegin = kAppearance + 0.25;
    AdvanceTo(messagesBegin - kSlack);
    ASSERT_EQ(CoverAlpha(), 0.0f);
    float darkest = 0.0f;
    // -1 means not seen yet. `clearAt` is taken only after `darkFrom`, otherwise the clear cover
    // before the darkening would count as the end.
    double darkFrom = -1.0, clearAt = -1.0;
    // Steps frame by frame because the peak lasts too briefly to be hit by a single AdvanceTo.
    while (game.time() - startedAt < messagesBegin + 1.0 + kSlack) {
        game.Step();
        darkest = std::max(darkest, CoverAlpha());
        if (darkFrom < 0 && CoverAlpha() > 0.0f)
            darkFrom = game.time();
        if (darkFrom >= 0 && clearAt < 0 && CoverAlpha() == 0.0f)
            clearAt = game.time();
        EXPECT_TRUE(Label().empty());
    }
    EXPECT_NEAR(darkest, 0.5f, 1e-4f) << "half-black, then clear again";
    ASSERT_GE(clearAt, 0.0) << "cleared within 1 s";
    // Both times are read from the game clock, so only their difference has a meaning here.
    EXPECT_NEAR(clearAt - darkFrom, 1.0, 2 * kFrame);
}

}  // namespace
}  // namespace rr
