#pragma once

#include <vector>

#include "scenes/replays/Replay.h"
#include "scenes/replays/ReplayBytes.h"

// The control changes of a run, each written as its difference from the one before. Small nudges of
// one pedal or the steering, by far the most common changes while driving, take one byte.
namespace scenes::replays {

void WriteDriving(ByteWriter& out, const std::vector<ControlChange<DriveLevels>>& changes);
std::vector<ControlChange<DriveLevels>> ReadDriving(ByteReader& in);

void WriteWalking(ByteWriter& out, const std::vector<ControlChange<WalkLevels>>& changes);
std::vector<ControlChange<WalkLevels>> ReadWalking(ByteReader& in);

}  // namespace scenes::replays
