#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"

// The ten vehicles: drivable ones under ConfiguredVehicles, and their look-alikes on show in the
// selection area.
namespace scenes::gameplay_scene {

std::string VehicleName(int number);  // "Vehicle_03"
engine::Color VehiclePaint(int number);
// What the panels call it ("Hot Rod"), and the picture they show.
std::string VehicleTitle(int number);
std::string VehicleSprite(int number);
// The vehicle a picture shows, for the window to draw it: the number VehicleSprite gave the sprite.
std::optional<int> VehicleOfSprite(std::string_view sprite);

// Vehicle `number` with the handling of its preset, hidden until chosen. Its children: 0 "Waiting"
// (hidden, shown while it waits for release), "Body" (tagged "Player", the box that trips the level's
// triggers), "Model" (what is drawn, brake lights and the roof gun "Weapon" included), "Nitro" (the
// flame, hidden), "EngineSound", the coin detectors and the magnet picker; the open vehicles also carry
// their "Rider" and a "SkidSound". Its root is tagged
// "Player_Vehicle".
engine::GameObject* BuildConfiguredVehicle(engine::GameObject* parent, int number);

// Each configured vehicle's "CoinDetector", which magnet pick-ups show for a while.
std::vector<engine::GameObject*> CoinDetectorsOf(engine::GameObject* configuredVehicles);
// Every configured vehicle's brake lights glow while this pedal is held.
void ConnectBrakeLights(engine::GameObject* configuredVehicles, engine::GameObject* brakePedal);

// Drawn only: no body, so the character walks through it into its area.
engine::GameObject* BuildDisplayVehicle(engine::GameObject* parent, int number, engine::Vector3 position,
                                        float headingDegrees);

}  // namespace scenes::gameplay_scene
