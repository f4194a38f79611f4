#pragma once

#include <vector>

#include "game/rewards/BluePrintManager.h"
#include "game/rewards/BluePrintRewardByLevelWise.h"

// The game's tuning tables: blueprints, level rewards and shop prices. Prices are per number - 1.
namespace scenes::gameplay_scene {

// A row per vehicle that has an area. Vehicle 1 is free from the start, so its row starts complete
// and its area reads as open.
std::vector<BluePrints> BlueprintRows();
// Pieces paid the first time some early levels are completed.
std::vector<LevelNoAndRewardQuantity> LevelRewardRows();

std::vector<int> VehiclePrices();
std::vector<int> RampPrices();

}  // namespace scenes::gameplay_scene
