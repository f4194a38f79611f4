/*
 * Turns the live controls into whole-number levels that a replay can hold, and back into controls.
 * It also carries the clock a run starts from, names and hashes its level, and limits its length
 * in frames. The Of, Controls and Valid of a type share the same scales and ranges and must change
 * together.
 */
#include "scenes/replays/Replay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/core/Numbering.h"
#include "scenes/replays/ReplayBasics.h"

namespace scenes::replays {
namespace {

// Rounds to the nearest step, then clamps: at 100 steps to the unit, 0.456 becomes 46, which Value
// gives back as 0.46. NaN and infinity have no whole number to round to, so they become 0.
int Level(float value, int steps, int low, int high) {
    if (!std::isfinite(value))
        return 0;
    const long rounded = std::lround(static_cast<double>(value) * steps);
    return static_cast<int>(std::clamp<long>(rounded, low, high));
}

float Value(int level, int steps) {
    return static_cast<float>(level) / static_cast<float>(steps);
}

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

constexpr double kTurn = 2 * std::numbers::pi;

}  // namespace

uint32_t MostFrames(double frameSeconds) {
    // Written as a negation so that NaN is turned away along with zero and negative lengths.
    if (!(frameSeconds > 0))
        return 0;
    // A frame too short to be played still must not overflow the count.
    return static_cast<uint32_t>(std::min<double>(UINT32_MAX, std::floor(kLongestRunSeconds / frameSeconds)));
}

StartTime StartTime::Of(const engine::TimeState& time) {
    return {time.gameTime, time.unscaledTime, time.fixedAccumulator, time.timeScale, time.frameCount};
}

// The counterpart of Of: a field copied in one and not the other would be lost between recording
// and playing.
void StartTime::ApplyTo(engine::TimeState& time) const {
    time.gameTime = gameTime;
    time.unscaledTime = unscaledTime;
    time.fixedAccumulator = fixedAccumulator;
    time.timeScale = timeScale;
    time.frameCount = frameCount;
}

std::optional<uint64_t> LevelFileHash(const RunStart& start) {
    if (start.mode == RunMode::FirstScene)
        return 0;
    if (start.mode == RunMode::Race)
        return CircuitFileHash(start.level);
    // Career levels are hashed by the course of their ramp, while a race uses its level number
    // directly.
    return CourseFileHash(core::RampOfLevel(start.level));
}

std::string LevelName(const RunStart& start) {
    if (start.mode == RunMode::FirstScene)
        return "the game from its first scene";
    return (start.mode == RunMode::Race ? "race level " : "level ") + std::to_string(start.level);
}

// Boost has half as many steps to the unit, so the same 0 to n reaches a boost of 2. Controls must
// divide by that same half.
DriveLevels DriveLevels::Of(const platform::vehicle::DriveControls& controls) {
    constexpr int n = kSteps;
    return {Level(controls.throttle, n, -n, n), Level(controls.brake, n, 0, n),
            Level(controls.steer, n, -n, n),    Level(controls.boost, n / 2, 0, n),
            Level(controls.handBrake, n, 0, n), controls.autopilot};
}

platform::vehicle::DriveControls DriveLevels::Controls() const {
    return {Value(throttle, kSteps),  Value(brake, kSteps),     Value(steer, kSteps),
            Value(boost, kSteps / 2), Value(handBrake, kSteps), autopilot};
}

// Levels made by Of are already clamped to these ranges; the test matters for levels that come
// from elsewhere.
bool DriveLevels::Valid() const {
    constexpr int n = kSteps;
    return Within(throttle, -n, n) && Within(brake, 0, n) && Within(steer, -n, n) && Within(boost, 0, n) &&
           Within(handBrake, 0, n);
}

WalkLevels WalkLevels::Of(const platform::vehicle::WalkControls& controls) {
    constexpr int n = kSteps;
    double turns = std::isfinite(controls.cameraYaw) ? controls.cameraYaw / kTurn : 0.0;
    // Brings any yaw into a single turn: a quarter turn to the left, -0.25, becomes 0.75.
    turns -= std::floor(turns);
    // Just under a full turn rounds up to kHeadingSteps itself, which is heading 0 again; the
    // remainder keeps it below the limit Valid sets.
    const int heading = static_cast<int>(std::lround(turns * kHeadingSteps)) % kHeadingSteps;
    return {Level(controls.horizontal, n, -n, n), Level(controls.vertical, n, -n, n), heading};
}

// The yaw comes back between 0 and a full turn, so a negative one returns as its equal on the
// other side.
platform::vehicle::WalkControls WalkLevels::Controls() const {
    const double yaw = static_cast<double>(heading) * kTurn / kHeadingSteps;
    return {Value(horizontal, kSteps), Value(vertical, kSteps), static_cast<float>(yaw)};
}

bool WalkLevels::Valid() const {
    return Within(horizontal, -kSteps, kSteps) && Within(vertical, -kSteps, kSteps) &&
           Within(heading, 0, kHeadingSteps - 1);
}

}  // namespace scenes::replays
