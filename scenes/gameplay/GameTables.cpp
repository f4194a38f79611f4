/*
 * Builds the tuning tables afresh on each call, blueprint rows from a list of piece counts and the
 * others from written-out values.
 */
#include "scenes/gameplay/GameTables.h"

#include <string>

#include "game/core/Numbering.h"

namespace scenes::gameplay_scene {

std::vector<BluePrints> BlueprintRows() {
    // Dearer vehicles take more pieces.
    static constexpr int kPieces[core::VehicleCount] = {1, 3, 4, 4, 5, 5, 6, 6, 7, 8};
    std::vector<BluePrints> rows;
    for (int id = 1; id <= core::VehicleCount; ++id) {
        // Should VehicleCount outgrow the counts listed, C++ fills the rest with zeros.
        const int pieces = kPieces[id - 1];
        rows.push_back({"Vehicle " + std::to_string(id), "Vehicle" + std::to_string(id), id,
                        id == 1 ? pieces : 0, pieces, false});
    }
    return rows;
}

// For vehicles 2, 3 and 4 the rewards add up to what BlueprintRows asks: 2 + 1 = 3, 2 + 2 = 4 and
// 2 + 2 = 4.
std::vector<LevelNoAndRewardQuantity> LevelRewardRows() {
    return {
        {"Level 2: hot rod", 2, 2, 2, false},  {"Level 3: hot rod", 3, 2, 1, false},
        {"Level 5: coupe", 5, 3, 2, false},    {"Level 7: coupe", 7, 3, 2, false},
        {"Level 9: pickup", 9, 4, 2, false},   {"Level 12: pickup", 12, 4, 2, false},
        {"Level 15: muscle", 15, 5, 3, false},
    };
}

std::vector<int> VehiclePrices() {
    return {0, 1000, 1500, 2000, 2500, 3000, 4000, 5000, 6000, 8000};
}

std::vector<int> RampPrices() {
    return {0, 500, 800, 1100, 1400, 1700, 2000, 2400, 2800, 3200};
}

}  // namespace scenes::gameplay_scene
