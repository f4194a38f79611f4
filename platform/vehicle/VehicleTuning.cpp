/*
 * Builds ten ready-made vehicle tunings and hands one out by number. Each factory starts from a
 * default VehicleTuning and overwrites only what sets its vehicle apart, so changing a default in
 * the struct also changes every preset that does not set that field. PresetTuning checks the
 * number, then calls the matching factory through a table, and the caller gets its own copy to
 * edit. CornerWheels and HalfWidth work on wheel layouts and serve any tuning, preset or not.
 */
#include "platform/vehicle/VehicleTuning.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace platform::vehicle {

// Returns the wheels as front left, front right, rear left, rear right, since +X is left. The z
// values are signed offsets from the centre of mass, so a rear axle behind it needs a negative
// rearZ.
std::vector<WheelPlacement> CornerWheels(float halfTrack, float frontZ, float rearZ, float height) {
    return {
        {btVector3(halfTrack, height, frontZ), true},
        {btVector3(-halfTrack, height, frontZ), true},
        {btVector3(halfTrack, height, rearZ), false},
        {btVector3(-halfTrack, height, rearZ), false},
    };
}

// Takes the wider of the chassis box and the outermost wheel face. The default tuning gives 0.8 +
// 0.25 / 2 = 0.925, just beyond its 0.9 box; without wheels the box alone decides.
float HalfWidth(const VehicleTuning& tuning) {
    float half = tuning.chassisHalfExtents.x();
    for (const WheelPlacement& wheel : tuning.wheels)
        half = std::max(half, std::abs(wheel.connection.x()) + tuning.wheelWidth / 2);
    return half;
}

namespace {

// The only front-driven preset; body, wheels and suspension stay at the defaults. As in the other
// presets, the last point of the drive curve sits exactly at topSpeedKmh, so change the two
// together.
VehicleTuning Hatchback() {
    VehicleTuning t;
    t.name = "hatchback";
    t.mass = 1150;
    t.drive = DriveLayout::Front;
    t.torqueCurve = {{0, 7000}, {60, 6200}, {120, 4400}, {165, 2600}};
    t.topSpeedKmh = 165;
    return t;
}

// Has the lowest frictionSlip of the presets, with a rear drive that comes from the default.
VehicleTuning HotRod() {
    VehicleTuning t;
    t.name = "hot rod";
    t.mass = 1300;
    t.torqueCurve = {{0, 9500}, {80, 8000}, {150, 5200}, {200, 3000}};
    t.topSpeedKmh = 200;
    t.frictionSlip = 1.8f;  // loose rear end
    t.steerAngleAtSpeedDegrees = 10;
    return t;
}

VehicleTuning SportsCoupe() {
    VehicleTuning t;
    t.name = "sports coupe";
    t.mass = 1250;
    t.drive = DriveLayout::All;
    t.chassisHalfExtents = btVector3(0.9f, 0.38f, 2.2f);
    // The offset drops along with the flatter box: 0.25 - 0.38 puts the underside 0.13 below the
    // centre of mass, close to the default's 0.15.
    t.chassisOffset = btVector3(0, 0.25f, 0);
    t.torqueCurve = {{0, 9000}, {100, 7600}, {180, 5000}, {230, 3200}};
    t.topSpeedKmh = 230;
    t.frictionSlip = 2.6f;
    t.suspensionStiffness = 45;
    t.steerAngleAtSpeedDegrees = 6;
    return t;
}

VehicleTuning Pickup() {
    VehicleTuning t;
    t.name = "pickup";
    t.mass = 1900;
    t.chassisHalfExtents = btVector3(1.0f, 0.55f, 2.6f);
    t.chassisOffset = btVector3(0, 0.4f, 0);
    t.wheels = CornerWheels(0.9f, 1.7f, -1.6f, -0.05f);
    t.wheelRadius = 0.45f;
    t.suspensionStiffness = 25;  // soft and wallowy
    t.suspensionRestLength = 0.45f;
    t.suspensionTravel = 0.35f;
    t.torqueCurve = {{0, 11000}, {60, 9500}, {120, 6500}, {160, 4200}};
    t.topSpeedKmh = 160;
    // Raised for the weight: four wheels at 7000 N on 1900 kg ask for about 14.7 m/s², against
    // 16.7 for the default car.
    t.brakeForce = 7000;
    t.handBrakeForce = 11000;
    t.rollInfluence = 0.15f;
    return t;
}

VehicleTuning Muscle() {
    VehicleTuning t;
    t.name = "muscle";
    t.mass = 1500;
    t.chassisHalfExtents = btVector3(0.95f, 0.45f, 2.4f);
    t.wheels = CornerWheels(0.85f, 1.5f, -1.45f, -0.05f);
    t.torqueCurve = {{0, 10500}, {90, 9000}, {160, 6000}, {215, 3600}};
    t.topSpeedKmh = 215;
    t.frictionSlip = 2.0f;
    return t;
}

VehicleTuning Rally() {
    VehicleTuning t;
    t.name = "rally";
    t.mass = 1250;
    t.drive = DriveLayout::All;
    t.suspensionStiffness = 30;
    t.suspensionRestLength = 0.42f;
    t.suspensionTravel = 0.35f;
    t.torqueCurve = {{0, 8500}, {70, 7500}, {140, 5000}, {190, 3000}};
    t.topSpeedKmh = 190;
    t.frictionSlip = 2.4f;
    t.steerAngleAtSpeedDegrees = 12;  // quick turn-in on loose ground
    return t;
}

VehicleTuning MonsterTruck() {
    VehicleTuning t;
    t.name = "monster truck";
    t.mass = 2600;
    t.drive = DriveLayout::All;
    t.chassisHalfExtents = btVector3(1.2f, 0.6f, 2.5f);
    t.chassisOffset = btVector3(0, 0.5f, 0);
    // The wheels stand well outside the 1.2 box: HalfWidth gives 1.25 + 0.6 / 2 = 1.55.
    t.wheels = CornerWheels(1.25f, 1.6f, -1.6f, -0.1f);
    t.wheelRadius = 0.75f;
    t.wheelWidth = 0.6f;
    t.suspensionStiffness = 22;
    t.suspensionRestLength = 0.6f;
    t.suspensionTravel = 0.5f;
    t.torqueCurve = {{0, 16000}, {50, 14000}, {100, 9000}, {140, 6000}};
    t.topSpeedKmh = 140;
    t.brakeForce = 9000;
    t.handBrakeForce = 14000;
    t.rollInfluence = 0.05f;  // wide and tall: keep it upright
    t.steerAngleDegrees = 30;
    return t;
}

VehicleTuning Buggy() {
    VehicleTuning t;
    t.name = "buggy";
    t.mass = 800;
    t.chassisHalfExtents = btVector3(0.8f, 0.35f, 1.7f);
    t.chassisOffset = btVector3(0, 0.25f, 0);
    t.wheels = CornerWheels(0.85f, 1.2f, -1.15f, -0.05f);
    t.wheelRadius = 0.42f;
    t.suspensionStiffness = 28;
    t.suspensionRestLength = 0.45f;
    t.suspensionTravel = 0.4f;
    t.torqueCurve = {{0, 5500}, {70, 4800}, {130, 3300}, {170, 2000}};
    t.topSpeedKmh = 170;
    t.brakeForce = 3500;
    t.handBrakeForce = 5500;
    // Scaled down with the mass: 4000 N on 800 kg is 5 m/s², the same push as the default 6000 N
    // on 1200 kg.
    t.nitroForce = 4000;
    return t;
}

VehicleTuning QuadBike() {
    VehicleTuning t;
    t.name = "quad bike";
    t.mass = 400;
    t.chassisHalfExtents = btVector3(0.5f, 0.3f, 0.95f);
    t.chassisOffset = btVector3(0, 0.2f, 0);
    t.wheels = CornerWheels(0.55f, 0.65f, -0.6f, -0.05f);
    t.wheelRadius = 0.3f;
    t.wheelWidth = 0.22f;
    t.suspensionStiffness = 30;
    t.suspensionRestLength = 0.3f;
    t.suspensionTravel = 0.25f;
    t.torqueCurve = {{0, 3200}, {50, 2800}, {90, 1900}, {120, 1100}};
    t.topSpeedKmh = 120;
    t.brakeForce = 1800;
    t.handBrakeForce = 2800;
    t.steerAngleDegrees = 40;
    t.steerAngleAtSpeedDegrees = 14;
    // Kept below this vehicle's top speed of 120, which the default of 140 would exceed.
    t.steerFadeSpeedKmh = 100;
    t.nitroForce = 2000;
    t.dragCoefficient = 0.25f;
    return t;
}

// The stiffest springs and shortest travel of the presets, paired with the highest grip and the
// narrowest steering lock at speed.
VehicleTuning Supercar() {
    VehicleTuning t;
    t.name = "supercar";
    t.mass = 1400;
    t.drive = DriveLayout::All;
    t.chassisHalfExtents = btVector3(0.98f, 0.34f, 2.3f);
    t.chassisOffset = btVector3(0, 0.2f, 0);
    t.wheels = CornerWheels(0.85f, 1.4f, -1.35f, -0.05f);
    t.wheelRadius = 0.36f;
    t.suspensionStiffness = 55;
    t.suspensionRestLength = 0.3f;
    t.suspensionTravel = 0.18f;
    t.torqueCurve = {{0, 12000}, {120, 10500}, {220, 6800}, {280, 4200}};
    t.topSpeedKmh = 280;
    t.frictionSlip = 2.8f;
    t.brakeForce = 7000;
    t.steerAngleDegrees = 32;
    t.steerAngleAtSpeedDegrees = 5;
    t.steerFadeSpeedKmh = 180;
    t.dragCoefficient = 0.3f;
    t.nitroForce = 8000;
    return t;
}

}  // namespace

std::optional<VehicleTuning> PresetTuning(int number) {
    using Factory = VehicleTuning (*)();
    // The order is the public numbering, so moving an entry changes which vehicle an existing
    // number gives. Raise kPresetCount together with a new entry: too many entries do not compile,
    // while too few leave null pointers at the end that would then be called.
    static constexpr std::array<Factory, kPresetCount> presets = {
        Hatchback, HotRod, SportsCoupe, Pickup, Muscle, Rally, MonsterTruck, Buggy, QuadBike, Supercar,
    };
    // Must come before the lookup, because 0, negative numbers and 11 would index outside the
    // table.
    if (number < 1 || number > kPresetCount) {
        engine::Log::Error("Vehicle preset " + std::to_string(number) + " does not exist (1 to " +
                           std::to_string(kPresetCount) + ")");
        return std::nullopt;
    }
    // Numbers start at 1 and the table at 0, so 10 reads index 9, the supercar.
    return presets[number - 1]();
}

}  // namespace platform::vehicle
