#pragma once

#include <string>
#include <vector>

#include "scenes/players/PlayerSkill.h"

namespace engine {
class HeadlessRuntime;
}

// One level or race played start to end by a simulated player, with every invariant checked each frame.
namespace scenes::players {

struct PlayerRunOptions {
    PlayerSkill skill;
    unsigned seed = 1;
    bool race = false;
    int level = 1;  // career level, or race level when race is set
    int vehicle = 1;
    double frameSeconds = 1.0 / 30.0;
    // The run is recorded and written here when a check breaks, or always when keepReplay is set.
    std::string replay;
    bool keepReplay = false;
};

struct PlayerRunReport {
    bool completed = false;  // the level completed, or the player finished the race
    std::string outcome;     // one line: how the run ended
    double seconds = 0;
    int falls = 0;  // returns of the car to a respawn point
    int revivesTaken = 0;
    int revivesDeclined = 0;
    int place = 0;                        // in a race
    std::vector<std::string> violations;  // one line each: check, frame, level, seed, replay
};

// The runtime must have the build list registered; the level and vehicle are taken as given, as
// scenes::play takes them. The runtime's seed (the recording reseeds the game's random numbers with it) and
// the player's seed together make the run: the same pair plays the same run.
PlayerRunReport PlayOnce(engine::HeadlessRuntime& headless, const PlayerRunOptions& options);

// The report as a few readable lines.
std::string AccountOf(const PlayerRunOptions& options, const PlayerRunReport& report);

}  // namespace scenes::players
