/*
 * Checks that naming a vehicle's sprite and reading the number back are inverses for every
 * vehicle, and that other names give no number.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/core/Numbering.h"
#include "scenes/gameplay/GameTables.h"
#include "scenes/gameplay/Vehicles.h"

namespace {

using scenes::gameplay_scene::VehicleOfSprite;

TEST(VehicleSpriteTest, EveryVehiclesPictureNamesThatVehicle) {
    for (int number = 1; number <= core::VehicleCount; ++number)
        EXPECT_EQ(VehicleOfSprite(scenes::gameplay_scene::VehicleSprite(number)), number);
}

TEST(VehicleSpriteTest, OtherSpritesNameNoVehicle) {
    // Besides unrelated names, these are near misses: no digits, numbers outside the range, a
    // sign, trailing text, a space, wrong case, a prefix.
    for (const char* sprite : {"", "panel", "vehicle_", "vehicle_0", "vehicle_11", "vehicle_-1", "vehicle_2x",
                               "vehicle_ 2", "Vehicle_2", "xvehicle_2"})
        EXPECT_EQ(VehicleOfSprite(sprite), std::nullopt) << '"' << sprite << '"';
}

}  // namespace
