#pragma once

#include <LinearMath/btVector3.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::vehicle {

// Which wheels the engine drives.
enum class DriveLayout { Front, Rear, All };

// Vehicle frame: +X left, +Y up, +Z forward, origin at the centre of mass.
struct WheelPlacement {
    btVector3 connection{0, 0, 0};  // where the suspension meets the chassis
    bool front = false;             // front wheels steer; the others take the hand brake
};

// One point of the drive curve: the total force at the driven wheels at a road speed.
struct TorquePoint {
    float speedKmh = 0;
    float force = 0;  // newtons
};

// Four wheels at the corners of a rectangle, the usual car layout.
std::vector<WheelPlacement> CornerWheels(float halfTrack, float frontZ, float rearZ, float height);

// Everything that sets a vehicle's handling. Plain data: level files and presets fill it in.
struct VehicleTuning {
    std::string name = "hatchback";

    float mass = 1200;  // kg
    btVector3 chassisHalfExtents{0.9f, 0.45f, 2.1f};
    // The box sits above the centre of mass so the car is hard to roll over.
    btVector3 chassisOffset{0, 0.3f, 0};

    std::vector<WheelPlacement> wheels = CornerWheels(0.8f, 1.35f, -1.3f, -0.05f);
    float wheelRadius = 0.38f;
    float wheelWidth = 0.25f;

    // Bullet's suspension: stiffness and damping are per kilogram of chassis.
    float suspensionStiffness = 35;
    float suspensionCompression = 2.4f;
    float suspensionDamping = 3.6f;
    float suspensionRestLength = 0.35f;
    float suspensionTravel = 0.25f;  // metres
    float frictionSlip = 2.2f;       // about the tyre's friction coefficient
    float rollInfluence = 0.1f;      // below 1 the tyres' side force rolls the body less

    DriveLayout drive = DriveLayout::Rear;
    std::vector<TorquePoint> torqueCurve = {{0, 7000}, {60, 6200}, {120, 4400}, {180, 2600}};
    float topSpeedKmh = 180;
    float reverseTopSpeedKmh = 30;
    float reverseForceFraction = 0.5f;

    float brakeForce = 5000;      // newtons per wheel at full pedal
    float handBrakeForce = 8000;  // newtons per rear wheel

    // The steering lock narrows as speed rises, so fast cars do not spin out.
    float steerAngleDegrees = 35;
    float steerAngleAtSpeedDegrees = 8;
    float steerFadeSpeedKmh = 140;
    float steerRate = 4;   // steering input travelled per second
    float clutchRate = 3;  // clutch engagement gained or lost per second

    float dragCoefficient = 0.4f;      // newtons per (m/s)^2
    float rollingResistance = 0.015f;  // share of the weight on the ground

    float nitroForce = 6000;  // newtons at full boost
    float nitroCapacity = 100;
    float nitroDrain = 25;  // per second while boosting
    float nitroRefill = 8;  // per second otherwise

    float levelRateDegrees = 120;  // fastest tilt turn of the levelling step
    float resetLift = 1.0f;        // metres a reset raises the car before it drops onto its wheels
};

// Metres from the car's centre to its widest side, the wheels' outer faces included.
float HalfWidth(const VehicleTuning& tuning);

inline constexpr int kPresetCount = 10;

// Ten tunings of clearly different handling, one per vehicle number 1..10.
// Out of range: one error line and nothing.
[[nodiscard]] std::optional<VehicleTuning> PresetTuning(int number);

}  // namespace platform::vehicle
