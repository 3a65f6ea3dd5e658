// The level panel of a battle result and the hero card's animations, built from their prefab,
// on the headless backend.

#include "panels/LevelUpView.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "panels/AnimatingIndicator.hpp"
#include "panels/LevelUpCell.hpp"
#include "panels/ParameterView.hpp"
#include "panels/PlayerDataCell.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scenefile/SceneFile.hpp"
#include "platform/services/FileAssetCatalogue.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/services/MemoryPreferenceStore.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "records/BattleParameter.hpp"
#include "records/LevelData.hpp"
#include "records/PlayerData.hpp"
#include "scenes/GameComponents.hpp"
#include "support/OverlayAssetCatalogue.hpp"
#include "support/ShippedGameFixture.hpp"
#include "support/TestGame.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

// Upper bounds for the five parameters. The first is the HP limit, so an HP of 35 is drawn as 35
// of 200.
const BattleParameter kLimit(200, 100, 100, 50, 50);

// The level follows from the total experience alone. Tests of the level count leave the parameters
// at their defaults on both sides, so that only the experience differs.
PlayerData Hero(std::int64_t totalExperience, BattleParameter parameter = {20, 10, 10, 5, 5},
                BattleParameter limit = kLimit) {
    return PlayerData(1, "レン", LevelData(totalExperience), parameter, limit, "Sprites/Hero",
                      "Hero");
}

class LevelUpViewTest : public test::ShippedGameFixture {
protected:
    void SetUp() override {
        assets.Put("Scenes/level_up_test",
                   R"({"objects": [{"include": "Prefabs/Sound"},
                      {"name": "Canvas", "Canvas": {}, "children": [
                        {"prefab": "LevelUpPanel", "name": "Panel"},
                        {"prefab": "LevelUpPanel", "name": "Trailing", "overrides": {
                          "Frame/Card/ExpBar": {
                            "AnimatingIndicator": {"backgroundSlider": "Back"},
                            "children": [{"name": "Back", "rect": {"stretch": true},
                                          "Slider": {"fill": "Fill"}, "children": [
                                            {"name": "Fill", "rect": {"stretch": true},
                                             "Image": {}}]}]}}}]}]})");
        game.Start("t", SceneFile::Builder("level_up_test"));
        Use("Canvas/Panel");
    }
    // The panel under test: "Canvas/Panel" as shipped, or "Canvas/Trailing", whose experience
    // bar has a back slider, so each step waits only 0.5 s while the texts count for 0.75 s.
    void Use(const std::string& path) {
        panel = path;
        view = &game.scene().Get<LevelUpView>(path);
        levelUp = &game.scene().Get<LevelUpCell>(path);
        card = &game.scene().Get<PlayerDataCell>(path);
    }

    std::size_t Ticks() const {
        std::size_t n = 0;
        for (const Json& e : trace.Events("effect"))
            n += e.at("name") == "LevelUpCount" ? 1 : 0;
        return n;
    }
    static std::string Plain(std::string s) {
        for (const char* tag : {"<b>", "</b>"})
            for (auto at = s.find(tag); at != std::string::npos; at = s.find(tag))
                s.erase(at, std::string(tag).size());
        return s;
    }
    std::string Level() const {
        return Plain(game.scene().Get<Text>(panel + "/Frame/Card/Level").text);
    }
    float Bar() const { return card->ExpIndicator().frontSlider->value(); }

    // One change of what the card shows.
    struct Seen {
        // Seconds of game time since the animation was started, not since the game began.
        double at;
        std::string level, total, remain;
    };
    // Runs PlayAnimation to its end and records every change of the three texts.
    std::vector<Seen> PlayAndWatch(const PlayerData& before, const PlayerData& after,
                                   double& endedAfter) {
        // Puts the card into the state before the battle. Without it the first recorded entry
        // would show whatever an earlier run left on the labels.
        levelUp->SetInitial(before);
        bool ended = false;
        const double start = game.time();
        // The lambda captures nothing and takes what it needs as parameters. Coroutine parameters
        // live in the coroutine's frame, whereas captures would live in the lambda object, which
        // is gone once this statement ends while the routine is still running.
        levelUp->StartRoutine(
            [](LevelUpCell& c, PlayerData b, PlayerData a, bool& done) -> Routine {
                co_await c.PlayAnimation(std::move(b), std::move(a));
                done = true;
            }(*levelUp, before, after, ended));
        std::vector<Seen> seen;
        auto look = [&] {
            Seen now{game.time() - start, Level(), card->TotalExpText().text,
                     card->RemainExpText().text};
            // An entry is added only when one of the texts differs from the last entry, so
            // neighbours in the result are never equal and tests can ask for strict changes
            // between them.
            if (seen.empty() || now.level != seen.back().level || now.total != seen.back().total ||
                now.remain != seen.back().remain)
                seen.push_back(now);
        };
        // Looks once before the first frame, so that the starting texts are recorded as well.
        look();
        // The limit of 20 s of game time keeps an animation that never ends from hanging the test;
        // endedAfter then comes out near 20 and misses any expected duration.
        while (!ended && game.time() - start < 20.0) {
            game.Step();
            look();
        }
        endedAfter = game.time() - start;
        return seen;
    }

    std::string panel;
    LevelUpView* view = nullptr;
    LevelUpCell* levelUp = nullptr;
    PlayerDataCell* card = nullptr;
};

// The level table: the count from level 1 total 1 to level 2 total 9 (thresholds 8 then 27).
// With a trailing bar the next step begins while the last texts still count: that count is
// finished first, so no level-1 number is written over the level-2 card.
TEST_F(LevelUpViewTest, OneLevelCountsToTheThresholdTicksResetsAndCountsOnToTheTotal) {
    for (const char* path : {"Canvas/Panel", "Canvas/Trailing"}) {
        SCOPED_TRACE(path);
        Use(path);
        const std::size_t ticksBefore = Ticks();
        double ended = 0.0;
        const std::vector<Seen> seen = PlayAndWatch(Hero(1), Hero(9), ended);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().total, "合計 1");
        EXPECT_EQ(seen.front().remain, "残り 7");
        EXPECT_EQ(seen.front().level, "Lv.1");
        // Every state shown on level 1 has remain = 8 - total, falling; on level 2,
        // remain = 27 - total. The last step of the first count (8 / 0) is replaced by the level-up
        // in the frame it is written, so it is seen as the reset below.
        long lastRemain = 8;
        std::size_t levelTwoAt = seen.size();
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const Seen& s = seen[i];
            const long total = std::stol(s.total.substr(std::string("合計 ").size()));
            const long remain = std::stol(s.remain.substr(std::string("残り ").size()));
            SCOPED_TRACE(s.level + " " + s.total + " " + s.remain);
            if (s.level == "Lv.1") {
                EXPECT_EQ(total + remain, 8);
                EXPECT_LT(remain, lastRemain);
                lastRemain = remain;
            } else {
                EXPECT_EQ(s.level, "Lv.2");
                EXPECT_EQ(total + remain, 27);
                levelTwoAt = std::min(levelTwoAt, i);
            }
        }
        EXPECT_LE(lastRemain, 1) << "the first count runs down to the threshold";
        ASSERT_LT(levelTwoAt, seen.size());
        EXPECT_EQ(seen[levelTwoAt].total, "合計 8");
        EXPECT_EQ(seen[levelTwoAt].remain, "残り 19");
        EXPECT_EQ(seen.back().total, "合計 9");
        EXPECT_EQ(seen.back().remain, "残り 18");
        EXPECT_EQ(Ticks(), ticksBefore + 1);
        EXPECT_NEAR(Bar(), LevelData(9).CurrentLevelExperienceRatio(), 1e-4f);
        game.Advance(1.0f);
        EXPECT_EQ(card->TotalExpText().text, "合計 9");
        EXPECT_EQ(card->RemainExpText().text, "残り 18");
    }
}

// No level, three levels: the ticks, the level shown after each, and the pauses around the
// parameters (0.2 s and 0.5 s only when a level was gained).
TEST_F(LevelUpViewTest, TicksFollowTheLevelsGainedAndTheLabelsEndOnTheFinalNumbers) {
    struct Case {
        const char* what;
        std::int64_t from, to;
        // A run of entries with the same level counts once, so this lists level changes and not
        // frames.
        std::vector<std::string> levels;  // the level labels in the order shown
        std::size_t ticks;
        double duration;  // of PlayAnimation
    };
    // The card's experience bar has no back slider, so each step waits for its 0.75 s front
    // tween; the parameters take 0.8 + 0.3 s.
    const std::vector<Case> cases = {
        {"no level gained", 10, 20, {"Lv.2"}, 0, 0.75 + 1.1},
        {"three levels gained",
         1,
         70,
         {"Lv.1", "Lv.2", "Lv.3", "Lv.4"},
         3,
         4 * 0.75 + 0.2 + 1.1 + 0.5},
    };
    // The cases share one card and run one after the other; each run resets it to its own starting
    // hero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t ticksBefore = Ticks();
        double ended = 0.0;
        const std::vector<Seen> seen = PlayAndWatch(Hero(c.from), Hero(c.to), ended);
        std::vector<std::string> levels;
        // Only neighbours are merged. A label that jumped back to an earlier level would appear as
        // an extra entry and fail the comparison.
        for (const Seen& s : seen)
            if (levels.empty() || levels.back() != s.level)
                levels.push_back(s.level);
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(Ticks() - ticksBefore, c.ticks);
        // The expected times are 0.75 + 1.1 = 1.85 s and 3.0 + 0.2 + 1.1 + 0.5 = 4.8 s. The
        // animation is a chain of waits that end on frames, so three frames of drift are allowed.
        EXPECT_NEAR(ended, c.duration, 3.0 / 60);
        const LevelData last(c.to);
        EXPECT_EQ(card->TotalExpText().text, "合計 " + std::to_string(c.to));
        EXPECT_EQ(card->RemainExpText().text,
                  "残り " + std::to_string(last.RemainLevelUpExperience()));
        // Nothing of an earlier count writes after the end.
        game.Advance(1.0f);
        EXPECT_EQ(card->TotalExpText().text, "合計 " + std::to_string(c.to));
        EXPECT_EQ(card->RemainExpText().text,
                  "残り " + std::to_string(last.RemainLevelUpExperience()));
    }
}

TEST_F(LevelUpViewTest, ParametersCountUpAndOnlyGainsGetAGreenPlusLabel) {
    const BattleParameter before(20, 10, 10, 5, 5);
    // One run covers every kind of change: HP gains 15, attack stays, defence gains 2, magic
    // attack loses 1 and the last value stays.
    const BattleParameter after(35, 10, 12, 4, 5);
    const ParameterView& hp = game.scene().Get<ParameterView>("Canvas/Panel/Frame/Card/HpView");
    const ParameterView& attack =
        game.scene().Get<ParameterView>("Canvas/Panel/Frame/Card/AttackView");
    const ParameterView& defence =
        game.scene().Get<ParameterView>("Canvas/Panel/Frame/Card/DefenceView");
    const ParameterView& magic =
        game.scene().Get<ParameterView>("Canvas/Panel/Frame/Card/MagicAttackView");
    card->SetData(Hero(10, before));
    bool ended = false;
    // Both heroes are temporaries, so the routine takes them by value and keeps its own copies
    // across the frames.
    card->StartRoutine([](PlayerDataCell& c, PlayerData b, PlayerData a, bool& done) -> Routine {
        co_await c.AnimateBattleParameter(std::move(b), std::move(a));
        done = true;
    }(*card, Hero(10, before), Hero(10, after), ended));
    // Half of the 0.8 s count, so the HP must lie strictly between its two ends.
    game.Advance(0.4f);
    const int midway = std::stoi(hp.text->text);
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 35);
    // Brings the time to 0.82 s, just after the numbers have finished. The loss from 5 to 4 is
    // counted down even though it gets no label.
    game.Advance(0.42f);
    EXPECT_EQ(hp.text->text, "35");
    EXPECT_EQ(magic.text->text, "4");
    // Read 0.02 s into the 0.3 s of the labels. The later check asks only that the label ends no
    // lower than it was here.
    const Vec3 rest = hp.additionalText->transform().localPosition();
    // The three steps add up to 1.14 s, just past the 1.1 s the whole animation takes.
    game.Advance(0.32f);
    EXPECT_TRUE(ended);
    EXPECT_EQ(hp.additionalText->text, "+15");
    EXPECT_EQ(defence.additionalText->text, "+2");
    EXPECT_EQ(attack.additionalText->text, "") << "no change, no label";
    EXPECT_EQ(magic.additionalText->text, "") << "a loss is never shown";
    EXPECT_FLOAT_EQ(hp.additionalText->color.a, hp.additionalColor.a);
    EXPECT_GT(hp.additionalColor.g, hp.additionalColor.r) << "the gain colour is green";
    EXPECT_GT(hp.additionalText->transform().localPosition().y, rest.y - 1e-3f)
        << "the label has risen back to its place";
    // The bars kept the old limits: the HP bar shows 35 of 200.
    EXPECT_NEAR(hp.indicator->frontSlider->value(), 35.0f, 1e-3f);
}

// With every limit at zero, a size taken as a share of the largest limit would be 0 / 0. The float
// comparisons below fail on NaN as well as on a wrong number, so such a result cannot slip
// through.
TEST_F(LevelUpViewTest, ALargestLimitOfZeroShowsEmptyBarsAndAnimatesWithoutFault) {
    const BattleParameter zero(0, 0, 0, 0, 0);
    card->SetData(Hero(1, zero, zero));
    for (const char* row :
         {"HpView", "AttackView", "DefenceView", "MagicAttackView", "MagicDefenceView"}) {
        SCOPED_TRACE(row);
        const ParameterView& view =
            game.scene().Get<ParameterView>(std::string("Canvas/Panel/Frame/Card/") + row);
        // The bar's first child is its frame, whose right anchor sets how far the bar reaches
        // across its parent; 0 means no width.
        const RectTransform& frame = *view.indicator->transform().GetChild(0).rectTransform();
        EXPECT_FLOAT_EQ(frame.anchorMax.x, 0.0f);
        EXPECT_FLOAT_EQ(view.indicator->frontSlider->value(), 0.0f);
        EXPECT_EQ(view.text->text, "0");
    }
}

TEST_F(LevelUpViewTest, ThePanelSlidesInFromAboveCountsAndSlidesOutBelow) {
    const Transform& frame = view->frame->transform();
    // A copy taken before Play moves the frame, while frame is a reference and gives the current
    // position at each later check.
    const Vec3 rest = frame.position();
    const float screen = game.scene().screenSize().y;
    bool ended = false;
    view->StartRoutine([](LevelUpView& v, bool& done) -> Routine {
        co_await v.Play(Hero(10), Hero(20));
        done = true;
    }(*view, ended));
    // No frame has run since the routine started, so the jump to the start position and the first
    // numbers must happen before Play first waits. Otherwise the panel would flash at its resting
    // place.
    EXPECT_NEAR(frame.position().y, rest.y + screen, 1.0f) << "it starts one screen above";
    EXPECT_EQ(card->TotalExpText().text, "合計 10") << "showing the hero before the battle";
    game.Advance(0.52f);
    EXPECT_NEAR(frame.position().y, rest.y, 1e-3f);
    // The pause, the count without a level (0.75 + 1.1 s) and the wait of 1 s.
    game.Advance(0.5f + 1.85f + 0.9f);
    // About 0.1 s of the final wait is left here, so the routine is still running and the frame
    // must not have begun to leave.
    EXPECT_FALSE(ended);
    EXPECT_NEAR(frame.position().y, rest.y, 1e-3f);
    // Covers the rest of the wait and the slide out.
    game.Advance(0.6f);
    EXPECT_TRUE(ended);
    // The way out is measured from the panel's own position, not from where the frame rested.
    EXPECT_NEAR(frame.position().y, view->transform().position().y - screen, 1e-3f);
    // Play leaves the panel active when it ends, so hiding or removing it is up to the caller.
    EXPECT_TRUE(view->gameObject().activeSelf());
}

}  // namespace
}  // namespace rr
