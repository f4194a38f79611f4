/*
 * Stores a mode, builds a weapon below a vehicle and checks after one frame whether it is still
 * active: mode 0 keeps it, mode 1 hides it.
 */
#include "game/props/weapon_on_off.h"

#include <gtest/gtest.h>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "support/GameFixture.h"

namespace {

struct ModeCase {
    const char* name;
    int mode;
    bool armed;
};

void PrintTo(const ModeCase& c, std::ostream* out) {
    *out << c.name;
}

class WeaponOnOffTest : public GameTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(WeaponOnOffTest, OnlyRaceModeTakesTheWeaponAway) {
    // Has to precede the build, so that the component cannot read an older mode.
    engine::Prefs::SetInt(core::keys::mode_is, GetParam().mode);
    engine::GameObject* weapon = nullptr;
    Build([&] {
        weapon = engine::GameObject::Create("Weapon", engine::GameObject::Create("Vehicle"));
        weapon->AddComponent<weapon_on_off>();
    });
    Step();
    EXPECT_EQ(weapon->activeSelf(), GetParam().armed);
}

// The name becomes part of the test name, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Modes, WeaponOnOffTest,
                         ::testing::Values(ModeCase{"Career", 0, true}, ModeCase{"Race", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
