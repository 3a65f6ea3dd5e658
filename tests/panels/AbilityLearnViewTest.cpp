// The ability panel of a battle result, built from its prefab, on the headless backend.

#include "panels/AbilityLearnView.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "content/ResourceLoader.hpp"
#include "panels/AbilityLearnCell.hpp"
#include "panels/AbilityShowView.hpp"
#include "panels/AnimatingIndicator.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "records/Ability.hpp"
#include "records/AbilityExperienceData.hpp"
#include "records/PlayerBaseData.hpp"
#include "records/PlayerSaveData.hpp"
#include "scenes/GameComponents.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

// Ability 6 of hero 1 has a release point of 8.
constexpr std::int64_t kAbility = 6;

class AbilityLearnViewTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        assets.Put("Scenes/ability_learn_test",
                   R"({"objects": [{"include": "Prefabs/Sound"},
                      {"name": "Canvas", "Canvas": {}, "children": [
                        {"prefab": "AbilityLearnPanel", "name": "Panel"},
                        {"prefab": "AbilityLearnPanel", "name": "Shown",
                         "Button": {}, "AbilityShowView": {"closeButton": "Frame/Close",
                                                            "abilityLearnCell": "."},
                         "overrides": {"Frame": {"children": [
                           {"prefab": "BigButton", "name": "Close"}]}}}]}]})");
        game.Start("t", SceneFile::Builder("ability_learn_test"));
        view = &game.scene().Get<AbilityLearnView>("Canvas/Panel");
        cell = &game.scene().Get<AbilityLearnCell>("Canvas/Panel");
    }

    // A player of id 1 whose only experience entry is for kAbility. A `learning` of -1 stands for
    // learning nothing; the entry is still there in that case.
    static PlayerSaveData Player(std::int64_t learning, std::int32_t points) {
        return PlayerSaveData(1, 0, BattleParameter(), {AbilityExperienceData(kAbility, points)},
                              learning);
    }
    // Returned by value because the hero, and the list the ability sits in, die with this call.
    static Ability LearnedAbility() {
        const PlayerBaseData hero = ResourceLoader::LoadPlayerBaseData(1);
        for (const Ability& a : hero.AbilityList())
            if (a.Id() == kAbility)
                return a;
        throw std::logic_error("no ability 6");
    }
    // The point texts as they change, each with the game time since `start`.
    std::vector<std::pair<std::string, double>> Watch(double start, float seconds) {
        // Only changes count: a text already in place when the call begins is not recorded. The
        // text is read once after each step, so a time can be late by up to a frame.
        std::vector<std::pair<std::string, double>> seen;
        std::string last = cell->abilityPointText->text;
        // The length runs from now, but the recorded times run from `start`, so a second call with
        // the same `start` continues the same timeline.
        const double end = game.time() + seconds;
        while (game.time() < end) {
            game.Step();
            if (cell->abilityPointText->text != last) {
                last = cell->abilityPointText->text;
                seen.emplace_back(last, game.time() - start);
            }
        }
        return seen;
    }
    // Counts every LevelUpCount effect traced since the test began, so tests that play several
    // cases compare against a count taken beforehand.
    std::size_t Ticks() const {
        std::size_t n = 0;
        for (const Json& e : trace.Events("effect"))
            n += e.at("name") == "LevelUpCount" ? 1 : 0;
        return n;
    }

    AbilityLearnView* view = nullptr;
    AbilityLearnCell* cell = nullptr;
};

TEST_F(AbilityLearnViewTest, PointsCountOnePerTickAndAMasteryTicksAndShowsTheLabel) {
    struct Case {
        const char* what;
        int from, to, max;
        std::vector<std::pair<std::string, double>> texts;
        bool mastered;
    };
    // The whole count takes 0.75 s however many points are gained, and the gain stops at `max`.
    // From 3 to 8 is 5 points, one every 0.15 s; from 3 to 12 is cut to the same 5; from 3 to 5 is
    // 2 points, one every 0.375 s.
    const std::vector<Case> cases = {
        {"to the release point",
         3,
         8,
         8,
         {{"4/8", 0.15}, {"5/8", 0.30}, {"6/8", 0.45}, {"7/8", 0.60}, {"8/8", 0.75}},
         true},
        {"past the release point counts only up to it",
         3,
         12,
         8,
         {{"4/8", 0.15}, {"5/8", 0.30}, {"6/8", 0.45}, {"7/8", 0.60}, {"8/8", 0.75}},
         true},
        {"short of it", 3, 5, 8, {{"4/8", 0.375}, {"5/8", 0.75}}, false},
        {"no gain", 3, 3, 8, {{"3/8", 0.0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cell->SetInitial(ResourceLoader::LoadPlayerBaseData(1), LearnedAbility(), c.from);
        cell->masteredLabel->gameObject().SetActive(false);
        // A placeholder that PlayAnimation must overwrite. Without it the "3/8" of the case with
        // no gain could be left over from SetInitial.
        cell->abilityPointText->text = "-";
        const std::size_t ticksBefore = Ticks();
        const double start = game.time();
        bool ended = false;
        // The coroutine takes everything as parameters and captures nothing: the lambda is a
        // temporary that is gone after this statement, while the routine runs on and may use only
        // what its own frame holds.
        game.Find<AbilityLearnCell>().StartRoutine(
            [](AbilityLearnCell& c2, int a, int b, int m, bool& done) -> Routine {
                co_await c2.PlayAnimation(a, b, m);
                done = true;
            }(*cell, c.from, c.to, c.max, ended));
        // The two watches share `start` and cover 0.9 s together, enough for the last point at
        // 0.75 s but not for the end of a mastery's pause.
        std::vector<std::pair<std::string, double>> seen = Watch(start, 0.7f);
        const std::vector<std::pair<std::string, double>> rest = Watch(start, 0.2f);
        seen.insert(seen.end(), rest.begin(), rest.end());
        if (c.from == c.to) {
            // Set at once (before the first frame watched), then nothing for 0.75 s.
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(cell->abilityPointText->text, "3/8");
        } else {
            ASSERT_EQ(seen.size(), c.texts.size());
            for (std::size_t i = 0; i < c.texts.size(); ++i) {
                EXPECT_EQ(seen[i].first, c.texts[i].first);
                // A change is only seen at the end of a frame, hence one frame of tolerance at 60
                // frames a second.
                EXPECT_NEAR(seen[i].second, c.texts[i].second, 1.0 / 60 + 1e-6);
            }
        }
        // The effect belongs to the mastery, not to the points: five points up to 8/8 add one, and
        // two points that stop at 5/8 add none.
        EXPECT_EQ(Ticks(), ticksBefore + (c.mastered ? 1 : 0));
        EXPECT_EQ(cell->masteredLabel->gameObject().activeSelf(), c.mastered);
        // A mastery pauses 0.5 s more; without one the routine ends with the count.
        game.Advance(c.mastered ? 0.3f : 0.05f);
        // With a mastery about 1.2 s have passed, just short of 0.75 + 0.5 = 1.25 s, so the
        // routine must still be pausing. Without one it is 0.95 s, past the end of the count.
        EXPECT_EQ(ended, !c.mastered);
        game.Advance(0.3f);
        EXPECT_TRUE(ended);
        const Slider& bar = *cell->abilityPointIndicator->frontSlider;
        // The bar stops at the release point too: 12 points of 8 leave it at 8.
        EXPECT_FLOAT_EQ(bar.value(), static_cast<float>(std::min(c.to, c.max)));
    }
}

// Points already at (or past) the release point with more to come: a step of zero or less.
TEST_F(AbilityLearnViewTest, PointsAlreadyAtTheReleasePointPlayNoTicksAndEnd) {
    // With a target of 14 and a maximum of 8, the points left to count are 8 - 8 = 0 and 8 - 10 =
    // -2.
    for (const int from : {8, 10}) {
        SCOPED_TRACE(from);
        cell->SetInitial(ResourceLoader::LoadPlayerBaseData(1), LearnedAbility(), from);
        cell->masteredLabel->gameObject().SetActive(false);
        const std::size_t ticksBefore = Ticks();
        bool ended = false;
        cell->StartRoutine([](AbilityLearnCell& c, int a, bool& done) -> Routine {
            co_await c.PlayAnimation(a, 14, 8);
            done = true;
        }(*cell, from, ended));
        game.Advance(0.8f);
        EXPECT_TRUE(ended);
        // The starting points are shown as they are, not cut to the maximum, so the second case
        // reads "10/8".
        EXPECT_EQ(cell->abilityPointText->text, std::to_string(from) + "/8");
        EXPECT_EQ(Ticks(), ticksBefore);
        // Being at the release point already is no new mastery, so the label stays hidden.
        EXPECT_FALSE(cell->masteredLabel->gameObject().activeSelf());
    }
}

// A damaged record's points far below zero counted a point a frame for hours: any span ends
// with the count's own duration, at the release point.
TEST_F(AbilityLearnViewTest, ACountFromFarBelowZeroEndsInTheCountsTime) {
    for (const int from : {-100000, -2147483647 - 1}) {
        SCOPED_TRACE(from);
        cell->SetInitial(ResourceLoader::LoadPlayerBaseData(1), LearnedAbility(), from);
        cell->masteredLabel->gameObject().SetActive(false);
        bool ended = false;
        cell->StartRoutine([](AbilityLearnCell& c, int a, bool& done) -> Routine {
            co_await c.PlayAnimation(a, 8, 8);
            done = true;
        }(*cell, from, ended));
        game.Advance(AbilityLearnCell::CountDuration + 1.0f / 60);
        EXPECT_EQ(cell->abilityPointText->text, "8/8");
        EXPECT_TRUE(cell->masteredLabel->gameObject().activeSelf());
        game.Advance(AbilityLearnCell::MasteredPause + 1.0f / 60);
        EXPECT_TRUE(ended);
    }
}

TEST_F(AbilityLearnViewTest, ThePanelSlidesInCountsAndSlidesOutBelow) {
    const Transform& frame = view->frame->transform();
    // A copy taken before Play moves the frame. `frame` itself is a reference, so later reads
    // through it give the current position.
    const Vec3 rest = frame.position();
    const float screen = game.scene().screenSize().y;
    bool ended = false;
    view->StartRoutine([](AbilityLearnView& v, bool& done) -> Routine {
        co_await v.Play(Player(kAbility, 3), Player(kAbility, 8));
        done = true;
    }(*view, ended));
    // No frame has run yet: starting the routine already places the frame above the screen and
    // fills in the texts.
    EXPECT_NEAR(frame.position().y, rest.y + screen, 1.0f) << "it starts one screen above";
    EXPECT_EQ(cell->abilityPointText->text, "3/8");
    EXPECT_EQ(cell->nameText->text, LearnedAbility().Name());
    game.Advance(0.52f);
    EXPECT_NEAR(frame.position().y, rest.y, 1e-3f);
    game.Advance(0.5f + 0.75f);  // the pause and the count
    EXPECT_EQ(cell->abilityPointText->text, "8/8");
    game.Advance(0.5f + 1.0f + 0.52f);  // the mastery's pause, the wait, the slide out
    EXPECT_TRUE(ended);
    // The slide out is measured from the panel's own position, not from where the frame rested.
    EXPECT_NEAR(frame.position().y, view->transform().position().y - screen, 1e-3f);
    // After a normal run the panel is off the screen but still active, unlike the panel of a save
    // that learns nothing.
    EXPECT_TRUE(view->gameObject().activeSelf());
}

// A mastery after which the rules moved on to another ability names it; a count that masters
// nothing, or leaves the same ability being learned, says nothing of a next one.
TEST_F(AbilityLearnViewTest, AnAutomaticPickAfterAMasteryIsAnnounced) {
    const PlayerBaseData hero = ResourceLoader::LoadPlayerBaseData(1);
    const Ability& next = hero.AbilityList().front();
    ASSERT_NE(next.Id(), kAbility);
    struct Case {
        const char* why;
        std::int32_t before, after;
        std::int64_t learningAfter;
        bool announced;
    };
    const Case cases[] = {
        {"mastered, the next chosen by the rules", 3, 8, next.Id(), true},
        {"mastered, nothing left to learn", 3, 8, -1, false},
        {"not mastered, still the same", 3, 5, kAbility, false},
    };
    const Text& line = game.scene().Get<Text>("Canvas/Panel/Frame/Next");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const PlayerSaveData after(1, 0, BattleParameter(),
                                   {AbilityExperienceData(kAbility, c.after),
                                    AbilityExperienceData(next.Id(), 0)},
                                   c.learningAfter);
        bool ended = false;
        view->StartRoutine([](AbilityLearnView& v, PlayerSaveData b, PlayerSaveData a,
                              bool& done) -> Routine {
            co_await v.Play(std::move(b), std::move(a));
            done = true;
        }(*view, Player(kAbility, c.before), after, ended));
        EXPECT_FALSE(line.gameObject().activeSelf()) << "nothing is said before the count";
        game.Advance(0.52f + 0.5f + 0.75f + 0.6f);  // in, the pause, the count, the mastery
        EXPECT_EQ(line.gameObject().activeSelf(), c.announced);
        if (c.announced) {
            EXPECT_NE(line.text.find(next.Name()), std::string::npos) << line.text;
        }
        ASSERT_TRUE(game.RunUntil([&] { return ended; }, 5.0f));
    }
}

TEST_F(AbilityLearnViewTest, ASaveLearningNothingHidesThePanelAtOnce) {
    bool ended = false;
    game.Find<AbilityLearnCell>().StartRoutine([](AbilityLearnView& v, bool& done) -> Routine {
        co_await v.Play(Player(-1, 0), Player(-1, 0));
        done = true;
    }(*view, ended));
    // Checked without advancing the game, so Play has to finish within the start call, with no
    // slide and no wait.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(AbilityLearnViewTest, TheShowPanelShowsTheLearningAbilityAndReportsATap) {
    AbilityShowView& show = game.scene().Get<AbilityShowView>("Canvas/Shown");
    AbilityLearnCell& shown = game.scene().Get<AbilityLearnCell>("Canvas/Shown");
    std::vector<std::int64_t> reported;
    (void)show.OnSelectPlayerEvent().AddListener(
        [&](const PlayerSaveData& p, const PlayerBaseData& hero) {
            reported.push_back(p.Id() * 100 + hero.Id());
        });
    const std::vector<PlayerBaseData> heroes = ResourceLoader::LoadPlayerBaseDataList();
    show.Set(Player(kAbility, 5), heroes);
    EXPECT_EQ(shown.abilityPointText->text, "5/8");
    EXPECT_TRUE(shown.abilityPointIndicator->gameObject().activeSelf());
    show.Set(Player(-1, 0), heroes);
    EXPECT_EQ(shown.abilityPointText->text, "");
    EXPECT_FALSE(shown.abilityPointIndicator->gameObject().activeSelf());
    game.Advance(0.1f);
    game.TapButton(*show.gameObject().GetComponent<Button>());
    EXPECT_EQ(reported, (std::vector<std::int64_t>{101}));
    EXPECT_TRUE(trace.Events("effect").empty()) << "the tap plays no sound";
}

}  // namespace
}  // namespace rr
