#pragma once

#include <string>
#include <vector>

// One vehicle's row of the upgrade table: the weapon's four shown stat values and the coin price of
// each stat's next level, indexed by the stat's current level.
struct WeaponsPowerUpgrade {
    std::string weaponUname;
    int weaponIndex = 0;
    float AccUp = 0;
    float DamageUp = 0;
    float RangeUp = 0;
    float MagzineUp = 0;
    std::vector<int> AccupgradePrice;
    std::vector<int> DamageupgradePrice;
    std::vector<int> RangeupgradePrice;
    std::vector<int> MagzineupgradePrice;
};
