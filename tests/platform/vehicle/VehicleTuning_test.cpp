/*
 * Drives each preset car on a flat plane, then checks the preset table by number. The
 * parameterised test builds a fresh world and one car, then runs full throttle, full braking and a
 * full-lock turn in one unbroken drive, so each phase starts from the state the last one left. The
 * plain test reads presets 1 to kPresetCount and then the numbers just outside that range.
 */
#include "platform/vehicle/VehicleTuning.h"

#include "platform/vehicle/VehicleModel.h"
#include "platform/vehicle/VehicleTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace platform::vehicle {
namespace {

using testing::kStep;
using testing::LogCapture;
using testing::Place;
using testing::TestWorld;
using testing::Uprightness;

class Preset : public ::testing::TestWithParam<int> {};

// Every preset must be drivable: it accelerates, stops hard and corners hard without tipping.
TEST_P(Preset, AcceleratesStopsAndCornersUpright) {
    const std::optional<VehicleTuning> tuning = PresetTuning(GetParam());
    ASSERT_TRUE(tuning.has_value());
    TestWorld world;
    world.AddPlane();
    VehicleModel car(world.world, *tuning, Place(btVector3(0, 1.5f, 0)));
    ASSERT_TRUE(car.Valid());
    // Only ever lowered and never reset between phases, so each later check also covers the
    // driving before it.
    float leastUpright = 1;
    auto drive = [&](float seconds) {
        world.Simulate(seconds, [&] {
            car.Step(kStep);
            leastUpright = std::min(leastUpright, Uprightness(car.Transform()));
        });
    };

    car.SetThrottle(1);
    drive(8);
    EXPECT_GT(car.Speed(), 100) << tuning->name;
    EXPECT_LT(car.Speed(), tuning->topSpeedKmh + 3) << tuning->name;

    car.SetThrottle(0);
    car.SetBrake(1);
    car.SetHandBrake(1);
    drive(8);
    EXPECT_LT(car.Speed(), 0.5f) << tuning->name;
    EXPECT_GT(leastUpright, 0.9f) << tuning->name << " tipped over braking";

    car.SetBrake(0);
    car.SetHandBrake(0);
    car.SetThrottle(1);
    drive(4);
    car.SetSteer(1);
    drive(3);
    EXPECT_GT(leastUpright, 0.8f) << tuning->name << " rolled in a full-lock turn";
}

// Range leaves out its end, so the + 1 brings in the last preset.
INSTANTIATE_TEST_SUITE_P(AllVehicles, Preset, ::testing::Range(1, kPresetCount + 1));

TEST(PresetTuning, PresetsDifferAndOutOfRangeNumbersAreRefusedWithAnErrorLine) {
    std::set<std::string> names;
    std::set<float> topSpeeds;
    for (int i = 1; i <= kPresetCount; ++i) {
        names.insert(PresetTuning(i)->name);
        topSpeeds.insert(PresetTuning(i)->topSpeedKmh);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kPresetCount));
    // Names must all differ, but a few presets may share a top speed.
    EXPECT_GE(topSpeeds.size(), 8u);

    // Made after the valid lookups, so it holds just the lines from the two refused numbers.
    LogCapture log;
    EXPECT_FALSE(PresetTuning(0).has_value());
    EXPECT_FALSE(PresetTuning(kPresetCount + 1).has_value());
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace platform::vehicle
