#include "platform/engine/Engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/ObjectTweens.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/Canvas.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "platform/ui/Button.hpp"
#include "support/TraceFile.hpp"

namespace rr {
namespace {

using headless::TestGame;
using Log = std::vector<std::string>;

// Writes every phase it sees into a shared log, tagged with its name.
class Recorder : public Component {
public:
    Recorder(Log& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}
    void Awake() override { log_->push_back(tag_ + ".Awake"); }
    void Start() override { log_->push_back(tag_ + ".Start"); }
    void Update(float) override { log_->push_back(tag_ + ".Update"); }
    void OnDestroy() override { log_->push_back(tag_ + ".OnDestroy"); }

private:
    // Borrowed, not owned. OnDestroy writes through it, so the log must still exist when the scene
    // is torn down.
    Log* log_;
    std::string tag_;
};

// Suspends twice per frame, so the log shows both where ordinary routines resume and where the
// end-of-frame ones do. It has no exit of its own and stops only when its owner goes.
Routine PhaseRoutine(Log& log) {
    for (;;) {
        co_await NextFrame();
        log.push_back("routine");
        co_await EndOfFrame();
        log.push_back("endOfFrame");
    }
}

TEST(EngineTest, OneFrameRunsItsPhasesInOrder) {
    Log log;  // outlives the game, whose teardown still logs
    TestGame game;
    Button* button = nullptr;
    game.Start("order", [&](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& b = s.CreateWidget("button", &canvas);
        button = &b.AddComponent<Button>();
        (void)button->onClick.AddListener([&log] { log.push_back("input"); });
        Recorder& r = s.CreateObject("a").AddComponent<Recorder>(log, "a");
        (void)r.StartRoutine(PhaseRoutine(log));
        TweenTo<float>(
            s.tweens(), [] { return 0.0f; }, [&log](float) { log.push_back("tween"); }, 1.0f,
            100.0f);
    });
    log.clear();
    game.backend().TapButton(*button);
    game.Step();
    const Log expected = {"input", "a.Update", "routine", "tween", "endOfFrame"};
    EXPECT_EQ(log, expected);
}

TEST(EngineTest, AwakeRunsForAllBeforeAnyStartAndStartBeforeTheFirstUpdate) {
    Log log;  // outlives the game, whose teardown still logs
    TestGame game;
    game.AddScene("s", [&](Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>(log, "a");
        GameObject& hidden = s.CreateObject("b");
        hidden.AddComponent<Recorder>(log, "b");
        hidden.SetActive(false);
        log.push_back("built");
    });
    game.Start("s");
    // "built" comes first because Awake waits until the builder has returned. The hidden b still
    // gets its Awake, but no Start or Update.
    EXPECT_EQ(log, (Log{"built", "a.Awake", "b.Awake", "a.Start", "a.Update"}));
    log.clear();
    // The plain lookup skips inactive objects; passing true includes them.
    EXPECT_EQ(game.scene().Find("b"), nullptr);
    EXPECT_NE(game.scene().Find("b", true), nullptr);
    // With a hidden, the next frame's log can hold only what b does.
    game.Object("a").SetActive(false);
    // b starts on the first frame it is active.
    game.Object("b").SetActive(true);
    game.Step();
    EXPECT_EQ(log, (Log{"b.Start", "b.Update"}));
}

// Adds one per frame while its owner lives, so a count that stands still shows that the routine
// has gone.
Routine Forever(int& resumes) {
    for (;;) {
        co_await NextFrame();
        ++resumes;
    }
}

TEST(EngineTest, SceneLoadHappensAtTheEndOfTheFrameAndLeavesNothingOfTheOldScene) {
    Log log;  // outlives the game, whose teardown still logs
    TestGame game;
    int resumes = 0;
    int tweenCalls = 0;
    bool tweenCompleted = false;
    game.AddScene("first", [&](Scene& s) {
        Recorder& r = s.CreateObject("old").AddComponent<Recorder>(log, "old");
        (void)r.StartRoutine(Forever(resumes));
        TweenTo<float>(
            s.tweens(), [] { return 0.0f; }, [&](float) { ++tweenCalls; }, 1.0f, 10.0f)
            .OnComplete([&] { tweenCompleted = true; });
    });
    game.AddScene("second",
                  [&](Scene& s) { s.CreateObject("new").AddComponent<Recorder>(log, "new"); });
    game.Start("first");
    game.Step(2);

    log.clear();
    game.engine().LoadScene("second");
    EXPECT_EQ(game.scene().name(), "first");  // not yet
    const int resumesBefore = resumes;
    // The old scene gets its full Update and one more routine resume before it is destroyed. The
    // new scene is only awake by then: its Start and first Update belong to the next frame.
    game.Step();
    // The old scene ran its whole frame, then went; the new one is built and awake.
    EXPECT_EQ(log, (Log{"old.Update", "old.OnDestroy", "new.Awake"}));
    EXPECT_EQ(game.scene().name(), "second");
    EXPECT_EQ(resumes, resumesBefore + 1);
    const int tweenCallsAfterLoad = tweenCalls;
    // 20 s is longer than the tween's 10 s, so a tween that outlived its scene would have finished
    // by now and set tweenCompleted.
    game.Advance(20.0f);
    EXPECT_EQ(resumes, resumesBefore + 1);
    EXPECT_EQ(tweenCalls, tweenCallsAfterLoad);
    EXPECT_FALSE(tweenCompleted);
    EXPECT_EQ(log.back(), "new.Update");
    EXPECT_THROW(game.engine().LoadScene("nowhere"), std::invalid_argument);

    // Each load counts, a reload of the same scene too (it may take the old one's address).
    const std::uint64_t loads = game.engine().sceneLoads();
    // One load for "first" and one for "second"; the rejected "nowhere" is not counted.
    EXPECT_EQ(loads, 2u);
    game.engine().LoadScene("second");
    EXPECT_EQ(game.engine().sceneLoads(), loads);  // not yet
    game.Step();
    EXPECT_EQ(game.engine().sceneLoads(), loads + 1);
}

TEST(EngineTest, ASceneLoadIsTracedBeforeItsBuilderRuns) {
    test::TraceFile trace;
    headless::TestGame game;
    std::size_t linesWhenBuilt = 0;
    // The builder itself counts the trace lines. One line at that moment proves that the scene
    // event was already written, which a check after Start could not tell.
    game.Start("first", [&](Scene&) { linesWhenBuilt = trace.Lines().size(); });
    EXPECT_EQ(linesWhenBuilt, 1u);
    EXPECT_EQ(trace.Events("scene"), (std::vector<Json>{Json{{"name", "first"}}}));
}

TEST(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Log log;  // outlives the game, whose teardown still logs
    TestGame game;
    GameObject* parent = nullptr;
    game.Start("s", [&](Scene& s) {
        parent = &s.CreateObject("parent");
        s.CreateObject("child", parent).AddComponent<Recorder>(log, "child");
        s.CreateObject("other").AddComponent<Recorder>(log, "other");
    });
    // A weak handle shows whether the object still exists without touching it, which matters
    // because parent dangles after the next frame.
    std::weak_ptr<const void> life = parent->Lifetime();
    log.clear();
    // Destroying the parent takes its child along. Both vanish from lookups at once and the child
    // gets no further Update, but the memory and OnDestroy wait for the end of the frame.
    game.scene().Destroy(*parent);
    EXPECT_FALSE(life.expired());
    EXPECT_EQ(game.scene().Find("child"), nullptr);  // no longer found
    game.Step();
    EXPECT_EQ(log, (Log{"other.Update", "child.OnDestroy"}));
    EXPECT_TRUE(life.expired());
    EXPECT_EQ(game.scene().objects().size(), 1u);
}

TEST(EngineTest, FindObjectOfTypeReturnsTheFirstActiveOne) {
    Log log;  // outlives the game, whose teardown still logs
    TestGame game;
    game.Start("s", [&](Scene& s) {
        GameObject& hidden = s.CreateObject("hidden");
        hidden.AddComponent<Recorder>(log, "hidden");
        hidden.SetActive(false);
        GameObject& parent = s.CreateObject("parent");
        s.CreateObject("shown", &parent).AddComponent<Recorder>(log, "shown");
        s.CreateObject("later").AddComponent<Recorder>(log, "later");
    });
    Scene& s = game.scene();
    // "hidden" was created first but is inactive, so the answer is the next one in order, although
    // it sits below a parent.
    EXPECT_EQ(&s.FindObjectOfType<Recorder>()->gameObject(), &game.Object("shown"));
    // Hiding the parent is enough to hide "shown", whose own active flag stays untouched. Only
    // "later" is left, hence the single result below.
    game.Object("parent").SetActive(false);
    EXPECT_EQ(&s.FindObjectOfType<Recorder>()->gameObject(), &game.Object("later"));
    EXPECT_EQ(s.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(s.FindObjectOfType<Button>(), nullptr);
    // The game's own Find throws where the scene's lookup returns null, so a test fails at the
    // lookup and not at a later dereference.
    EXPECT_THROW(game.Find<Button>(), std::logic_error);
}

// A lookup's answer is kept between frames: each change that could alter it must be seen.
TEST(EngineTest, FindObjectOfTypeSeesEveryChangeSinceTheLastLookup) {
    Log log;  // outlives the game, whose teardown still logs
    TestGame game;
    game.Start("s", [](Scene& s) { s.CreateObject("holder"); });
    Scene& s = game.scene();
    // This miss matters: it gives the scene an empty answer to keep, which the component added
    // next must overturn.
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), nullptr);
    // Added after a lookup that found none.
    GameObject& first = s.CreateObject("first");
    Recorder& a = first.AddComponent<Recorder>(log, "a");
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), &a);
    // A lookup by base class has to see the new component too, not just one by its exact type.
    EXPECT_EQ(s.FindObjectOfType<Component>(), &a);
    // Hidden, and shown again under a hidden parent, then with the parent shown.
    GameObject& second = s.CreateObject("second");
    Recorder& b = second.AddComponent<Recorder>(log, "b");
    first.SetActive(false);
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), &b);
    // Three changes before one lookup: first is active again itself, but it now hangs under a
    // hidden holder, so b is still the answer.
    first.SetActive(true);
    game.Object("holder").SetActive(false);
    first.transform().SetParent(&game.Object("holder").transform());
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), &b);
    // Only the holder changes here, yet the answer for its child must change from b back to a.
    game.Object("holder").SetActive(true);
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), &a);
    // Destroyed: not found at once, and still not once it is gone.
    s.Destroy(first);
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), &b);
    // Before this frame first is merely marked as destroyed; after it the object is gone, and a
    // kept answer must not point to it.
    game.Step();
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), &b);
    // An engine type is no game type, nor the reverse.
    GameObject& canvas = s.CreateWidget("canvas");
    canvas.AddComponent<Canvas>();
    s.Destroy(second);
    game.Step();
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<Canvas>(), nullptr);
}

// The scene stops calling an Update that does nothing and stops looking at components waiting
// for Start while nothing changes: a component must still start the frame it may, and one with
// an Update of its own must keep getting it.
TEST(EngineTest, StartAndUpdateComeWhenTheyAreDueAfterQuietFrames) {
    Log log;  // outlives the game, whose teardown still logs
    TestGame game;
    Recorder* disabled = nullptr;
    game.Start("s", [&](Scene& s) {
        s.CreateObject("plain").AddComponent<Component>();
        GameObject& hidden = s.CreateObject("hidden");
        hidden.AddComponent<Recorder>(log, "hidden");
        hidden.SetActive(false);
        disabled = &s.CreateObject("disabled").AddComponent<Recorder>(log, "disabled");
        disabled->SetEnabled(false);
        s.CreateObject("shown").AddComponent<Recorder>(log, "shown");
    });
    // Gives the scene time to settle, so that the checks below start from quiet frames.
    game.Step(3);
    log.clear();
    game.Step();
    EXPECT_EQ(log, (Log{"shown.Update"}));
    log.clear();
    disabled->SetEnabled(true);
    game.Step();
    // "disabled" was created before "shown", so it updates first, and its Start and first Update
    // fall in the same frame.
    EXPECT_EQ(log, (Log{"disabled.Start", "disabled.Update", "shown.Update"}));
    log.clear();
    game.Step(2);
    game.Object("hidden").SetActive(true);
    game.Step();
    // Two quiet frames with two updates each, then the frame in which "hidden" starts. It updates
    // ahead of the others because it was created before them.
    EXPECT_EQ(log, (Log{"disabled.Update", "shown.Update", "disabled.Update", "shown.Update",
                        "hidden.Start", "hidden.Update", "disabled.Update", "shown.Update"}));
    // One added later in a quiet scene, after the plain one left the update list.
    log.clear();
    game.scene().CreateObject("late").AddComponent<Recorder>(log, "late");
    game.Step();
    // The late component starts before the older ones update, but its own Update comes last, in
    // order of creation.
    EXPECT_EQ(log, (Log{"late.Awake", "late.Start", "hidden.Update", "disabled.Update",
                        "shown.Update", "late.Update"}));
}

TEST(EngineTest, InstantiateClonesTheTreeWithItsSprites) {
    TestGame game;
    GameObject* original = nullptr;
    game.Start("s", [&](Scene& s) {
        GameObject& holder = s.CreateObject("holder");
        holder.transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
        original = &s.CreateObject("number", &holder);
        original->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
        SpriteRenderer& sprite = original->AddComponent<SpriteRenderer>();
        sprite.SetPicture("Sprites/Digit#3");
        sprite.sortingOrder = 7;
        s.CreateObject("shadow", original).AddComponent<SpriteRenderer>().color = {0, 0, 0, 0.5f};
    });
    Scene& s = game.scene();
    GameObject& top = s.Instantiate(*original);
    EXPECT_EQ(top.transform().parent(), nullptr);
    // The original stands at 10 + 1 = 11 through its holder. The clone has no parent and still
    // ends up at 11, so it keeps the place in the world.
    EXPECT_FLOAT_EQ(top.transform().position().x, 11.0f);
    ASSERT_NE(top.GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(top.GetComponent<SpriteRenderer>()->sortingOrder, 7);
    EXPECT_EQ(PictureNames::Name(top.GetComponent<SpriteRenderer>()->picture), "Sprites/Digit#3");
    ASSERT_EQ(top.transform().childCount(), 1u);
    EXPECT_FLOAT_EQ(
        top.transform().GetChild(0).gameObject().GetComponent<SpriteRenderer>()->color.a, 0.5f);

    GameObject& under = s.Instantiate(*original, &game.Object("holder"));
    EXPECT_FLOAT_EQ(under.transform().localPosition().y, 2.0f);
    game.Step();
    // Number and shadow make two sprites per tree, and there are three trees: the original and two
    // clones, 3 * 2 = 6.
    EXPECT_EQ(game.frame().sprites.size(), 6u);
}

TEST(EngineTest, AClonedWidgetKeepsItsLayoutUnderAnotherParent) {
    TestGame game;
    game.Start("s", [](Scene& s) {
        GameObject& canvas = s.CreateWidget("canvas");
        canvas.AddComponent<Canvas>();
        GameObject& small = s.CreateWidget("small", &canvas);
        small.transform().rectTransform()->sizeDelta = {200.0f, 200.0f};
        GameObject& row = s.CreateWidget("row", &small);
        RectTransform& r = *row.transform().rectTransform();
        r.anchorMin = r.anchorMax = {0.0f, 1.0f};
        r.anchoredPosition = {30.0f, -40.0f};
        s.CreateWidget("big", &canvas).transform().rectTransform()->sizeDelta = {800.0f, 600.0f};
    });
    GameObject& copy = game.scene().Instantiate(game.Object("row"), &game.Object("big"));
    const RectTransform& r = *copy.transform().rectTransform();
    EXPECT_FLOAT_EQ(r.anchoredPosition.x, 30.0f);
    EXPECT_FLOAT_EQ(r.anchoredPosition.y, -40.0f);
    // The left edge of "big" is 540 - 400 = 140; the offset of 30 leads to 170, and the row's own
    // left edge lies 50 further left, at 120. Under "small" the same row starts at 440 + 30 - 50 =
    // 420, so the clone keeps its offset and not its place on the screen.
    EXPECT_FLOAT_EQ(r.ScreenRect().x, 540.0f - 400.0f + 30.0f - 50.0f);
}

TEST(EngineTest, StepReportsQuit) {
    TestGame game;
    game.Start("s", [](Scene&) {});
    EXPECT_TRUE(game.engine().Step());
    // The request shows in the return value of the next Step, which is how a main loop learns that
    // it should end.
    game.backend().RequestQuit();
    EXPECT_FALSE(game.engine().Step());
}

}  // namespace
}  // namespace rr
