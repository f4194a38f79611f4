/*
 * Checks a run frame by frame against a fixed set of rules and keeps the first breach of each.
 * Check must be given each frame in order with rising seconds, since many rules compare the
 * present frame with remembered ones: the starting balance, whether the run has ended, and since
 * when something has been wrong. States that are allowed for a moment are timed, and the timer is
 * dropped as soon as the state clears.
 */
#include "scenes/players/Invariants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace scenes::players {
namespace {

// A body may dip below the floor this long before it must have been put back.
constexpr double kPutBackSeconds = 1;
// A dialog with no button may still close itself on a timer (the revive count-down): this long.
constexpr double kDialogGraceSeconds = 15;

// Km/h a car gains or loses in one physics step, hard on the pedals.
constexpr int kSpeedLagKmh = 3;
// A larger gap is reported only after lasting longer than this.
constexpr double kSpeedLagSeconds = 0.2;

// The whole text must fit the form: "87 KM/H" gives 87, while "87.5 KM/H", "87" and an empty text
// give no value.
std::optional<int> Kmh(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || std::string_view(rest, end - rest) != " KM/H")
        return std::nullopt;
    return value;
}

bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::string Violation::Line(const RunIdentity& run) const {
    return "invariant " + check + " broken at frame " + std::to_string(frame) + " of " + run.level +
           ", seed " + std::to_string(run.seed) + " (replay " + (run.replay.empty() ? "none" : run.replay) +
           "): " + detail;
}

InvariantChecker::InvariantChecker(RunIdentity run, double boundSeconds)
    : run_(std::move(run)), boundSeconds_(boundSeconds) {}

// These are the names passed to Report below; a check that is added or renamed must be changed in
// both places.
const std::vector<std::string>& InvariantChecker::Names() {
    static const std::vector<std::string> names{"controls-shown",  "no-fail-after-end", "balance-announced",
                                                "above-floor",     "finite-motion",     "run-ends",
                                                "dialog-closable", "hud-speed"};
    return names;
}

void InvariantChecker::Report(const std::string& check, std::string detail) {
    // One entry per check is kept, the earliest, so a fault lasting hundreds of frames gives one
    // line. A second body or dialog breaking the same check adds nothing.
    const bool known = std::any_of(violations_.begin(), violations_.end(),
                                   [&](const Violation& violation) { return violation.check == check; });
    if (!known)
        violations_.push_back({check, frame_, std::move(detail)});
}

void InvariantChecker::Check(const FrameView& frame) {
    // Counted before the checks run, so a violation carries the number of the frame that broke the
    // rule.
    ++frame_;
    CheckControls(frame);
    CheckEnding(frame);
    CheckBalance(frame);
    CheckBodies(frame);
    CheckDialogs(frame);
    CheckSpeed(frame);
}

void InvariantChecker::CheckControls(const FrameView& frame) {
    if (frame.driving && !frame.cutScene && !frame.controlsShown)
        Report("controls-shown", "the vehicle is driven but its controls are hidden");
}

void InvariantChecker::CheckEnding(const FrameView& frame) {
    // Tested before the flags below take in this frame, so a failure counts only against a
    // completion seen in an earlier frame.
    if (frame.failed && completedSeen_)
        Report("no-fail-after-end", "the level failed after it completed");
    if (frame.failed && raceFinishedSeen_)
        Report("no-fail-after-end", "the race failed after the player finished");
    completedSeen_ = completedSeen_ || frame.levelCompleted;
    raceFinishedSeen_ = raceFinishedSeen_ || frame.raceFinished;
    // Once set it stays set, so the time limit no longer applies after the first ending, whatever
    // is played afterwards.
    ended_ = ended_ || frame.levelCompleted || frame.raceFinished || frame.failed || frame.inMenu;
    if (!ended_ && frame.seconds > boundSeconds_)
        Report("run-ends", "neither completed, failed nor back in the menu after " +
                               std::to_string(static_cast<int>(frame.seconds)) + " s");
}

void InvariantChecker::CheckBalance(const FrameView& frame) {
    // The first frame fixes the balance before any payment: 1200 with 200 already announced gives
    // 1000. When 350 have been announced later, the balance must be exactly 1350; a coin too many
    // or too few is a breach.
    if (!startBalance_)
        startBalance_ = frame.balance - frame.announcedPayments;
    const int expected = *startBalance_ + frame.announcedPayments;
    if (frame.balance != expected)
        Report("balance-announced", "the balance is " + std::to_string(frame.balance) +
                                        ", the payments shown make " + std::to_string(expected));
}

void InvariantChecker::CheckBodies(const FrameView& frame) {
    for (const FrameView::Body& body : frame.bodies) {
        if (!Finite(body.position) || !Finite(body.velocity))
            Report("finite-motion", body.name + " has a position or velocity that is not a number");
        // A position that is not finite has been reported above and cannot be compared with the
        // floor, so it clears the timer just as being above the floor does. Separate short dips
        // therefore do not add up.
        if (body.position.y >= frame.floor || !Finite(body.position)) {
            belowFloorSince_.erase(body.name);
            continue;
        }
        // try_emplace keeps the time already stored, so this is when the dip began. A body that
        // sinks at 10.0 s is reported once the time is past 11.0 s.
        const double since = belowFloorSince_.try_emplace(body.name, frame.seconds).first->second;
        if (frame.seconds - since > kPutBackSeconds)
            Report("above-floor", body.name + " stayed below the world's floor for more than a second");
    }
}

void InvariantChecker::CheckDialogs(const FrameView& frame) {
    // Forgets dialogs that have closed or gained a usable button, so one that opens again later
    // gets its full grace period.
    for (auto open = unclosableSince_.begin(); open != unclosableSince_.end();) {
        const bool still = std::find(frame.unclosableDialogs.begin(), frame.unclosableDialogs.end(),
                                     open->first) != frame.unclosableDialogs.end();
        // erase returns the entry after the removed one, which keeps the loop's iterator valid.
        open = still ? std::next(open) : unclosableSince_.erase(open);
    }
    for (const std::string& dialog : frame.unclosableDialogs) {
        const double since = unclosableSince_.try_emplace(dialog, frame.seconds).first->second;
        if (frame.seconds - since > kDialogGraceSeconds)
            Report("dialog-closable", dialog + " is open with nothing that can close it");
    }
}

void InvariantChecker::CheckSpeed(const FrameView& frame) {
    // The HUD is written in the vehicle's step, before the world moves it: a step behind, which after a
    // crash or a car put back is a large difference for a moment.
    const std::optional<int> shown = frame.hudSpeed ? Kmh(*frame.hudSpeed) : std::nullopt;
    const std::optional<int> own = frame.playerSpeed ? Kmh(*frame.playerSpeed) : std::nullopt;
    // A missing text is no difference, but a text that cannot be read as a speed is. Readings of
    // 90 and 93 agree; 90 and 94 differ.
    const bool differs = frame.driving && frame.hudSpeed && frame.playerSpeed &&
                         (!shown || !own || std::abs(*shown - *own) > kSpeedLagKmh);
    if (!differs) {
        speedDiffersSince_.reset();
        return;
    }
    if (!speedDiffersSince_)
        speedDiffersSince_ = frame.seconds;
    // Reaching this line means that both texts are present, so they can be dereferenced for the
    // message. A single agreeing frame would have restarted the timer.
    if (frame.seconds - *speedDiffersSince_ > kSpeedLagSeconds)
        Report("hud-speed", "the HUD shows \"" + *frame.hudSpeed + "\", the player's vehicle \"" +
                                *frame.playerSpeed + "\"");
}

}  // namespace scenes::players
