#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the preference store. The texts are the saved format: a changed letter
// loses a player's progress, misspellings included.
namespace core::keys {

inline constexpr std::string_view EconomyIntialized = "EconomyIntialized";
inline constexpr std::string_view GameEconomy = "GameEconomy";
inline constexpr std::string_view RampsUnlocked = "RampsUnlocked";
inline constexpr std::string_view VehiclesUnlocked = "VehiclesUnlocked";
inline constexpr std::string_view mode_is = "mode_is";
inline constexpr std::string_view map_is = "map_is";
inline constexpr std::string_view selected_level_is = "selected_level_is";
inline constexpr std::string_view selected_multi_level_is = "selected_multi_level_is";
inline constexpr std::string_view ChestCollect = "ChestCollect";
inline constexpr std::string_view HitObjectCount = "HitObjectCount";
inline constexpr std::string_view SkipFirst = "SkipFirst";
inline constexpr std::string_view FirstTimePlay = "FirstTimePlay";
inline constexpr std::string_view CarNumber = "CarNumber";
inline constexpr std::string_view previous_vehicle_number = "previous_vehicle_number";
inline constexpr std::string_view PlayerName = "PlayerName";  // string
inline constexpr std::string_view playerIconID = "playerIconID";
inline constexpr std::string_view IsFirstTime = "IsFirstTime";
inline constexpr std::string_view Opponents = "Opponents";
inline constexpr std::string_view PlayerVehicle = "PlayerVehicle";  // string

// Kept by the racing kit in the same store.
inline constexpr std::string_view RaceType = "RaceType";  // string
inline constexpr std::string_view Laps = "Laps";
inline constexpr std::string_view AiDifficulty = "AiDifficulty";

// The four upgradeable stats of a vehicle's weapon, in screen order.
enum class GunStat { Acc = 0, Damage = 1, Range = 2, Magzine = 3 };
std::string_view GunStatName(GunStat stat);

// Built keys write their numbers in plain decimal: RampNumber_12, Gun3Acc.
std::string RampNumber(int level);                  // career level open: "RampNumber_" + n
std::string RampNumber_Multiplayer(int raceLevel);  // race level open: "RampNumber_Multiplayer_" + L
std::string VehicleNumber(int vehicle);             // vehicle owned: "VehicleNumber_" + n
std::string Gun(int vehicle, GunStat stat);         // upgrade level: "Gun" + c + stat
std::string GunVid(int vehicle, GunStat stat);      // videos towards the next level: "Gun" + c + stat + "Vid"
std::string BluePrint(std::string_view stem);       // blueprint pieces: stem + "BluePrint"
std::string BluePrintBoolValue(int level);          // chest reward paid: L + "BluePrintBoolValue"

}  // namespace core::keys
