/*
 * Compares the preference keys, both the fixed ones and those built from numbers or names, with
 * their exact saved text. Values are looked up by this text, so changing a key would cut a player
 * off from what was saved under it.
 */
#include "game/core/PrefsKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace core::keys;

struct KeyCase {
    std::string built;
    std::string_view expected;
};

TEST(PrefsKeysTest, KeysAreTheSavedTextsLetterForLetter) {
    // The expected texts are written out in full, odd spellings such as Magzine included, so that
    // a change to a constant or builder cannot change both sides.
    const KeyCase cases[] = {
        {std::string(EconomyIntialized), "EconomyIntialized"},
        {std::string(GameEconomy), "GameEconomy"},
        {std::string(mode_is), "mode_is"},
        {std::string(selected_multi_level_is), "selected_multi_level_is"},
        {std::string(previous_vehicle_number), "previous_vehicle_number"},
        {std::string(playerIconID), "playerIconID"},
        {std::string(AiDifficulty), "AiDifficulty"},
        {RampNumber(1), "RampNumber_1"},
        {RampNumber(12), "RampNumber_12"},
        {RampNumber(61), "RampNumber_61"},
        {RampNumber_Multiplayer(20), "RampNumber_Multiplayer_20"},
        {VehicleNumber(10), "VehicleNumber_10"},
        {Gun(3, GunStat::Acc), "Gun3Acc"},
        {Gun(10, GunStat::Magzine), "Gun10Magzine"},
        {GunVid(3, GunStat::Damage), "Gun3DamageVid"},
        {GunVid(7, GunStat::Range), "Gun7RangeVid"},
        {BluePrint("Monster"), "MonsterBluePrint"},
        {BluePrintBoolValue(7), "7BluePrintBoolValue"},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

}  // namespace
