/*
 * Builds the preference keys that carry a number or a stat name, by plain concatenation of fixed
 * text and decimal digits.
 */
#include "game/core/PrefsKeys.h"

namespace core::keys {

std::string_view GunStatName(GunStat stat) {
    switch (stat) {
        case GunStat::Acc:
            return "Acc";
        case GunStat::Damage:
            return "Damage";
        case GunStat::Range:
            return "Range";
        case GunStat::Magzine:
            return "Magzine";
    }
    // Reached only by a value outside the enumerators, such as one cast from an int; Gun's key
    // would then end at the vehicle number.
    return "";
}

std::string RampNumber(int level) {
    return "RampNumber_" + std::to_string(level);
}

std::string RampNumber_Multiplayer(int raceLevel) {
    return "RampNumber_Multiplayer_" + std::to_string(raceLevel);
}

std::string VehicleNumber(int vehicle) {
    return "VehicleNumber_" + std::to_string(vehicle);
}

// For vehicle 3 and Damage this gives "Gun3Damage", and GunVid extends the same text to
// "Gun3DamageVid".
std::string Gun(int vehicle, GunStat stat) {
    return "Gun" + std::to_string(vehicle) + std::string(GunStatName(stat));
}

std::string GunVid(int vehicle, GunStat stat) {
    return Gun(vehicle, stat) + "Vid";
}

std::string BluePrint(std::string_view stem) {
    return std::string(stem) + "BluePrint";
}

std::string BluePrintBoolValue(int level) {
    return std::to_string(level) + "BluePrintBoolValue";
}

}  // namespace core::keys
