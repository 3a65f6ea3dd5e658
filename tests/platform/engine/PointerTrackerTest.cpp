#include "platform/engine/PointerTracker.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rr {
namespace {

// Steps written as "press 0 10,20": the phase, the id the game sees, and the position, so a
// failure shows the whole sequence at once.
std::vector<std::string> Written(const std::vector<PointerEvent>& events) {
    std::vector<std::string> out;
    for (const PointerEvent& e : events) {
        const char* phase = e.phase == PointerPhase::Press     ? "press"
                            : e.phase == PointerPhase::Move    ? "move"
                            : e.phase == PointerPhase::Release ? "release"
                                                               : "cancel";
        out.push_back(std::string(phase) + " " + std::to_string(e.pointer) + " " +
                      std::to_string(static_cast<int>(e.position.x)) + "," +
                      std::to_string(static_cast<int>(e.position.y)));
    }
    return out;
}

using Steps = std::vector<std::string>;

class PointerTrackerTest : public testing::Test {
protected:
    void SetUp() override { tracker.SetArea({540, 960}); }

    PointerTracker tracker;
    std::vector<PointerEvent> out;
};

// A desktop: the mouse hovers, presses, drags out of the window and lets go there.
TEST_F(PointerTrackerTest, MouseDragIsFollowedOutsideTheAreaUntilItLifts) {
    tracker.MouseMoved({50, 50}, out);  // hovering is no step
    tracker.MouseUp({50, 50}, out);     // nor is a release of a button never pressed here
    tracker.MouseDown({100, 200}, out);
    tracker.MouseMoved({100, 150}, out);
    tracker.MouseMoved({-30, 1200}, out);
    tracker.MouseUp({-40, 1300}, out);
    tracker.MouseMoved({60, 60}, out);  // up again: hovering
    EXPECT_EQ(Written(out),
              (Steps{"press 0 100,200", "move 0 100,150", "move 0 -30,1200", "release 0 -40,1300"}));
    EXPECT_EQ(tracker.HeldCount(), 0u);
}

// A press that starts outside the game's area (on the window's edge, or beyond it as a finger
// slides in) belongs to nothing in the game, nor do its moves and release.
TEST_F(PointerTrackerTest, PressOutsideTheAreaIsDroppedWithItsMovesAndRelease) {
    const struct {
        const char* name;
        Vec2 at;
    } outside[] = {
        {"left of it", {-1, 100}}, {"above it", {100, -1}},
        {"on its right edge", {540, 100}}, {"on its bottom edge", {100, 960}},
    };
    for (const auto& c : outside) {
        SCOPED_TRACE(c.name);
        out.clear();
        tracker.MouseDown(c.at, out);
        tracker.MouseMoved({100, 100}, out);
        tracker.MouseUp({100, 100}, out);
        tracker.FingerDown(1, 4, c.at, out);
        tracker.FingerMoved(1, 4, {100, 100}, out);
        tracker.FingerUp(1, 4, {100, 100}, out);
        EXPECT_EQ(Written(out), Steps{});
        EXPECT_EQ(tracker.HeldCount(), 0u);
    }
    tracker.MouseDown({0, 0}, out);  // the corner is inside
    EXPECT_EQ(Written(out), Steps{"press 0 0,0"});
}

// A phone: two fingers at once, lifting in the other order, each told apart all along; a finger
// that never went down moves nothing; the same finger number on a second touch device is
// another finger.
TEST_F(PointerTrackerTest, SeveralFingersAndTheMouseAreToldApart) {
    tracker.FingerDown(1, 7, {270, 240}, out);
    tracker.FingerDown(1, 8, {100, 800}, out);
    tracker.FingerDown(2, 7, {300, 300}, out);
    tracker.MouseDown({10, 10}, out);
    tracker.FingerMoved(1, 9, {5, 5}, out);  // never went down
    tracker.FingerMoved(1, 8, {120, 780}, out);
    tracker.FingerMoved(1, 7, {270, 480}, out);
    tracker.FingerUp(1, 8, {130, 770}, out);
    tracker.FingerUp(2, 7, {310, 300}, out);
    tracker.MouseUp({12, 10}, out);
    EXPECT_EQ(tracker.HeldCount(), 1u);
    tracker.FingerUp(1, 7, {135, 480}, out);
    tracker.FingerUp(1, 7, {135, 480}, out);  // a second release of it is nothing
    EXPECT_EQ(Written(out), (Steps{"press 0 270,240", "press 1 100,800", "press 2 300,300",
                                   "press 3 10,10", "move 1 120,780", "move 0 270,480",
                                   "release 1 130,770", "release 2 310,300", "release 3 12,10",
                                   "release 0 135,480"}));
    EXPECT_EQ(tracker.HeldCount(), 0u);
}

// A pointer's id is never reused, so a widget still holding a lifted pointer cannot mistake the
// next press for it.
TEST_F(PointerTrackerTest, EveryPressGetsAnIdOfItsOwn) {
    tracker.FingerDown(1, 0, {10, 10}, out);
    tracker.FingerUp(1, 0, {10, 10}, out);
    tracker.FingerDown(1, 0, {20, 20}, out);
    tracker.FingerUp(1, 0, {20, 20}, out);
    tracker.MouseDown({30, 30}, out);
    tracker.MouseUp({30, 30}, out);
    EXPECT_EQ(Written(out), (Steps{"press 0 10,10", "release 0 10,10", "press 1 20,20",
                                   "release 1 20,20", "press 2 30,30", "release 2 30,30"}));
}

// The mouse went up outside the window, where no release reaches the game: the next press of it
// ends the lost one first, where it was last seen. So does a finger's.
TEST_F(PointerTrackerTest, PressOfAPointerAlreadyDownCancelsTheLostOne) {
    tracker.MouseDown({300, 400}, out);
    tracker.MouseMoved({530, 400}, out);
    tracker.MouseDown({310, 400}, out);
    tracker.FingerDown(1, 3, {50, 50}, out);
    tracker.FingerDown(1, 3, {-5, 50}, out);  // pressed again, this time outside
    tracker.MouseUp({310, 400}, out);
    EXPECT_EQ(Written(out), (Steps{"press 0 300,400", "move 0 530,400", "cancel 0 530,400",
                                   "press 1 310,400", "press 2 50,50", "cancel 2 50,50",
                                   "release 1 310,400"}));
    EXPECT_EQ(tracker.HeldCount(), 0u);
}

// Focus lost or the app sent away: whatever is down stops where it was last seen, and the
// releases that come afterwards click nothing.
TEST_F(PointerTrackerTest, CancelAllEndsEveryHeldPointerAndForgetsThem) {
    tracker.MouseDown({300, 400}, out);
    tracker.FingerDown(1, 3, {270, 480}, out);
    tracker.FingerMoved(1, 3, {280, 500}, out);
    tracker.CancelAll(out);
    tracker.MouseUp({300, 400}, out);
    tracker.FingerUp(1, 3, {280, 500}, out);
    tracker.CancelAll(out);  // nothing left to cancel
    EXPECT_EQ(Written(out), (Steps{"press 0 300,400", "press 1 270,480", "move 1 280,500",
                                   "cancel 0 300,400", "cancel 1 280,500"}));
    EXPECT_EQ(tracker.HeldCount(), 0u);
    tracker.FingerDown(1, 3, {10, 10}, out);  // the finger comes back as a new pointer
    EXPECT_EQ(Written(out).back(), "press 2 10,10");
}

// The wheel turns where the mouse was last seen (moving, pressing or lifting), and only over the
// game's area; a mouse never seen is nowhere.
TEST_F(PointerTrackerTest, WheelTurnsWhereTheMouseIsInsideTheArea) {
    std::vector<WheelEvent> wheel;
    tracker.MouseWheel(1.0f, wheel);
    EXPECT_TRUE(wheel.empty());
    tracker.MouseMoved({300, 400}, out);
    tracker.MouseWheel(2.0f, wheel);
    tracker.MouseWheel(0.0f, wheel);  // a turn of no notches is none
    tracker.MouseDown({200, 100}, out);
    tracker.MouseWheel(-1.0f, wheel);
    tracker.MouseUp({600, 100}, out);  // lifted outside the window
    tracker.MouseWheel(3.0f, wheel);
    ASSERT_EQ(wheel.size(), 2u);
    EXPECT_FLOAT_EQ(wheel[0].steps, 2.0f);
    EXPECT_FLOAT_EQ(wheel[0].position.x, 300.0f);
    EXPECT_FLOAT_EQ(wheel[0].position.y, 400.0f);
    EXPECT_FLOAT_EQ(wheel[1].steps, -1.0f);
    EXPECT_FLOAT_EQ(wheel[1].position.x, 200.0f);
    EXPECT_FLOAT_EQ(wheel[1].position.y, 100.0f);
}

// The window was resized: the area the backend gives decides what a press inside is.
TEST_F(PointerTrackerTest, AreaFollowsTheWindowsSize) {
    tracker.SetArea({900, 600});
    tracker.MouseDown({800, 500}, out);
    tracker.MouseUp({800, 500}, out);
    tracker.SetArea({540, 960});
    tracker.MouseDown({800, 500}, out);
    EXPECT_EQ(Written(out), (Steps{"press 0 800,500", "release 0 800,500"}));
}

}  // namespace
}  // namespace rr
