#pragma once

#include <string>
#include <vector>

#include "DifficultyTable.h"

// The difficulty curve as a PNG: per player, the completion rate of courses 1 to 20 (solid) and the
// win rate of races 1 to 20 (dashed), with axes, gridlines and a legend.
namespace difficulty {

// False when the file cannot be written.
bool WriteCurvePng(const std::vector<LevelRow>& rows, const std::vector<std::string>& players,
                   const std::string& path);

}  // namespace difficulty
