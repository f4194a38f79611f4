#pragma once

// Rules of saved progress that several behaviours and the command line share. All go through
// engine::Prefs.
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

// Whether the player may drive the vehicle: vehicle 1 is every player's from the start (even before
// the first-run set-up wrote its key), the others once bought or won ("VehicleNumber_" + n reads 1).
bool VehicleOwned(int vehicle);

// The highest-numbered vehicle the player owns, at least vehicle 1: the one the menu shows off.
int BestOwnedVehicle();

}  // namespace core
