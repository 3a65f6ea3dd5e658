// The two tutorial scenes as the game builds them, on the headless backend: the prologue's and
// the tutorial's timelines, the win with its stored rewards, the goddess's comments and the
// blow, the lost fight that finishes the tutorial, and a new player's whole way from the launch
// to "main". Times are read back from the trace and from the labels frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleBackdrop.hpp"
#include "battle/BattleHaptics.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/Opening0BattleController.hpp"
#include "battle/Opening1BattleController.hpp"
#include "content/OpeningQuestAsset.hpp"
#include "content/ResourceLoader.hpp"
#include "panels/AbilityLearnView.hpp"
#include "panels/BlackCover.hpp"
#include "panels/LevelUpView.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/services/RecordingHaptics.hpp"
#include "platform/services/SeededRandomSource.hpp"
#include "platform/text/RichText.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/WidgetGroup.hpp"
#include "rules/InvalidOperationError.hpp"
#include "records/SaveData.hpp"
#include "save/SaveDataSerializer.hpp"
#include "save/SaveDataUtility.hpp"
#include "save/SaveTestSupport.hpp"
#include "scenes/MainSceneManager.hpp"
#include "scenes/OpeningPhase0Manager.hpp"
#include "scenes/OpeningPhase1Manager.hpp"
#include "scenes/SplashSceneManager.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/TraceFile.hpp"
#include "scenes/GameComponents.hpp"

namespace rr {
namespace {

// These tests run whole scenes in simulated time and compare what happened with the timing and the
// stored save that each scene promises. The fixture owns the game and the fake services the scenes
// read from. Every event that a scene reports lands in the trace, stamped with the game's own
// clock, so trace times and times sampled from labels can be subtracted from each other. A test
// stores a save or starts at the launch, starts a scene, steps it with RunUntil or FightUntil
// while sampling, and only then checks the collected times. References to scene objects hold only
// until the next scene loads.
constexpr double kFrame = 1.0 / 60.0;

class OpeningScenesTest : public test::ShippedGameFixture {
protected:
    void StoreNewPlayer() { SaveDataUtility::PutSaveData(initial); }
    // Reads the save back from the raw stored string instead of from any manager, which proves
    // what a later launch would find. Something must have been stored first, because the lookup
    // result is dereferenced unchecked.
    SaveData Stored() const {
        return SaveDataSerializer::Deserialize(*preferences.GetString("SaveData"));
    }
    double TimeOf(const Json& line) const { return line.at("t").get<double>(); }
    // The lines of one event with their time.
    std::vector<Json> Timed(const std::string& event) const {
        // Keeps the order of the trace, so callers may index the result by sequence and take
        // back() as the latest event.
        std::vector<Json> found;
        for (const Json& line : trace.Lines()) {
            if (line.at("event") == event)
                found.push_back(line);
        }
        return found;
    }
    // Flattens the music events into one readable list: a started piece gives its name, a fade
    // gives "fade " and its direction. The bound is inclusive, so music started at the very moment
    // of a store still counts when that store's time is passed. The default of -1 lies before the
    // start of the clock and takes everything.
    std::vector<std::string> Music(double from = -1.0) const {
        std::vector<std::string> calls;
        for (const Json& e : Timed("music")) {
            if (TimeOf(e) >= from)
                calls.push_back(e.contains("name") ? e.at("name").get<std::string>()
                                                   : "fade " + e.at("fade").get<std::string>());
        }
        return calls;
    }
    // Gives the first load of that scene, or -1 if it was not loaded, which fails a comparison
    // with a real time.
    double SceneLoadedAt(const std::string& name) const {
        for (const Json& e : Timed("scene")) {
            if (e.at("name") == name)
                return TimeOf(e);
        }
        return -1.0;
    }

    OpeningPhase0Manager& Phase0() const { return game.Find<OpeningPhase0Manager>(); }
    // The opacity of the cover over the scene: 1 is fully black, 0.5 the dimming behind the
    // tutorial messages, 0 clear.
    float CoverAlpha() const {
        return Phase0().blackCover->gameObject().GetComponent<Image>()->color.a;
    }
    // Taps the attack button at a human pace whenever it takes taps, until `done`.
    bool FightUntil(const std::function<bool()>& done, float maxSeconds) {
        double nextTap = 0.0;
        // Works across a scene change, because the controller is looked up anew on each frame
        // through the base class shared by both battles. While there is no controller, or its
        // button is locked, the game simply runs on. The result is false when the time runs out
        // before `done` holds.
        return game.RunUntil(
            [&] {
                // Checked before the controller is touched, so a condition met by the last frame
                // stops the fight without one more tap.
                if (done())
                    return true;
                auto* controller = game.scene().FindObjectOfType<AbstractBattleController>();
                if (controller != nullptr && controller->AttackButton()->interactable &&
                    game.time() >= nextTap) {
                    game.TapButton(*controller->AttackButton());
                    // Spaces the taps by game time: at 60 frames a second, 0.15 s is one tap in
                    // about nine frames. The first tap comes as soon as the button allows it,
                    // since nextTap starts at 0.
                    nextTap = game.time() + 0.15;
                }
                // Asked again because the tap itself can fulfil the condition, and the caller
                // wants to look at the state of that same frame.
                return done();
            },
            maxSeconds);
    }

    SaveData initial = SaveDataUtility::CreateInitialSaveData("user-1");
};

// The label's text frame by frame: when each text first showed whole, and when it went.
struct Shown {
    std::string text;
    double whole = -1.0;
    double gone = -1.0;
};

// Turns a label that is typed out letter by letter into one entry per finished message. It keeps a
// reference to the label, so sampling must stop before the label's scene is unloaded; the
// collected entries stay readable afterwards.
class LabelRecorder {
public:
    explicit LabelRecorder(const Text& label) : label_(label) {}
    // Call with the full texts expected; records when `full` first appears.
    void Expect(const std::vector<std::string>& full) { full_ = full; }
    // Call once per frame; the times are exact to one frame. For an expected "AB" the label passes
    // through "A", which matches nothing, then "AB", which opens an entry, then "", which closes
    // it.
    void SampleFull(double time) {
        const std::string& now = label_.text;
        if (now != last_) {
            // Only an emptied label ends an entry. A text replaced directly by another keeps its
            // end unset until the label is next empty.
            if (!shown_.empty() && shown_.back().gone < 0.0 && now.empty())
                shown_.back().gone = time;
            if (std::find(full_.begin(), full_.end(), now) != full_.end())
                shown_.push_back({now, time, -1.0});
            last_ = now;
        }
    }
    const std::vector<Shown>& shown() const { return shown_; }

private:
    const Text& label_;
    std::vector<std::string> full_;
    std::string last_;
    std::vector<Shown> shown_;
};

TEST_F(OpeningScenesTest, PrologueRisesPageByPageOverBlackWithItsMusic) {
    StoreNewPlayer();
    game.Start("opening0");
    const double begin = game.time();
    OpeningPhase0Manager& m = Phase0();
    std::vector<Text*> lines = m.openingMessageTextListStep0;
    lines.insert(lines.end(), m.openingMessageTextListStep1.begin(),
                 m.openingMessageTextListStep1.end());
    ASSERT_FALSE(m.openingMessageTextListStep0.empty());
    ASSERT_FALSE(m.openingMessageTextListStep1.empty());
    std::vector<Vec3> rest;
    for (Text* line : lines) {
        EXPECT_EQ(line->color.a, 0.0f) << line->text;
        EXPECT_FALSE(line->text.empty());
        rest.push_back(line->transform().position());
    }
    EXPECT_EQ(CoverAlpha(), 1.0f);
    EXPECT_EQ(Music(), std::vector<std::string>{"GameOver"});

    // Frame by frame: when each line began to appear (and how far down it then was), when it
    // was whole, and when the fade-out began.
    const std::size_t n = lines.size();
    std::vector<double> began(n, -1.0), whole(n, -1.0), fading(n, -1.0);
    std::vector<float> drop(n, 0.0f);
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const double t = game.time() - begin;
            for (std::size_t i = 0; i < n; ++i) {
                const float a = lines[i]->color.a;
                if (began[i] < 0.0 && a > 0.0f) {
                    began[i] = t;
                    drop[i] = rest[i].y - lines[i]->transform().position().y;
                }
                if (whole[i] < 0.0 && a == 1.0f) {
                    whole[i] = t;
                    EXPECT_NEAR(lines[i]->transform().position().y, rest[i].y, 1e-3);
                }
                if (whole[i] >= 0.0 && fading[i] < 0.0 && a < 1.0f)
                    fading[i] = t;
            }
            return m.battleController->HasInitialized();
        },
        40.0f));

    // Every wait and tween ends on the frame its time is up, and all of these are whole frames:
    // the slack only absorbs the rounding of differences of doubles. A line shows its first
    // change a frame after its wait ended (its tweens start there, at their start values).
    const double slack = 1e-6;
    const double rise = 1920.0 / 32.0;
    const std::size_t first = m.openingMessageTextListStep0.size();
    for (std::size_t i = 0; i < n; ++i) {
        SCOPED_TRACE(lines[i]->text);
        const double previous = i == 0 ? 0.0 : whole[i - 1];
        // The second page begins after the 1.25 s pause with the music faded.
        const double wait = i == first ? 1.25 + 0.75 : 0.75;
        EXPECT_NEAR(began[i] - previous, wait + kFrame, slack);
        EXPECT_NEAR(whole[i] - began[i], 1.0 - kFrame, slack);
        EXPECT_NEAR(drop[i], rise, rise * 0.05) << "rises by a thirty-second of the screen";
    }
    // Both pages stay until all fade out together, 1.5 s after the last line.
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_NEAR(fading[i], whole[n - 1] + 1.5 + kFrame, slack) << lines[i]->text;
    const std::vector<Json> music = Timed("music");
    ASSERT_EQ(Music(), (std::vector<std::string>{"GameOver", "fade out", "Battle"}));
    // The trace keeps milliseconds.
    EXPECT_NEAR(TimeOf(music[1]) - begin, whole[first - 1], 0.001);
    EXPECT_NEAR(TimeOf(music[2]) - begin, whole[first - 1] + 1.25, 0.001);
    // From the prologue's music to the battle's: 1.75 s a line of the first page, then 1.25 s.
    EXPECT_NEAR(TimeOf(music[2]) - TimeOf(music[0]), 1.75 * static_cast<double>(first) + 1.25,
                0.001);
    EXPECT_EQ(CoverAlpha(), 1.0f) << "the fight is set up behind the black";
}

// The shipped first scene with some of its authored lists emptied.
TEST_F(OpeningScenesTest, EmptyListsKeepTheirPausesAndTheFightStillBegins) {
    struct Case {
        const char* name;
        bool emptyPrologue;
        bool emptyMessages;
        // From the scene's start: the walk-in begins, and the tutorial is done after it.
        double walkStarts;
        double doneAfterWalkIn;
    };
    const Json shipped = Json::parse(files.LoadText("Scenes/opening0"));
    std::size_t manager = 0;
    // Finds the manager by its component, not by a fixed position. A scene without one ends the
    // search with an exception from at(), not an endless loop.
    while (!shipped.at("objects").at(manager).contains("OpeningPhase0Manager"))
        ++manager;
    const Json& fields = shipped.at("objects").at(manager).at("OpeningPhase0Manager");
    // Each line costs 0.75 s of waiting and 1 s of rising, so four lines would take 7 s.
    const double pageOne = fields.at("openingMessageTextListStep0").size() * 1.75;
    const double pageTwo = fields.at("openingMessageTextListStep1").size() * 1.75;
    // The total for all messages: typing at 0.075 s per unit plus a hold of 1.5 s. A message of 20
    // units takes 1.5 + 1.5 = 3 s.
    double typed = 0.0;
    for (const Json& message : fields.at("messageList"))
        typed += RichText::Utf16Length(message.get<std::string>()) * 0.075 + 1.5;
    // Expected durations are computed from the shipped scene, so changing its texts does not break
    // the test. Without prologue lines the walk-in starts at 1.25 + 1.5 + 0.5 = 3.25 s; without
    // messages only the two 0.5 s cover fades remain after it.
    const Case cases[] = {
        // The music change, the 1.25 s pause and the final 1.5 s and 0.5 s remain.
        {"no prologue lines", true, false, 1.25 + 1.5 + 0.5, 0.5 + typed + 0.5},
        // The cover darkens to half-black and clears again.
        {"no tutorial messages", false, true, pageOne + 1.25 + pageTwo + 1.5 + 0.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a new copy, so the lists emptied for one are full again for the next.
        Json scene = shipped;
        Json& authored = scene["objects"][manager]["OpeningPhase0Manager"];
        if (c.emptyPrologue) {
            authored["openingMessageTextListStep0"] = Json::array();
            authored["openingMessageTextListStep1"] = Json::array();
        }
        if (c.emptyMessages)
            authored["messageList"] = Json::array();
        assets.Put("Scenes/opening0", scene.dump());
        // Assigned in place: the services keep pointing at this same object while its content is
        // replaced by an empty store.
        preferences = MemoryPreferenceStore();
        StoreNewPlayer();
        // The trace runs on through both cases, so the music of this one is found by its offset.
        const std::size_t musicBefore = Timed("music").size();
        game.Start("opening0");
        const double begin = game.time();
        OpeningPhase0Manager& m = Phase0();
        ASSERT_TRUE(game.RunUntil([&] { return m.battleController->HasInitialized(); }, 60.0f));
        // The walk-in: 0.15 s, then 0.5 s of walking.
        EXPECT_NEAR(game.time() - begin - 0.65, c.walkStarts, 0.15);
        const double walkedIn = game.time();
        bool sawHalf = false;
        ASSERT_TRUE(game.RunUntil(
            [&] {
                // Remembers a passing state: without messages the cover reaches half-black and
                // clears again at once, so only a check on each frame can catch it.
                sawHalf = sawHalf || std::abs(CoverAlpha() - 0.5f) < 1e-4f;
                return m.TutorialDone();
            },
            60.0f));
        EXPECT_TRUE(sawHalf);
        EXPECT_NEAR(game.time() - walkedIn, c.doneAfterWalkIn, 0.15);
        EXPECT_EQ(CoverAlpha(), 0.0f);
        EXPECT_TRUE(m.battleController->AttackButton()->interactable);
        if (c.emptyPrologue) {
            const std::vector<Json> music = Timed("music");
            // Stops here if events are missing, since the three lines below index past
            // musicBefore.
            ASSERT_GE(music.size(), musicBefore + 3);
            EXPECT_EQ(music[musicBefore].value("name", ""), "GameOver");
            EXPECT_EQ(music[musicBefore + 1].value("fade", ""), "out");
            EXPECT_EQ(music[musicBefore + 2].value("name", ""), "Battle");
            EXPECT_NEAR(TimeOf(music[musicBefore + 2]) - begin, 1.25, 0.1);
        }
    }
}

TEST_F(OpeningScenesTest, TutorialTypesEachMessageHoldsItAndOnlyThenLetsTheEnemyStart) {
    StoreNewPlayer();
    game.Start("opening0");
    OpeningPhase0Manager& m = Phase0();
    Opening0BattleController& battle = *m.battleController;
    ASSERT_FALSE(m.messageList.empty());
    ASSERT_TRUE(game.RunUntil([&] { return battle.HasInitialized(); }, 30.0f));
    const double walkedIn = game.time();

    LabelRecorder label(*m.messageText);
    label.Expect(m.messageList);
    GameObject& enemyStatus = game.Object("EnemyStatus");
    GameObject& playerStatus = game.Object("PlayerStatus");
    // The panels come up with the message authored for it, and stay.
    const std::size_t panelsFrom = static_cast<std::size_t>(m.statusShownFromMessage);
    ASSERT_LT(panelsFrom, m.messageList.size()) << "the panels show while the messages run";
    std::vector<bool> panelsWithMessage;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const std::size_t before = label.shown().size();
            label.SampleFull(game.time());
            if (label.shown().size() > before)
                panelsWithMessage.push_back(enemyStatus.activeSelf() && playerStatus.activeSelf());
            // Nothing can be tapped and the enemy waits until the messages are done.
            if (!m.TutorialDone()) {
                EXPECT_FALSE(battle.AttackButton()->interactable);
                EXPECT_EQ(battle.CurrentEnemy()->CurrentTimer(), 0.0f);
                const std::vector<Shown>& shown = label.shown();
                const bool due = shown.size() >= panelsFrom &&
                                 (panelsFrom == 0 || shown[panelsFrom - 1].gone >= 0.0);
                EXPECT_EQ(enemyStatus.activeSelf(), due) << game.time();
                EXPECT_EQ(playerStatus.activeSelf(), due) << game.time();
                EXPECT_EQ(m.descriptionGroup->alpha, 0.0f);
            }
            return m.TutorialDone();
        },
        60.0f));
    // Whatever speaks of the gauge is read with the gauge in sight.
    ASSERT_EQ(panelsWithMessage.size(), m.messageList.size());
    for (std::size_t i = 0; i < m.messageList.size(); ++i) {
        if (m.messageList[i].find("ゲージ") != std::string::npos) {
            EXPECT_TRUE(panelsWithMessage[i]) << m.messageList[i];
        }
    }
    const double done = game.time();

    // Half-black in 0.5 s, then each message typed at 0.075 s per unit and held 1.5 s.
    ASSERT_EQ(label.shown().size(), m.messageList.size());
    double expectedStart = walkedIn + 0.5;
    for (std::size_t i = 0; i < m.messageList.size(); ++i) {
        const Shown& s = label.shown()[i];
        SCOPED_TRACE(s.text);
        EXPECT_EQ(s.text, m.messageList[i]);
        const double typing = RichText::Utf16Length(s.text) * 0.075;
        EXPECT_NEAR(s.whole, expectedStart + typing, 0.1);
        EXPECT_NEAR(s.gone - s.whole, 1.5, 0.05);
        expectedStart = s.gone;
    }
    // The cover clears in 0.5 s; then the explanation fades in, the button and the timer go.
    EXPECT_NEAR(done, label.shown().back().gone + 0.5, 0.1);
    EXPECT_EQ(CoverAlpha(), 0.0f);
    EXPECT_TRUE(battle.AttackButton()->interactable);
    EXPECT_TRUE(enemyStatus.activeSelf() && playerStatus.activeSelf());
    game.Advance(0.6f);
    EXPECT_FLOAT_EQ(m.descriptionGroup->alpha, 1.0f);
    EXPECT_GT(battle.CurrentEnemy()->CurrentTimer(), 0.5f);
    EXPECT_EQ(game.scene().name(), "opening0");
}

// The button is turned on at the end of the walk-in and off again by the tutorial in the same
// moment, so a finger that taps on every frame never strikes before the explanation is over;
// the first tap after the count-down does.
TEST_F(OpeningScenesTest, ATapOnEveryFrameFromTheWalkInToTheCountDownStrikesNothing) {
    StoreNewPlayer();
    game.Start("opening0");
    OpeningPhase0Manager& m = Phase0();
    Opening0BattleController& battle = *m.battleController;
    ASSERT_TRUE(game.RunUntil([&] { return battle.CurrentEnemy() != nullptr; }, 30.0f))
        << "the walk-in begins after the prologue";
    ASSERT_FALSE(battle.HasInitialized());
    const std::int32_t full = battle.CurrentEnemy()->MaxHp();
    ASSERT_GT(full, 0);
    int taps = 0;
    int tapsAfterWalkIn = 0;
    while (!m.TutorialDone() && game.time() < 90.0) {
        tapsAfterWalkIn += battle.HasInitialized() ? 1 : 0;
        game.TapButton(*battle.AttackButton());
        ++taps;
        ASSERT_EQ(battle.CurrentEnemy()->CurrentHp(), full) << "tap " << taps << " at "
                                                            << game.time() << " s struck";
    }
    ASSERT_TRUE(m.TutorialDone());
    EXPECT_GT(tapsAfterWalkIn, 60) << "taps came all through the explanation";
    EXPECT_EQ(battle.CurrentEnemy()->CurrentTimer(), 0.0f);
    game.TapButton(*battle.AttackButton());
    EXPECT_LT(battle.CurrentEnemy()->CurrentHp(), full) << "from the count-down on, taps strike";
}

TEST_F(OpeningScenesTest, TheWinStoresTheRewardsThenTheGoddessSpeaksUntilTheBlow) {
    StoreNewPlayer();
    game.Start("opening0");
    OpeningPhase0Manager& m = Phase0();
    ASSERT_TRUE(game.RunUntil([&] { return m.TutorialDone(); }, 60.0f));
    const std::size_t storesBefore = Timed("store").size();
    GameObject& abilityPanel = m.abilityLearnView->gameObject();
    ASSERT_FALSE(abilityPanel.activeSelf());
    ASSERT_TRUE(FightUntil([&] { return Timed("store").size() > storesBefore; }, 120.0f));

    // Stored before any result shows: the quest's experience and points, nothing else.
    const double storedAt = TimeOf(Timed("store").back());
    const OpeningQuest quest = ResourceLoader::Load<OpeningQuestAsset>(m.openingQuestAsset);
    const SaveData expected = SaveDataUtility::LearnAbilityAndLevelUp(initial, quest);
    EXPECT_EQ(Stored(), expected);
    EXPECT_FALSE(Stored().FinishedTutorial());
    EXPECT_EQ(Stored().QuestCount(), initial.QuestCount());
    EXPECT_GT(Stored().PlayerSaveData().TotalExperience(),
              initial.PlayerSaveData().TotalExperience());

    const std::string abilityComment = m.abilityComment;
    const std::string levelComment = m.levelComment;
    const std::string blowMessage = m.blowMessage;
    LabelRecorder label(*m.messageText);
    label.Expect({m.abilityComment, m.levelComment, m.blowMessage});
    Transform& camera = game.Object("CameraRig").transform();
    const Vec3 cameraRest = camera.localPosition();
    float highest = cameraRest.y;
    double levelPanelAt = -1.0;
    // The blow reads as one: a white flash and the attacker's dark shape, both gone by the cry.
    ASSERT_NE(m.blowFlash, nullptr);
    ASSERT_NE(m.blowAttacker, nullptr);
    double flashAt = -1.0;
    double attackerAt = -1.0;
    bool clearAtCry = false;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            // The first scene's objects are gone once the second is loaded.
            if (game.scene().name() != "opening0")
                return true;
            label.SampleFull(game.time());
            if (flashAt < 0.0 && m.blowFlash->color.a > 0.5f)
                flashAt = game.time();
            if (attackerAt < 0.0 && m.blowAttacker->color.a > 0.5f)
                attackerAt = game.time();
            if (!clearAtCry && m.messageText->text == m.blowMessage)
                clearAtCry = m.blowFlash->color.a == 0.0f && m.blowAttacker->color.a == 0.0f;
            highest = std::max(highest, camera.localPosition().y);
            if (levelPanelAt < 0.0 && m.levelUpView->gameObject().activeSelf())
                levelPanelAt = game.time();
            return false;
        },
        60.0f));
    EXPECT_EQ(game.scene().name(), "opening1");

    EXPECT_EQ(abilityComment, "アビリティを習得したのですね\n大きな力となるでしょう");
    EXPECT_EQ(levelComment, "レベルが上がり強くなりましたね\nその調子です。");
    EXPECT_EQ(blowMessage, "まっ、まさか！");
    ASSERT_EQ(label.shown().size(), 3u);
    const Shown& ability = label.shown()[0];
    const Shown& level = label.shown()[1];
    const Shown& blow = label.shown()[2];
    // Each comment typed at 0.08 s per unit and held 1.5 s; the level panel between them.
    for (const Shown& s : label.shown())
        EXPECT_NEAR(s.gone - s.whole, 1.5, 0.05) << s.text;
    EXPECT_GT(ability.whole, storedAt);
    EXPECT_LT(storedAt, levelPanelAt);
    EXPECT_GT(levelPanelAt, ability.gone + 0.5 - 0.05);
    EXPECT_GT(level.whole, levelPanelAt);
    // The blow: 0.5 s after the level comment, the 3 s punch, then the cry.
    const double cryTyping = RichText::Utf16Length(blowMessage) * 0.08;
    EXPECT_NEAR(blow.whole, level.gone + 0.5 + 3.0 + cryTyping, 0.15);
    EXPECT_GT(highest, cameraRest.y + 0.2f) << "the camera is punched upwards";
    EXPECT_NEAR(flashAt, level.gone + 0.5, 0.05) << "the flash comes with the blow";
    EXPECT_NEAR(attackerAt, level.gone + 0.5, 0.05) << "so does the attacker";
    EXPECT_TRUE(clearAtCry) << "flash and attacker are gone when the cry comes";
    const std::vector<std::string> music = Music(storedAt);
    EXPECT_EQ(music, (std::vector<std::string>{"Win", "fade out", "fade out"}));
    // The scene is left 1.5 s after the cry, the cover gone black.
    EXPECT_NEAR(SceneLoadedAt("opening1"), blow.gone + 1.5, 0.1);
}

// Reduced motion: the cry comes the same 3 s after the blow, but the camera stays still and
// nothing flashes; the device buzzes with the blow.
TEST_F(OpeningScenesTest, WithReducedMotionTheBlowKeepsItsTimeWithoutShakeOrFlash) {
    preferences.SetString("ReduceMotion", "True");
    RecordingHaptics haptics;
    ScopedServices withHaptics{{.haptics = &haptics}};
    StoreNewPlayer();
    game.Start("opening0");
    OpeningPhase0Manager& m = Phase0();
    ASSERT_TRUE(game.RunUntil([&] { return m.TutorialDone(); }, 60.0f));
    ASSERT_TRUE(FightUntil([&] { return m.levelUpView->gameObject().activeSelf(); }, 120.0f));
    const std::size_t buzzesBefore = haptics.buzzes.size();
    // The scene's objects are gone by the end.
    const double cryTyping = RichText::Utf16Length(m.blowMessage) * 0.08;
    LabelRecorder label(*m.messageText);
    label.Expect({m.levelComment, m.blowMessage});
    Transform& camera = game.Object("CameraRig").transform();
    const Vec3 cameraRest = camera.localPosition();
    float farthest = 0.0f;
    float brightest = 0.0f;
    double blowAt = -1.0;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (game.scene().name() != "opening0")
                return true;
            label.SampleFull(game.time());
            farthest = std::max(farthest, std::fabs(camera.localPosition().y - cameraRest.y));
            brightest = std::max(brightest, m.blowFlash->color.a);
            if (blowAt < 0.0 && haptics.buzzes.size() > buzzesBefore)
                blowAt = game.time();
            return false;
        },
        60.0f));
    ASSERT_EQ(label.shown().size(), 2u);
    ASSERT_EQ(haptics.buzzes.size(), buzzesBefore + 1) << "one buzz, the blow's";
    EXPECT_EQ(haptics.buzzes.back().milliseconds, BattleHaptics::HeavyMilliseconds);
    EXPECT_NEAR(label.shown()[1].whole, blowAt + 3.0 + cryTyping, 0.1);
    EXPECT_EQ(farthest, 0.0f) << "the camera moved";
    EXPECT_EQ(brightest, 0.0f) << "the screen flashed";
}

// Both tutorial fights stand before the scenery of their own quest's road, as the quests do:
// the boss's forest road is not under the grassland sky.
TEST_F(OpeningScenesTest, EachTutorialFightShowsTheSceneryOfItsOwnRoad) {
    const auto RoadOf = [](const std::string& asset) {
        return OpeningQuestAsset::Read(asset).Data().Sprite();
    };
    struct Case {
        const char* scene;
        std::function<std::string()> roadSprite;
    };
    const Case cases[] = {
        {"opening0", [&] { return RoadOf(game.Find<OpeningPhase0Manager>().openingQuestAsset); }},
        {"opening1", [&] { return RoadOf(game.Find<OpeningPhase1Manager>().openingQuestAsset); }},
    };
    const std::vector<std::string> sceneries = {"Grassland", "Forest", "Graveyard", "Cave",
                                                "Snow",      "Lava",   "Castle",    "Throne"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        StoreNewPlayer();
        game.Start(c.scene);
        game.Step();
        const std::string sprite = c.roadSprite();
        const std::string road = sprite.substr(sprite.rfind('/') + 1);
        EXPECT_EQ(game.Find<BattleBackdrop>().CurrentScenery(), road);
        for (const std::string& name : sceneries) {
            const GameObject& group =
                game.scene().GetObject("CameraRig/Main Camera/Backdrop/" + name);
            EXPECT_EQ(group.activeSelf(), name == road) << name;
        }
    }
}

TEST_F(OpeningScenesTest, ANewPlayerGoesFromTheLaunchThroughBothScenesToMain) {
    // Nothing is stored beforehand; the launch itself has to create the save and choose the first
    // scene.
    game.Start("launch");
    ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "opening0"; }, 10.0f));
    ASSERT_TRUE(FightUntil([&] { return game.scene().name() == "opening1"; }, 240.0f));
    // The base for the comparisons after the second fight: whatever the first scene stored must be
    // carried into the rebirth.
    const SaveData afterFirst = Stored();
    EXPECT_FALSE(afterFirst.FinishedTutorial());

    OpeningPhase1Manager& m = game.Find<OpeningPhase1Manager>();
    Opening1BattleController& battle = *m.battleController;
    // The enemy waits while the cover clears.
    game.Advance(1.3f);
    EXPECT_EQ(battle.CurrentEnemy()->CurrentTimer(), 0.0f);
    game.Advance(0.4f);
    EXPECT_GT(battle.CurrentEnemy()->CurrentTimer(), 0.0f);

    const std::size_t storesBefore = Timed("store").size();
    // The hero goes on attacking but loses this fight, and the next store is the one made at the
    // death.
    ASSERT_TRUE(FightUntil([&] { return Timed("store").size() > storesBefore; }, 60.0f));
    // Stored at the death, before the story's music: the hero reborn, the tutorial done.
    const double diedAt = TimeOf(Timed("store").back());
    const SaveData reborn = Stored();
    EXPECT_TRUE(reborn.FinishedTutorial());
    EXPECT_EQ(reborn.RebirthCount(), afterFirst.RebirthCount() + 1);
    // Fixes the whole result as the first scene's save with level and quest reset and then the
    // tutorial marked as finished.
    EXPECT_EQ(reborn,
              SaveDataUtility::FinishTutorial(SaveDataUtility::ResetLevelAndQuest(afterFirst)));
    EXPECT_EQ(reborn.UserId(), afterFirst.UserId());

    ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "main"; }, 90.0f));
    const std::vector<std::string> story = Music(diedAt);
    // At least two, not exactly two, because the main scene may already have started music of its
    // own.
    ASSERT_GE(story.size(), 2u);
    EXPECT_EQ(story[0], "GameOver");
    EXPECT_EQ(story[1], "fade out") << "the story faded its music before main";
    EXPECT_EQ(Stored(), reborn) << "main stores nothing on its own";
    EXPECT_EQ(analytics.events.size(), 1u) << "only the launch is reported";
}

TEST_F(OpeningScenesTest, LeavingDuringTheTutorialStartsItAnewAtTheNextLaunch) {
    game.Start("launch");
    ASSERT_TRUE(game.RunUntil([&] { return game.scene().name() == "opening0"; }, 10.0f));
    const std::string user = Stored().UserId();
    ASSERT_TRUE(FightUntil([&] { return Stored() != SaveDataUtility::CreateInitialSaveData(user); },
                           240.0f));
    EXPECT_EQ(game.scene().name(), "opening0") << "left in the middle of the result";

    // A new run with the same store.
    headless::TestGame again;
    RegisterGameComponents(again.engine());
    again.Start("launch");
    ASSERT_TRUE(again.RunUntil([&] { return again.scene().name() == "opening0"; }, 10.0f));
    EXPECT_EQ(Stored(), SaveDataUtility::CreateInitialSaveData(user));
    OpeningPhase0Manager& m = again.Find<OpeningPhase0Manager>();
    EXPECT_EQ(m.SaveData(), SaveDataUtility::CreateInitialSaveData(user));
    EXPECT_EQ(m.openingMessageTextListStep0.front()->color.a, 0.0f) << "the prologue again";
    EXPECT_EQ(m.blackCover->gameObject().GetComponent<Image>()->color.a, 1.0f);
}

// A quest the hero wins at once, laid over the second scene's own.
TEST_F(OpeningScenesTest, WinningTheSecondSceneIsAnError) {
    // Must be laid over before the scene starts. With a single hit point and no defence the enemy
    // falls to the hero's attack, a result the second scene does not provide for.
    assets.Put("GameData/OpeningQuest/OpeningQuest1",
               R"({"sprite": "Sprites/Roads/Forest", "abilityPoint": 0, "experience": 0,
                   "enemies": [{"level": 1, "duration": 30,
                                "battleParameter": {"maxHp": 1, "attack": 0, "defence": 0,
                                                    "magicAttack": 0, "magicDefence": 0},
                                "enemyLook": "GameData/EnemyLook/Slime"}]})");
    StoreNewPlayer();
    game.Start("opening1");
    try {
        // The condition never holds, so this ends either by the exception coming out of the game
        // loop or after 20 s, and then the next line fails the test.
        FightUntil([] { return false; }, 20.0f);
        FAIL() << "a win has no path";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Invalid situation.");
    }
    // The error comes before any store, so the save is still the one put in at the start.
    EXPECT_EQ(Stored(), initial) << "nothing stored";
}

}  // namespace
}  // namespace rr
