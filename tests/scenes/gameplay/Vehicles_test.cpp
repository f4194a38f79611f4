/*
 * Checks that sprite names and vehicle numbers map onto each other, and that brake lamps follow
 * the pedal. The sprite tests need no scene: one makes the round trip from number to name and
 * back, the other tries names that must be refused. The lamp test loads the gameplay scene and
 * works the shared pedal with one vehicle switched on at a time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "game/props/BrakeLightsArrayOnOff.h"
#include "game/props/BrakeLightsOnOff.h"
#include "platform/vehicle/PedalControl.h"
#include "scenes/gameplay/GameTables.h"
#include "scenes/gameplay/RealScenes.h"
#include "scenes/gameplay/ScenePaths.h"
#include "scenes/gameplay/Vehicles.h"

namespace {

using scenes::gameplay_scene::VehicleOfSprite;

TEST(VehicleSpriteTest, EveryVehiclesPictureNamesThatVehicle) {
    for (int number = 1; number <= core::VehicleCount; ++number)
        EXPECT_EQ(VehicleOfSprite(scenes::gameplay_scene::VehicleSprite(number)), number);
}

TEST(VehicleSpriteTest, OtherSpritesNameNoVehicle) {
    // Near misses for a lenient parser: numbers without a vehicle, a sign, a trailing letter, a
    // space that many number parsers skip, and a prefix with the wrong case or an extra letter.
    for (const char* sprite : {"", "panel", "vehicle_", "vehicle_0", "vehicle_11", "vehicle_-1", "vehicle_2x",
                               "vehicle_ 2", "Vehicle_2", "xvehicle_2"})
        EXPECT_EQ(VehicleOfSprite(sprite), std::nullopt) << '"' << sprite << '"';
}

bool Lit(const engine::GameObject& lamp) {
    return lamp.GetComponent<engine::Renderer>()->material().IsKeywordEnabled("_EMISSION");
}

using VehicleLightsTest = RealScenesTest;

// Both switches of every vehicle hang on the HUD's one brake pedal: the tail pair and the narrow
// centre lamp light while it is held and go dark when it is let go.
TEST_F(VehicleLightsTest, EveryVehiclesBrakeLampsFollowTheBrakePedal) {
    LoadGameplay();
    for (int number = 1; number <= core::VehicleCount; ++number) {
        SCOPED_TRACE("vehicle " + std::to_string(number));
        engine::GameObject* vehicle = At(scenes::gameplay_scene::paths::ConfiguredVehicle(number));
        ASSERT_NE(vehicle, nullptr);
        const auto* pair = vehicle->GetComponent<BrakeLightsArrayOnOff>();
        const auto* centre = vehicle->GetComponent<BrakeLightsOnOff>();
        ASSERT_TRUE(pair != nullptr && centre != nullptr && centre->BrakeLights);
        EXPECT_EQ(centre->BrakeLights->name(), "BrakeLight_C");
        ASSERT_TRUE(centre->BrakeBtn);
        // Sharing one pedal is what lets the single SetHeld below drive both switches.
        EXPECT_EQ(centre->BrakeBtn.Get(), pair->BrakeBtn.Get());
        auto* pedal = centre->BrakeBtn->GetComponent<platform::vehicle::PedalControl>();
        ASSERT_NE(pedal, nullptr);

        vehicle->SetActive(true);
        // Held comes first, so that going dark is seen as a change from lit and not as lamps that
        // never came on.
        for (const bool held : {true, false}) {
            pedal->SetHeld(held);
            Step();
            EXPECT_EQ(Lit(*centre->BrakeLights), held);
            for (const auto& lamp : pair->BrakeLights)
                EXPECT_EQ(Lit(*lamp), held) << lamp->name();
        }
        vehicle->SetActive(false);
    }
}

}  // namespace
