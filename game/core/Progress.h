#pragma once

// Writes of saved progress that several behaviours share. All go through engine::Prefs.
namespace core {

// What a new player starts with: level 1, vehicle 1 and race level 1 open, no coins. The caller decides
// that it is the first run ("EconomyIntialized" reads 0); the flag is set to 1 last, so an interrupted
// first run is redone.
void WriteFirstRunValues();

// The counters every gameplay scene starts from.
void WritePerLevelValues();

// Opens the level after `level` when `level` is the furthest one reached; replaying an older level
// changes nothing. Returns whether it opened one. There is no last level: completing 60 opens 61.
bool CompleteCareerLevel(int level);

}  // namespace core
