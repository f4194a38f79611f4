#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "platform/vehicle/VehicleController.h"

// A recorded run: how it started and what reached the simulation from outside, frame by frame and
// physics step by physics step, with the state it ended in.
namespace scenes::replays {

// Version 1 files, without the calendar's time, still read.
inline constexpr int kReplayFormatVersion = 2;
inline constexpr std::string_view kGameVersion = "0.9.0";

// Builder steps per frame of a background scene load while a run is recorded or replayed: a real-time
// budget would take more or fewer frames on a slower or faster machine.
inline constexpr int kLoadStepsPerFrame = 4;

// The longest run recorded, and so replayed: far past any level played through, and its replay still
// plays back headless in about a minute. A recording stops taking frames there.
inline constexpr double kLongestRunSeconds = 6 * 3600;
uint32_t MostFrames(double frameSeconds);

// FirstScene: the whole game from its first scene, as the automation driver plays it.
enum class RunMode : uint8_t { Career = 0, Race = 1, FirstScene = 2 };

// What the run asked for through scenes::play, or the game's first scene.
struct RunStart {
    RunMode mode = RunMode::Career;
    int level =
        1;  // career level (from 1, past the panel's sixty too) or race level (1–20); 0 from the first scene
    // Career only: set, the level begins in this vehicle at the ramp's start; 0, on foot.
    int vehicleAtRampStart = 0;
};

// The runtime's clocks when the run began: game logic schedules against absolute game time, so a replay
// takes them over rather than starting from zero.
struct StartTime {
    double gameTime = 0;
    double unscaledTime = 0;
    double fixedAccumulator = 0;
    double timeScale = 1;
    int64_t frameCount = 0;

    static StartTime Of(const engine::TimeState& time);
    // Sets the runtime's clocks to these, as a replay starts.
    void ApplyTo(engine::TimeState& time) const;
};

// The hash of the course file (career) or circuit file (race) the start drives on, 0 from the first
// scene (whose levels are chosen during the run); nothing when it cannot be read.
std::optional<uint64_t> LevelFileHash(const RunStart& start);
// "level 12", "race level 3", "the game from its first scene".
std::string LevelName(const RunStart& start);

struct ReplayHeader {
    int formatVersion = kReplayFormatVersion;
    std::string gameVersion{kGameVersion};
    int physicsVersion = 0;
    double fixedStep = 0;
    double frameSeconds = 0;
    RunStart start;
    StartTime time;
    uint64_t levelFileHash = 0;  // of the course file (career) or the circuit file (race)
    uint32_t seed = 0;
    // Every key of the save as it stood when the run began, in key order.
    std::vector<std::pair<std::string, engine::PreferenceValue>> save;
    // The daily calendar's clock when the run began, in seconds since 1970; none in version 1.
    std::optional<int64_t> calendarTime;
};

// Something that reached the simulation before a frame began.
struct ReplayEvent {
    enum class Kind : uint8_t { Click = 0, BackKey = 1, WalkerPlaced = 2 };
    uint32_t frame = 0;  // frames run since the start when it happened
    Kind kind = Kind::Click;
    std::string path;  // the clicked button's object, or the walker's
    engine::Vector3 feet;
    float headingDegrees = 0;

    bool operator==(const ReplayEvent&) const = default;
};

// The player's vehicle controls at the resolution runs are recorded at: driving on these levels is what
// a replay reproduces exactly. Sixty-four levels a unit, boost (0..2) thirty-two.
struct DriveLevels {
    static constexpr int kSteps = 64;
    int throttle = 0;   // -64..64
    int brake = 0;      // 0..64
    int steer = 0;      // -64..64
    int boost = 0;      // 0..64
    int handBrake = 0;  // 0..64
    bool autopilot = false;

    static DriveLevels Of(const platform::vehicle::DriveControls& controls);
    platform::vehicle::DriveControls Controls() const;
    bool Valid() const;
    bool operator==(const DriveLevels&) const = default;
};

// The walker's move axes (-64..64) and camera heading in 4096ths of a turn.
struct WalkLevels {
    static constexpr int kSteps = 64;
    static constexpr int kHeadingSteps = 4096;
    int horizontal = 0;
    int vertical = 0;
    int heading = 0;  // 0..4095

    static WalkLevels Of(const platform::vehicle::WalkControls& controls);
    platform::vehicle::WalkControls Controls() const;
    bool Valid() const;
    bool operator==(const WalkLevels&) const = default;
};

// A control change takes effect at this physics step (counted from the start) and holds until the next.
template <class Levels>
struct ControlChange {
    uint32_t step = 0;
    Levels levels;
    bool operator==(const ControlChange&) const = default;
};

struct Replay {
    ReplayHeader header;
    std::vector<ReplayEvent> events;                  // in frame order
    std::vector<ControlChange<DriveLevels>> driving;  // the player's vehicle, in step order
    std::vector<ControlChange<WalkLevels>> walking;   // the on-foot walker, in step order
    uint32_t frames = 0;
    uint64_t finalStateHash = 0;
};

}  // namespace scenes::replays
