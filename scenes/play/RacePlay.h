#pragma once

#include "scenes/play/Play.h"

namespace platform::racing {
class RaceManager;
}

// Playing a race level as a player does: the race start beside the career start, for the headless race
// run, the window's --race and the tests.
namespace scenes::play {

// Writes the keys the menu's race list writes and asks for the gameplay scene; fails, with the file's
// one line, when the race's circuit file is refused.
PlayResult StartRaceLevel(engine::Runtime& runtime, int raceLevel);

// The live race's manager, or null outside a race.
platform::racing::RaceManager* LiveRace();

// Steps until the race's lights go green.
PlayResult WaitForRaceStart(engine::HeadlessRuntime& headless, Pace pace);

// Hands the player's car to the autopilot along the race line, from where it stands to past the finish.
PlayResult EngageAutopilotOnRaceCircuit();

enum class RaceEnd { Finished, Failed, Unfinished };

// Whether the player has finished (the standings show) or the race failed.
RaceEnd RaceOutcome();

// Whether the race's fail dialog shows, whatever else does.
bool RaceFailed();

// Steps until the player finishes or the race fails, at most timeoutSeconds of frames.
RaceEnd WaitForRaceEnd(engine::HeadlessRuntime& headless, double timeoutSeconds, Pace pace);

// After the player's finish: steps until every racer has finished; false when the time ran out.
bool WaitForEveryRacer(engine::HeadlessRuntime& headless, double timeoutSeconds, Pace pace);

}  // namespace scenes::play
