/*
 * Builds a vehicle with a flame object, two upgraded flames below it and a follow camera, then
 * switches the boost on and off and checks which of them react. The chosen vehicle and its level
 * go into the preferences before the build. BuildVehicle registers the nitro effect and Boost
 * reaches it through the vehicle hooks, so BuildVehicle has to come first.
 */
#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/nitro/NitroEffect.h"
#include "game/nitro/NosParticles.h"
#include "game/nitro/vehicle_camera_ref.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Prefs;

namespace {

// The chosen vehicle, whether the flame uses upgrades, its "Acc" level, and which upgraded flame shows.
struct FlameCase {
    int carNumber;
    // When false, neither upgraded flame is expected, even at level 1.
    bool newNos;
    int accLevel;
    bool level0Shown;
    bool level1Shown;
};

// "Vehicle1Acc3", "Vehicle1PlainFlame": the case, readable in test names and failures.
std::string Named(const FlameCase& c) {
    return "Vehicle" + std::to_string(c.carNumber) +
           (c.newNos ? "Acc" + std::to_string(c.accLevel) : "PlainFlame");
}

// GoogleTest finds this overload through the argument's type and uses it to print the parameter in
// place of its raw bytes.
void PrintTo(const FlameCase& c, std::ostream* out) {
    *out << Named(c);
}

class NitroFlameTest : public GameTest, public ::testing::WithParamInterface<FlameCase> {
  protected:
    void BuildVehicle(bool newNos) {
        Build([&] {
            vehicle = GameObject::Create("Vehicle");
            flame = vehicle->AddComponent<NosParticles>();
            flame->NewNos = newNos;
            GameObject* nos = GameObject::Create("Nos", vehicle);
            flame->Nos = nos;
            for (const char* name : {"Level0", "Level1"}) {
                GameObject* level = GameObject::Create(name, nos);
                // Starts hidden, so a level that shows later was switched on by the boost.
                level->SetActive(false);
                flame->NosLevel.emplace_back(level);
            }
            camera = GameObject::Create("Camera")->AddComponent<platform::vehicle::FollowCamera>();
            vehicle->AddComponent<vehicle_camera_ref>()->vehicle_cam = camera;
        });
        nitro::RegisterNitroEffect();
        Step();
    }
    void Boost(bool on) { platform::vehicle::VehicleHooks::Current().nitroEffect(*vehicle, on); }
    // The levels are children of Nos, so one counts as shown only while Nos is active too;
    // activeSelf would miss that.
    bool Shown(int level) { return flame->NosLevel[static_cast<size_t>(level)]->activeInHierarchy(); }

    GameObject* vehicle = nullptr;
    NosParticles* flame = nullptr;
    platform::vehicle::FollowCamera* camera = nullptr;
};

TEST_P(NitroFlameTest, BoostingShowsTheFlameThatFitsTheChosenVehicle) {
    const FlameCase& c = GetParam();
    Prefs::SetInt(core::keys::CarNumber, c.carNumber);
    Prefs::SetInt(core::keys::Gun(c.carNumber, core::keys::GunStat::Acc), c.accLevel);
    BuildVehicle(c.newNos);
    // Nos was created active, so this proves that it is hidden by the end of the first frame.
    EXPECT_FALSE(flame->Nos->activeSelf());

    Boost(true);
    EXPECT_TRUE(flame->Nos->activeSelf());
    EXPECT_TRUE(camera->nitroView);
    EXPECT_EQ(Shown(0), c.level0Shown);
    EXPECT_EQ(Shown(1), c.level1Shown);

    Boost(false);
    EXPECT_FALSE(flame->Nos->activeSelf());
    EXPECT_FALSE(camera->nitroView);
}

// On vehicle 1, level 0 shows the first flame and level 1 the second, while level 3 shows neither.
// Vehicle 2 shows neither at level 1. Named also supplies the test names, which must be unique and
// free of punctuation.
INSTANTIATE_TEST_SUITE_P(Vehicles, NitroFlameTest,
                         ::testing::Values(FlameCase{1, true, 0, true, false},
                                           FlameCase{1, true, 1, false, true},
                                           FlameCase{1, true, 3, false, false},
                                           FlameCase{2, true, 1, false, false},
                                           FlameCase{1, false, 1, false, false}),
                         [](const auto& info) { return Named(info.param); });

// Runs as TEST_F on the parameterised fixture, so GetParam must not be called here. The level of
// -5 would put a minus sign in a name made by Named.
TEST_F(NitroFlameTest, ADamagedAccLevelShowsNoUpgradedFlameAndSaysSo) {
    Prefs::SetInt(core::keys::CarNumber, 1);
    Prefs::SetInt(core::keys::Gun(1, core::keys::GunStat::Acc), -5);
    BuildVehicle(true);
    Boost(true);
    EXPECT_TRUE(Shown(0));
    EXPECT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(runtime().log().Count("-------------------A Geya0"), 1u);
}

}  // namespace
