// Scripted fights on the real battle layout, driven by taps on the real buttons, each row
// checking the moments its behaviour fixes (within one frame of 1/60 s).

#include "battle/AbstractBattleController.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BattleTestScene.hpp"
#include "audio/BgmManager.hpp"
#include "battle/EnemyStatusView.hpp"
#include "battle/EnemyViewModel.hpp"
#include "battle/Opening0BattleController.hpp"
#include "battle/Opening1BattleController.hpp"
#include "battle/PlayerViewModel.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/WidgetGroup.hpp"

namespace rr::test {
namespace {

// The length of one engine step, and the unit of the tolerance on each moment.
constexpr double Frame = 1.0 / 60.0;

// What a script can do: tap a button, start an opening's countdown by a direct call, or deliver
// the result of the video.
enum class Act { Attack, Yes, No, Skip, StartCountDown, Finished, Skipped, Failed };

struct Action {
    double at;
    Act act;
    int times = 1;
    double every = 0.0;
};

// An event and when it must happen (a negative time: never), within one frame plus `slack`
// frames. The slack counts the tweens on the way that start outside the engine's tween step:
// the engine currently lets each of those end one frame early.
struct Moment {
    // A Recorder name: "damage#2" is the second one, plain "damage" the first.
    std::string event;
    double at;
    int slack = 0;
};

// One row of the table below. Rows are filled by position, so a new or moved field must be matched
// in each of them.
struct Fight {
    const char* name;
    Variant variant;
    std::vector<EnemySpec> enemies;
    std::int32_t heroHp;
    std::int32_t heroAttack;
    std::vector<std::string> messages;
    // Whether a video can be offered when the hero dies; without one the main variant fails with
    // no offer.
    bool videoReady;
    std::vector<Action> script;
    // Where the run ends; a moment marked as never is checked only up to here.
    double runFor;
    std::vector<Moment> moments;
};

// Test listings name the fight instead of dumping its bytes.
void PrintTo(const Fight& fight, std::ostream* os) {
    *os << fight.name;
}

// Watches the battle after every frame and writes down when things happened, numbering
// repeated events: "damage#3" is the third damage the enemies took.
class Recorder {
public:
    // Keeps a reference, so the scene must outlive the recorder.
    explicit Recorder(BattleTestScene& s) : scene(s) {}

    void Sample() {
        const double now = scene.Now();
        AbstractBattleController& c = *scene.layout.controller;
        if (c.HasInitialized())
            Once("walkedIn", now);
        if (const auto& enemy = c.CurrentEnemy()) {
            if (enemy.get() != lastEnemy) {
                if (lastEnemy)
                    Add("next", now);
                lastEnemy = enemy.get();
                lastEnemyHp = enemy->CurrentHp();
            }
            if (enemy->CurrentHp() < lastEnemyHp)
                Add("damage", now);
            if (enemy->CurrentHp() == 0 && lastEnemyHp > 0)
                Add("defeat", now);
            lastEnemyHp = enemy->CurrentHp();
        }
        if (const auto& hero = c.HeroViewModel()) {
            const int hp = hero->CurrentHp();
            if (lastHeroHp >= 0 && hp < lastHeroHp)
                Add("strike", now);
            if (hp == 0 && lastHeroHp > 0)
                Add("dead", now);
            if (hp > 0 && lastHeroHp == 0)
                Add("revived", now);
            lastHeroHp = hp;
        }
        // "ready": the attack button shows and takes taps again.
        const Button& attack = *scene.layout.attackButton;
        const bool ready = attack.gameObject().activeInHierarchy() && attack.interactable;
        if (ready && !attackReady)
            Add("ready", now);
        attackReady = ready;
        // The enemy's panel: "panelFading" when its alpha starts to fall from full,
        // "panelHidden" when it is gone.
        if (const WidgetGroup* panel =
                scene.layout.enemy->StatusView()->gameObject().GetComponent<WidgetGroup>()) {
            if (panel->alpha < 1.0f && lastPanelAlpha >= 1.0f)
                Add("panelFading", now);
            if (panel->alpha <= 0.0f && lastPanelAlpha > 0.0f)
                Add("panelHidden", now);
            lastPanelAlpha = panel->alpha;
        }
        const bool offered =
            scene.layout.adView->gameObject().GetComponent<WidgetGroup>()->interactable;
        if (offered && !offerShown)
            Add("offer", now);
        offerShown = offered;
        for (std::size_t i = audioSeen; i < scene.game.audioLog().size(); ++i) {
            const auto& e = scene.game.audioLog()[i];
            if (e.kind == headless::AudioEvent::Kind::Play && e.clip == "Audio/Bgm/Boss") {
                Add("boss", now);
            }
        }
        audioSeen = scene.game.audioLog().size();
        while (succeededSeen < scene.succeeded.size())
            Add("success", scene.succeeded[succeededSeen++]);
        while (failedSeen < scene.failed.size())
            Add("failure", scene.failed[failedSeen++]);
    }

    // Empty when the event never happened.
    std::optional<double> When(const std::string& event) const {
        auto it = times.find(event);
        if (it == times.end())
            return std::nullopt;
        return it->second;
    }

    // Goes into the failure messages, so a missed moment shows the whole timeline.
    std::string Dump() const {
        std::string out;
        for (const auto& [name, t] : times)
            out += name + "@" + std::to_string(t) + " ";
        return out;
    }

private:
    // Files the event under its number and under its plain name. emplace does not overwrite, so
    // after a third damage "damage#3" is new while "damage" still holds the time of the first.
    void Add(const std::string& name, double t) {
        const int n = ++counts[name];
        times.emplace(name + "#" + std::to_string(n), t);
        times.emplace(name, t);  // the first one
    }
    void Once(const std::string& name, double t) { times.emplace(name, t); }

    BattleTestScene& scene;
    std::map<std::string, double> times;
    std::map<std::string, int> counts;
    const EnemyViewModel* lastEnemy = nullptr;
    int lastEnemyHp = 0;
    int lastHeroHp = -1;
    bool offerShown = false;
    bool attackReady = false;
    float lastPanelAlpha = 0.0f;
    std::size_t audioSeen = 0;
    std::size_t succeededSeen = 0;
    std::size_t failedSeen = 0;
};

// Acts on the battle as it stands; whether a tap has an effect is left to the controller, which is
// what several rows test.
void Perform(BattleTestScene& s, Act act) {
    auto& backend = s.game.backend();
    switch (act) {
        case Act::Attack:
            backend.TapButton(*s.layout.attackButton);
            break;
        case Act::Yes:
            backend.TapButton(s.layout.adView->YesButton());
            break;
        case Act::No:
            backend.TapButton(s.layout.adView->NoButton());
            break;
        case Act::Skip:
            backend.TapButton(*s.layout.skipButton);
            break;
        case Act::StartCountDown:
            // The two openings each have their own StartCountDown. With another variant both casts
            // give null and the act does nothing.
            if (auto* o0 = dynamic_cast<Opening0BattleController*>(s.layout.controller)) {
                o0->StartCountDown();
            }
            if (auto* o1 = dynamic_cast<Opening1BattleController*>(s.layout.controller)) {
                o1->StartCountDown();
            }
            break;
        case Act::Finished:
            s.video.Deliver(ShowResult::Finished);
            break;
        case Act::Skipped:
            s.video.Deliver(ShowResult::Skipped);
            break;
        case Act::Failed:
            s.video.Deliver(ShowResult::Failed);
            break;
    }
}

class BattleTimelineTest : public ::testing::TestWithParam<Fight> {};

TEST_P(BattleTimelineTest, HitsItsMoments) {
    const Fight& fight = GetParam();
    BattleTestScene scene;
    scene.video.ready = fight.videoReady;
    scene.Build(fight.variant, fight.messages);
    scene.StartQuest(TestHero(fight.heroHp, fight.heroAttack), TestQuest(fight.enemies));

    struct Due {
        double at;
        Act act;
    };
    // Spreads repeated actions into single taps, each with its own time.
    std::vector<Due> due;
    for (const Action& a : fight.script) {
        for (int i = 0; i < a.times; ++i)
            due.push_back({a.at + a.every * i, a.act});
    }
    Recorder recorder(scene);
    // Takes the state before the first step as the baseline for later comparisons.
    recorder.Sample();
    while (scene.Now() < fight.runFor) {
        // Acts due by the end of the coming frame run before its step, so their effect is already
        // in the sample taken after it. The 1e-9 absorbs rounding in the summed times.
        const double next = scene.Now() + Frame;
        for (Due& d : due) {
            if (d.at >= 0.0 && d.at <= next + 1e-9) {
                Perform(scene, d.act);
                // Marks the act as done; negative times are passed over from then on.
                d.at = -1.0;
            }
        }
        scene.game.Step();
        recorder.Sample();
    }

    for (const Moment& m : fight.moments) {
        const std::optional<double> when = recorder.When(m.event);
        if (m.at < 0.0) {
            // The message is built only if the check fails, and then the optional holds a value.
            EXPECT_FALSE(when) << m.event << " happened at " << *when << "\n" << recorder.Dump();
            continue;
        }
        // Fatal, because the next check reads the optional.
        ASSERT_TRUE(when) << m.event << " never happened\n" << recorder.Dump();
        // A slack of 1 allows two frames, about 0.033 s, either way.
        EXPECT_NEAR(*when, m.at, Frame * (1 + m.slack) + 1e-4) << m.event << "\n"
                                                               << recorder.Dump();
    }
}

// Times below are seconds from StartQuest. The walk-in ends at 0.65 s and the enemy timer runs
// from then on. An enemy strike lands 0.5 s after its timer fills and ends 0.9 s after.
const Fight kFights[] = {
    {"TapsFasterThanTheAttackMotionEachDealDamage",
     Variant::Debug,
     {{10, 100.0f}},
     5,
     0,
     {},
     true,
     {{1.0, Act::Attack, 5, 0.1}},
     2.0,
     {{"walkedIn", 0.65}, {"damage#1", 1.0}, {"damage#5", 1.4}, {"damage#6", -1}}},
    {"TapBeforeTheWalkInEndsDoesNothing",
     Variant::Debug,
     {{10, 100.0f}},
     5,
     0,
     {},
     true,
     {{0.3, Act::Attack}},
     1.0,
     {{"damage", -1}}},
    {"TapDuringAnEnemyStrikeDoesNothing",
     Variant::Debug,
     {{10, 1.0f}},
     50,
     0,
     {},
     true,
     {{1.9, Act::Attack}, {2.7, Act::Attack}},
     3.0,
     {{"strike#1", 2.15, 1}, {"damage#1", 2.7}, {"damage#2", -1}}},
    {"TapAfterTheKillingBlowDoesNothingUntilTheNextEnemy",
     Variant::Debug,
     {{1, 100.0f}, {2, 100.0f}},
     5,
     0,
     {},
     true,
     {{1.0, Act::Attack}, {1.5, Act::Attack}, {2.5, Act::Attack}, {3.5, Act::Attack}},
     4.0,
     {{"defeat#1", 1.0}, {"next#1", 3.25}, {"damage#2", 3.5}, {"damage#3", -1}}},
    {"DamageBeyondTheHitPointsDefeatsOnce",
     Variant::Debug,
     {{3, 100.0f}},
     5,
     5000,
     {},
     true,
     {{1.0, Act::Attack}},
     4.0,
     {{"defeat#1", 1.0}, {"defeat#2", -1}, {"success", 3.5}}},
    {"OneStrikePerTimerFill",
     Variant::Debug,
     {{10, 1.0f}},
     100,
     0,
     {},
     true,
     {},
     6.2,
     {{"strike#1", 2.15, 1},
      {"strike#2", 4.05, 3},
      {"strike#3", 5.95, 5},
      {"strike#4", -1},
      {"ready#2", 2.55, 1}}},
    {"AnEnemyDefeatedBeforeItsTimerFillsNeverStrikes",
     Variant::Debug,
     {{1, 1.0f, 5}},
     50,
     0,
     {},
     true,
     {{1.6, Act::Attack}},
     4.5,
     {{"defeat#1", 1.6}, {"strike", -1}, {"success", 4.1}}},
    {"BossMusicWhenTheLastEnemyIsSet",
     Variant::Debug,
     {{1, 100.0f}, {1, 100.0f}, {1, 100.0f}},
     5,
     0,
     {},
     true,
     {{1.0, Act::Attack}, {3.5, Act::Attack}, {6.0, Act::Attack}},
     9.0,
     {{"next#1", 3.25}, {"boss#1", 5.75}, {"boss#2", -1}, {"success", 8.5}, {"failure", -1}}},
    {"OneEnemyQuestNeverStartsTheBossMusic",
     Variant::Debug,
     {{1, 100.0f}},
     5,
     0,
     {},
     true,
     {{1.0, Act::Attack}},
     4.0,
     {{"success#1", 3.5}, {"success#2", -1}, {"boss", -1}}},
    {"DebugVariantFreezesAfterDeath",
     Variant::Debug,
     {{10, 1.0f, 5}},
     1,
     0,
     {},
     true,
     {{3.0, Act::Attack}},
     8.0,
     {{"dead", 2.15, 1},
      {"strike#2", -1},
      {"damage", -1},
      {"failure", -1},
      {"success", -1},
      // After the fatal strike the attack button stays away, and the enemy's panel waits
      // half a second before its half-second fade.
      {"ready#2", -1},
      {"panelFading", 2.65, 1},
      {"panelHidden", 3.15, 1}}},
    {"DeathOffersTheVideoFinishedRevivesSecondDeathFails",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あいう"},
     true,
     {{7.2, Act::Yes}, {8.0, Act::Finished}},
     13.0,
     {{"dead#1", 2.15, 1},
      {"offer#1", 6.95, 4},
      {"revived#1", 9.0},
      {"dead#2", 11.5, 2},
      {"failure#1", 12.5, 2},
      {"offer#2", -1},
      {"failure#2", -1}}},
    {"TapsDuringTheRevivalsFadeDealNoDamage",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あいう"},
     true,
     {{7.2, Act::Yes}, {8.0, Act::Finished}, {9.2, Act::Attack, 3, 0.25}, {10.3, Act::Attack}},
     10.6,
     {{"revived#1", 9.0}, {"damage#1", 10.3}, {"damage#2", -1}}},
    {"SkippedVideoFailsHalfASecondAfterTheResult",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あいう"},
     true,
     {{7.2, Act::Yes}, {8.0, Act::Skipped}},
     10.0,
     {{"offer#1", 6.95, 4}, {"failure#1", 8.5}, {"revived", -1}}},
    {"FailedVideoFailsHalfASecondAfterTheResult",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あいう"},
     true,
     {{7.2, Act::Yes}, {8.0, Act::Failed}},
     10.0,
     {{"failure#1", 8.5}, {"revived", -1}}},
    {"NoFailsOneSecondAfterTheTap",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あいう"},
     true,
     {{7.2, Act::No}, {7.3, Act::No}},
     10.0,
     {{"failure#1", 8.2}, {"failure#2", -1}}},
    {"EmptyMessagesOfferHalfASecondAfterTheShadow",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {},
     true,
     {},
     7.0,
     {{"offer#1", 5.65, 2}}},
    {"MessagesWithoutSkipTakeTypingAndOneSecondEach",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あいうえおかきくけこ", "あいうえおかきくけこ"},
     true,
     {},
     11.0,
     {{"offer#1", 9.65, 5}}},
    {"SkipCompletesTypingThenEndsThePause",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あいうえおかきくけこ", "あいうえおかきくけこ"},
     true,
     {{5.4, Act::Skip}, {5.6, Act::Skip}},
     9.0,
     {{"offer#1", 8.1, 1}}},
    {"NoVideoReadyFailsOneSecondAfterDeath",
     Variant::Main,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あいう"},
     false,
     {},
     5.0,
     {{"dead", 2.15, 1}, {"failure#1", 3.15, 1}, {"offer", -1}}},
    {"OpeningTimerWaitsForStartCountDown",
     Variant::Opening0,
     {{10, 1.0f, 5}},
     50,
     0,
     {},
     true,
     {{4.0, Act::StartCountDown}},
     6.0,
     {{"strike#1", 5.5, 1}}},
    {"FirstOpeningAlwaysRevivesAfterItsMessages",
     Variant::Opening0,
     {{10, 1.0f, 5}},
     1,
     0,
     {"あい"},
     true,
     {{2.0, Act::StartCountDown}},
     11.0,
     {{"dead#1", 3.5, 1}, {"revived#1", 9.2, 3}, {"failure", -1}}},
    {"SecondOpeningFailsOnTheNextFrame",
     Variant::Opening1,
     {{10, 1.0f, 5}},
     1,
     0,
     {},
     true,
     {{0.0, Act::StartCountDown}},
     4.0,
     {{"dead", 2.15, 1}, {"failure#1", 2.15 + Frame, 1}, {"failure#2", -1}}},
};

INSTANTIATE_TEST_SUITE_P(Fights, BattleTimelineTest, ::testing::ValuesIn(kFights),
                         [](const ::testing::TestParamInfo<Fight>& info) {
                             return std::string(info.param.name);
                         });

// The boss track replaces the battle track with a one-second cross-fade in ten steps.
TEST(BattleMusicTest, BossCrossFadeVolumes) {
    BattleTestScene scene;
    scene.Build(Variant::Debug);
    scene.game.Find<BgmManager>().PlayBattle();
    // Two enemies, so the second is the last and brings the boss music.
    scene.StartQuest(TestHero(5), TestQuest({{1, 100.0f}, {1, 100.0f}}));
    // Past the end of the walk-in at 0.65 s, before which a tap does nothing.
    scene.game.Advance(1.0f);
    scene.game.TapButton(*scene.layout.attackButton);
    const double defeat = scene.game.time();
    // 2.25 s from the defeat to the next enemy, then enough for the whole one-second fade.
    scene.game.Advance(2.25f + 1.2f);

    // Stays negative if the boss track never plays, which the first check below catches.
    double bossStart = -1.0;
    std::vector<std::pair<double, float>> boss;
    std::vector<std::pair<double, float>> battle;
    bool battleStopped = false;
    for (const auto& e : scene.game.audioLog()) {
        if (e.clip == "Audio/Bgm/Boss") {
            if (e.kind == headless::AudioEvent::Kind::Play)
                bossStart = e.time;
            // The play itself counts, as it sets the starting volume; a stop does not.
            if (e.kind != headless::AudioEvent::Kind::Stop)
                boss.emplace_back(e.time, e.volume);
        }
        // Leaves out the battle track's own fade-in, which began before the fight.
        if (e.clip == "Audio/Bgm/Battle" && e.time > defeat) {
            if (e.kind == headless::AudioEvent::Kind::Volume)
                battle.emplace_back(e.time, e.volume);
            if (e.kind == headless::AudioEvent::Kind::Stop)
                battleStopped = true;
        }
    }
    ASSERT_GE(bossStart, 0.0);
    EXPECT_NEAR(bossStart - defeat, 2.25, Frame + 1e-4);
    // The volume a track has `t` seconds into the fade: the last step set by then.
    auto at = [](const std::vector<std::pair<double, float>>& log, double t) {
        // The log is in time order, so the last match wins; -1 means no step had been set by then.
        float v = -1.0f;
        for (const auto& [time, volume] : log) {
            if (time <= t + 1e-6)
                v = volume;
        }
        return v;
    };
    EXPECT_FLOAT_EQ(at(boss, bossStart), 0.0f);
    // 0.55 s lies halfway between the steps at 0.5 and 0.6 s, so a frame of drift cannot change
    // the answer. Step 5 has set the boss to 5 / 10 and the battle track to (9 - 5) / 10.
    EXPECT_NEAR(at(boss, bossStart + 0.55), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(at(boss, bossStart + 1.1), 1.0f);
    // The old track takes its first step down at the moment the new one starts.
    EXPECT_NEAR(at(battle, bossStart), 0.9f, 1e-6);
    EXPECT_NEAR(at(battle, bossStart + 0.55), 0.4f, 1e-6);
    EXPECT_FLOAT_EQ(at(battle, bossStart + 1.1), 0.0f);
    EXPECT_TRUE(battleStopped);
}

TEST(BattleStartTest, AnEnemyWithoutHitPointsIsDefeatedWhenSet) {
    BattleTestScene scene;
    scene.Build(Variant::Debug);
    scene.StartQuest(TestHero(5), TestQuest({{0, 100.0f}, {4, 100.0f}}));
    // The index has moved past the empty enemy by the time StartQuest returns, without a tap.
    EXPECT_EQ(scene.layout.controller->CurrentEnemyIndex(), 1);
    // Just over the 2.25 s that pass between a defeat and the next enemy.
    scene.game.Advance(2.3f);
    EXPECT_EQ(scene.layout.controller->CurrentEnemy()->MaxHp(), 4);
}

TEST(BattleStartTest, RejectsAQuestItCannotFight) {
    BattleTestScene scene;
    scene.Build(Variant::Debug);
    // Calls the controller directly and leaves the last two arguments empty, as a rejected quest
    // never gets as far as an ending.
    auto start = [&](std::vector<EnemySpec> enemies) {
        scene.layout.controller->StartQuest(TestHero(5), TestQuest(enemies), {}, {});
    };
    EXPECT_THROW(start({}), std::invalid_argument);
    try {
        // The first enemy is valid, so the error must point at the second, index 1 counted from
        // zero.
        start({{5, 2.0f}, {5, 0.0f}});
        ADD_FAILURE() << "a zero duration was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("enemies[1].duration"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace rr::test
