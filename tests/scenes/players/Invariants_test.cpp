/*
 * Feeds an InvariantChecker made-up frames, with no game running, and looks at which rules it
 * reports broken. Sound builds a frame that keeps the rules, and Broken lets a fault alter each of
 * 300 such frames before a fresh checker sees it, then returns the names of the violations. The
 * tests expect no name without a fault, one for each fault, and a full report line for a breach
 * that lasts.
 */
#include "scenes/players/Invariants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

using scenes::players::FrameView;
using scenes::players::InvariantChecker;

// Frames run from 0 to 29.9 s, under half the 60 s bound, so a run reaches it only when a fault
// shifts the clock.
constexpr double kFrameSeconds = 0.1;
constexpr int kFrames = 300;
constexpr double kBoundSeconds = 60;

// A run that meets every rule at its edge: a payment shown, a car that dips below the floor and is put
// back within the second, a dialog that closes itself after a while, a HUD a moment behind, a
// cut-scene that hides the controls, and a completion that stays.
FrameView Sound(int frame) {
    FrameView view;
    view.seconds = frame * kFrameSeconds;
    view.driving = true;
    view.controlsShown = true;
    view.cutScene = frame < 10;
    view.controlsShown = !view.cutScene;
    // The balance and the announced payments both rise by 50 in the same frame, so they never
    // disagree.
    view.balance = frame < 40 ? 100 : 150;
    view.announcedPayments = frame < 40 ? 0 : 50;
    // Eight frames at -30 last 0.8 s and are forgiven; the fault that leaves the walker at -21
    // from frame 150 on is not.
    const float height = frame >= 60 && frame < 68 ? -30.0f : 5.0f;
    view.bodies = {{"Vehicle_01", {0, height, 0}, {1, 0, 0}}, {"the walker", {3, 1, 0}, {0, 0, 0}}};
    if (frame >= 100 && frame < 200)
        view.unclosableDialogs = {"Canvas/GeneralUI/3rdRevivePanel"};
    view.hudSpeed = "50 KM/H";
    // A steady gap of 2 KM/H passes, and so does one of 40 at frame 120, which lasts a single
    // frame.
    view.playerSpeed = frame == 120 ? "90 KM/H" : "52 KM/H";
    view.levelCompleted = frame >= 280;
    return view;
}

std::vector<std::string> Broken(const std::function<void(FrameView&, int)>& fault) {
    InvariantChecker checker({"level 4", 11, "/tmp/run.replay"}, kBoundSeconds);
    for (int frame = 0; frame < kFrames; ++frame) {
        FrameView view = Sound(frame);
        fault(view, frame);
        checker.Check(view);
    }
    std::vector<std::string> names;
    for (const auto& violation : checker.violations())
        names.push_back(violation.check);
    return names;
}

TEST(InvariantsTest, ARunThatKeepsEveryRuleBreaksNone) {
    EXPECT_EQ(Broken([](FrameView&, int) {}), std::vector<std::string>{});
}

// Each check turned on by a fault in what the frame shows it: none of them is a check that cannot fail.
TEST(InvariantsTest, EachFaultBreaksItsOwnInvariantAndNoOther) {
    struct Case {
        const char* check;
        std::function<void(FrameView&, int)> fault;
    };
    // Balance is tried from both sides: money without an announcement, and an announcement without
    // money. One non-finite value at frame 77 is enough for a breach. The dialog case shows Count
    // for 10 s, as long as the sound run's dialog, then Pause for the remaining 20 s.
    const Case cases[] = {
        {"controls-shown", [](FrameView& v, int f) { v.controlsShown = v.controlsShown && f < 150; }},
        {"no-fail-after-end", [](FrameView& v, int f) { v.failed = f >= 290; }},
        {"no-fail-after-end",
         [](FrameView& v, int f) {
             v.levelCompleted = false;
             v.raceFinished = f >= 200;
             v.failed = f >= 250;
         }},
        {"balance-announced", [](FrameView& v, int f) { v.balance += f >= 150 ? 20 : 0; }},
        {"balance-announced", [](FrameView& v, int f) { v.announcedPayments += f >= 150 ? 20 : 0; }},
        {"above-floor", [](FrameView& v, int f) { v.bodies[1].position.y = f >= 150 ? -21.0f : 1.0f; }},
        {"finite-motion", [](FrameView& v, int f) { v.bodies[0].velocity.x = f == 77 ? NAN : 1.0f; }},
        {"finite-motion", [](FrameView& v, int f) { v.bodies[1].position.z = f == 77 ? INFINITY : 0.0f; }},
        {"run-ends",
         [](FrameView& v, int) {
             v.levelCompleted = false;
             // Frame 0 now stands at the 60 s bound and the last frame at 89.9 s, with nothing
             // completed.
             v.seconds += kBoundSeconds;
         }},
        {"dialog-closable",
         [](FrameView& v, int f) { v.unclosableDialogs = {f >= 100 ? "Pause" : "Count"}; }},
        {"hud-speed", [](FrameView& v, int f) { v.playerSpeed = f >= 150 ? "57 KM/H" : "50 KM/H"; }},
        {"hud-speed", [](FrameView& v, int f) { v.hudSpeed = f >= 150 ? "" : "50 KM/H"; }},
    };
    std::set<std::string> caught;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        const std::vector<std::string> broken = Broken(c.fault);
        EXPECT_EQ(broken, std::vector<std::string>{c.check});
        caught.insert(broken.begin(), broken.end());
    }
    // A check added to the checker's list without a case here fails this comparison.
    const auto& names = InvariantChecker::Names();
    EXPECT_EQ(caught, std::set<std::string>(names.begin(), names.end()));
}

TEST(InvariantsTest, ABreachIsReportedOnceWithItsFrameLevelSeedAndReplay) {
    InvariantChecker checker({"race 2", 42, "/tmp/novice.replay"}, kBoundSeconds);
    for (int frame = 0; frame < 40; ++frame) {
        FrameView view = Sound(frame);
        // Hidden from frame 25 through 39, yet reported once, with the first of those frames.
        view.controlsShown = frame < 25;
        checker.Check(view);
    }
    ASSERT_EQ(checker.violations().size(), 1u);
    EXPECT_EQ(
        checker.violations()[0].Line(checker.run()),
        "invariant controls-shown broken at frame 25 of race 2, seed 42 (replay /tmp/novice.replay): the "
        "vehicle is driven but its controls are hidden");
}

}  // namespace
