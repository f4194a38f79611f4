#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

// Rules of the game that hold in every frame of every run, however the player plays: checked each frame
// of a simulated run, so a whole class of faults shows wherever a player first meets it.
namespace scenes::players {

// What one frame shows the checker, read from the live scene after the frame (see FrameSample).
struct FrameView {
    double seconds = 0;           // since the run began
    bool driving = false;         // the player's vehicle answers its controls
    bool cutScene = false;        // a cut-scene or the count-down plays
    bool controlsShown = false;   // the driving controls (pedals, steering) show
    bool levelCompleted = false;  // the completion dialog or the chest shows
    bool raceFinished = false;    // the player has finished the race
    bool failed = false;          // the failure dialog shows
    bool inMenu = false;          // the run went back to the main menu
    int balance = 0;
    int announcedPayments = 0;  // sum of the payments the game has shown since the run began
    struct Body {
        std::string name;
        engine::Vector3 position;
        engine::Vector3 velocity;
    };
    std::vector<Body> bodies;  // the walker and every vehicle
    float floor = -20;         // world height below which a body has left the world
    // Dialogs shown that no button of theirs can close.
    std::vector<std::string> unclosableDialogs;
    std::optional<std::string> hudSpeed;     // the HUD's speed text, while driving
    std::optional<std::string> playerSpeed;  // the player's own vehicle's speed text
};

// Where a run is, for the report of a broken rule.
struct RunIdentity {
    std::string level;  // "level 3" or "race 2"
    unsigned seed = 0;
    std::string replay;  // the file the run is recorded to
};

struct Violation {
    std::string check;
    long frame = 0;
    std::string detail;
    std::string Line(const RunIdentity& run) const;
};

// The checks, by name: "controls-shown", "no-fail-after-end", "balance-announced", "above-floor",
// "finite-motion", "run-ends", "dialog-closable", "hud-speed". Each reports its first breach in a run.
class InvariantChecker {
  public:
    // boundSeconds: longer than any player takes on the level, stops included.
    InvariantChecker(RunIdentity run, double boundSeconds);

    void Check(const FrameView& frame);
    // Once the length of the run is known (a race's line, at the start).
    void SetBoundSeconds(double seconds) { boundSeconds_ = seconds; }
    // When the run is set back, as a car put back at its checkpoint is.
    void ExtendBound(double seconds) { boundSeconds_ += seconds; }
    const std::vector<Violation>& violations() const { return violations_; }
    const RunIdentity& run() const { return run_; }
    bool Ended() const { return ended_; }

    static const std::vector<std::string>& Names();

  private:
    void Report(const std::string& check, std::string detail);
    void CheckControls(const FrameView& frame);
    void CheckEnding(const FrameView& frame);
    void CheckBalance(const FrameView& frame);
    void CheckBodies(const FrameView& frame);
    void CheckDialogs(const FrameView& frame);
    void CheckSpeed(const FrameView& frame);

    RunIdentity run_;
    double boundSeconds_;
    long frame_ = -1;
    std::optional<int> startBalance_;
    bool completedSeen_ = false;
    bool raceFinishedSeen_ = false;
    bool ended_ = false;
    std::map<std::string, double> belowFloorSince_;
    std::map<std::string, double> unclosableSince_;
    std::optional<double> speedDiffersSince_;
    std::vector<Violation> violations_;
};

}  // namespace scenes::players
