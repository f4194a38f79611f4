#pragma once

#include <vector>

#include "engine/objects/GameObject.h"
#include "game/upgrades/WeaponsPowerUpgrade.h"

namespace scenes::gameplay_scene {

// The upgrade table: row N for vehicle N, and row 0, which belongs to no vehicle.
std::vector<WeaponsPowerUpgrade> WeaponUpgradeTable();

// The weapon upgrade screen inside the vehicle pop-up, "WeaponUpgradeScreen" (hidden), and the pop-up's
// "UpgradeButton" that opens it. Each stat's row has its bar, level, a coin buy button with the price
// and a watch-video button with the video count; level-ups flash a badge and confetti.
engine::GameObject* BuildUpgradeScreen(engine::GameObject* popUp);

}  // namespace scenes::gameplay_scene
