/*
 * Shows and raises four stats of the chosen vehicle, paid for with coins or with watched videos.
 * Levels and video counts live in the prefs, while the table rows hold the values shown on the
 * bars. Awake saves the rows' editor values as bases and adds the stored raises. Both ways of
 * upgrading go through Choose, LevelUp and Celebrate, and then redraw from the prefs. Celebrate
 * recalculates the row, so it has to run before RefreshChosen for the bars to show the new value.
 */
#include "game/upgrades/PowersUpgradeScript.h"

#include <climits>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/core/Coins.h"
#include "game/core/Numbering.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/set_coins_.h"
#include "game/upgrades/WeaponStats.h"

using engine::Prefs;
namespace keys = core::keys;

namespace {

constexpr int kMagzine = static_cast<int>(core::keys::GunStat::Magzine);

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// Sets both the widget's interactable flag and the object's visibility, so a button that is
// offered again also reacts to taps again.
void Offer(const engine::Ref<engine::GameObject>& button, bool offered) {
    if (!button)
        return;
    if (auto* widget = button->GetComponent<engine::Button>())
        widget->interactable = offered;
    button->SetActive(offered);
}

void Write(const std::vector<engine::Ref<engine::Text>>& labels, int k, std::string text) {
    // The cast turns a negative k into a huge number, so this one comparison rejects both ends. A
    // missing label is skipped without a log line.
    if (static_cast<size_t>(k) < labels.size() && labels[static_cast<size_t>(k)])
        labels[static_cast<size_t>(k)]->text = std::move(text);
}

// An entry of editor data indexed by a level; a list too short for it is one error line.
const int* LevelEntry(const std::vector<int>& list, int level, const char* field) {
    if (level >= 0 && static_cast<size_t>(level) < list.size())
        return &list[static_cast<size_t>(level)];
    engine::Log::Error(std::string("PowersUpgradeScript.") + field + " has no entry " +
                       std::to_string(level));
    return nullptr;
}

}  // namespace

// One row per stat, made of member pointers, so the same loop serves all four. The row order is
// the stat index used by the buttons, the label lists, bases_ and upgrades::StatOf; moving a row
// here means moving it in all of those.
const std::array<PowersUpgradeScript::Stat, 4> PowersUpgradeScript::kStats{{
    {&WeaponsPowerUpgrade::AccUp, &WeaponsPowerUpgrade::AccupgradePrice, &PowersUpgradeScript::accP,
     &PowersUpgradeScript::accInc, &PowersUpgradeScript::accStat, &PowersUpgradeScript::powerUpAcc,
     &PowersUpgradeScript::watchVidAcc},
    {&WeaponsPowerUpgrade::DamageUp, &WeaponsPowerUpgrade::DamageupgradePrice, &PowersUpgradeScript::damageP,
     &PowersUpgradeScript::damageInc, &PowersUpgradeScript::damageStat, &PowersUpgradeScript::powerUpDamage,
     &PowersUpgradeScript::watchVidDamage},
    {&WeaponsPowerUpgrade::RangeUp, &WeaponsPowerUpgrade::RangeupgradePrice, &PowersUpgradeScript::rangeP,
     &PowersUpgradeScript::rangeInc, &PowersUpgradeScript::rangeStat, &PowersUpgradeScript::powerUpRange,
     &PowersUpgradeScript::watchVidUpRange},
    {&WeaponsPowerUpgrade::MagzineUp, &WeaponsPowerUpgrade::MagzineupgradePrice,
     &PowersUpgradeScript::magzineP, &PowersUpgradeScript::magzineInc, &PowersUpgradeScript::magzineStat,
     &PowersUpgradeScript::powerUpMagzine, &PowersUpgradeScript::watchVidUpMagzine},
}};

PowersUpgradeScript* PowersUpgradeScript::Instance() {
    // Searches the scene only while no live instance is held, so the result can still be null when
    // no such object is found.
    if (!instance_.Value())
        instance_ =
            engine::Ref<PowersUpgradeScript>(engine::GameObject::FindObjectOfType<PowersUpgradeScript>());
    return instance_.Value().Get();
}

// The editor values stay the bases, so a later raise is counted from them and never twice.
void PowersUpgradeScript::Awake() {
    // Cleared first so that bases_ ends up with exactly one entry per table row, in the same
    // order; UpgradeStats relies on that match.
    bases_.clear();
    for (WeaponsPowerUpgrade& row : weaponsPowerUpgrades) {
        std::array<float, 4>& base = bases_.emplace_back();
        for (int k = 0; k < upgrades::StatCount; ++k) {
            const Stat& stat = kStats[static_cast<size_t>(k)];
            base[static_cast<size_t>(k)] = row.*stat.shown;
            // The level is looked up by the row's weaponIndex, while UpgradeStats uses the row's
            // position as the vehicle number. The two agree when each row's weaponIndex equals its
            // position.
            const int level = upgrades::StoredLevel(row.weaponIndex, *upgrades::StatOf(k));
            // The shown value is base plus raise: at level 2 it is the base plus twice
            // RaisePerLevel, and at level 0 it is the base alone.
            row.*stat.shown =
                base[static_cast<size_t>(k)] + upgrades::RaisePerLevel * static_cast<float>(level);
        }
    }
}

void PowersUpgradeScript::OnEnable() {
    RefreshChosen();
}

void PowersUpgradeScript::RefreshChosen() {
    DisplayGunPower(Prefs::GetInt(keys::CarNumber));
}

WeaponsPowerUpgrade* PowersUpgradeScript::Row(int vehicle) {
    // Tested before the cast and the access, because the number comes from the prefs and may not
    // fit the table.
    if (vehicle < 0 || static_cast<size_t>(vehicle) >= weaponsPowerUpgrades.size()) {
        engine::Log::Error("PowersUpgradeScript.weaponsPowerUpgrades has no row " + std::to_string(vehicle));
        return nullptr;
    }
    return &weaponsPowerUpgrades[static_cast<size_t>(vehicle)];
}

void PowersUpgradeScript::DisplayGunPower(int index) {
    const std::optional<int> vehicle = upgrades::ChosenVehicle("PowersUpgradeScript");
    // The row comes from index and the levels from the vehicle chosen in the prefs. RefreshChosen
    // passes the stored CarNumber, so both normally mean the same vehicle.
    WeaponsPowerUpgrade* row = vehicle ? Row(index) : nullptr;
    if (row == nullptr) {
        // Nothing to buy for a vehicle the table does not know.
        HideAllButtons();
        return;
    }
    for (int k = 0; k < upgrades::StatCount; ++k)
        this->*kStats[static_cast<size_t>(k)].level = upgrades::StoredLevel(*vehicle, *upgrades::StatOf(k));
    for (int k = 0; k < upgrades::StatCount; ++k)
        ShowStat(k, *vehicle, *row);
}

void PowersUpgradeScript::ShowStat(int k, int vehicle, const WeaponsPowerUpgrade& row) {
    const Stat& stat = kStats[static_cast<size_t>(k)];
    const int level = this->*stat.level;
    // At the top level no next price exists, so both buttons are hidden and neither list is read.
    const bool maxed = level == upgrades::MaxLevel;
    if (const SliderRef& bar = this->*stat.bar)
        bar->SetValue(row.*stat.shown);
    Offer(this->*stat.buyButton, !maxed);
    Offer(this->*stat.videoButton, !maxed);
    if (maxed) {
        Write(watchVidTimes, k, "");
    } else {
        // The entry at the current level is the price of the next one: at level 0 the label shows
        // entry 0, the cost of reaching level 1.
        if (const int* price = LevelEntry(row.*stat.prices, level, "upgrade price"))
            Write(powerUpPrices, k, std::to_string(*price));
        // Progress is kept per vehicle and stat, while the targets in watchVidMax depend on the
        // level alone. With 1 video watched of 3 needed the label reads "1/3".
        const int watched = Prefs::GetInt(keys::GunVid(vehicle, *upgrades::StatOf(k)));
        if (const int* needed = LevelEntry(watchVidMax, level, "watchVidMax"))
            Write(watchVidTimes, k, std::to_string(watched) + "/" + std::to_string(*needed));
    }
    // Stored levels count from 0 and the label from 1, so a stored 0 reads "LEVEL 1".
    Write(levelNum, k, "LEVEL " + std::to_string(level + 1));
}

void PowersUpgradeScript::HideAllButtons() {
    for (const Stat& stat : kStats) {
        Offer(this->*stat.buyButton, false);
        Offer(this->*stat.videoButton, false);
    }
}

std::optional<PowersUpgradeScript::Choice> PowersUpgradeScript::Choose(int index) {
    const std::optional<core::keys::GunStat> stat = upgrades::StatOf(index);
    const int vehicle = Prefs::GetInt(keys::CarNumber);
    // Everything that indexes the table or kStats with this choice relies on the check here;
    // callers just test for an empty result.
    if (!stat || !Upgradable(vehicle))
        return std::nullopt;
    return Choice{vehicle, index, *stat, upgrades::StoredLevel(vehicle, *stat)};
}

void PowersUpgradeScript::PurchasePower(int index) {
    const std::optional<Choice> choice = Choose(index);
    if (!choice) {
        RefreshChosen();
        return;
    }
    if (index == 0)
        engine::Log::Info("Car Prefs String" + std::to_string(choice->level));
    // A stale tap on a maxed stat has no next level to buy.
    const int* price = choice->level < upgrades::MaxLevel
                           ? LevelEntry(weaponsPowerUpgrades[static_cast<size_t>(choice->vehicle)].*
                                            kStats[static_cast<size_t>(index)].prices,
                                        choice->level, "upgrade price")
                           : nullptr;
    // Covers both a maxed stat and a price list that is too short. No coins have been touched yet,
    // so a redraw is enough.
    if (price == nullptr) {
        RefreshChosen();
        return;
    }
    // Coins go first and the level follows, so a refused payment leaves the stored level and the
    // video count as they were.
    if (!core::SpendCoins(*price)) {
        SetShown(notEnoughCoins2, true);
        RefreshChosen();
        return;
    }
    RefreshCoinLabels();
    LevelUp(*choice);
    if (index == kMagzine)
        engine::Log::Info("Now Weapon Magzine" +
                          std::to_string(Prefs::GetInt(keys::GunVid(choice->vehicle, choice->stat))));
    Celebrate();
    RefreshChosen();
}

void PowersUpgradeScript::WatchAdRewardCalls(int index) {
    const std::optional<Choice> choice = Choose(index);
    if (!choice) {
        RefreshChosen();
        return;
    }
    if (index == kMagzine)
        engine::Log::Info("Now Weapon Magzine" + std::to_string(choice->level));
    // A video that ends after the stat was maxed has nothing left to count towards.
    if (choice->level == upgrades::MaxLevel) {
        RefreshChosen();
        return;
    }
    const std::string videosKey = keys::GunVid(choice->vehicle, choice->stat);
    const int stored = Prefs::GetInt(videosKey);
    // Holds the count at INT_MAX, since adding one there would be signed overflow.
    Prefs::SetInt(videosKey, stored == INT_MAX ? stored : stored + 1);
    const int watched = Prefs::GetInt(videosKey);
    // With a target of 3, a stored 2 becomes 3 and levels up, after which LevelUp sets the count
    // back to 0. With a target of 5 the 3 is simply kept.
    const int* needed = LevelEntry(watchVidMax, choice->level, "watchVidMax");
    // Only reaching the target exactly levels up; a count already past it stays where it is.
    if (needed != nullptr && watched == *needed) {
        LevelUp(*choice);
        Celebrate();
    }
    RefreshChosen();
}

// Video progress starts again after every level-up, whichever way it came.
void PowersUpgradeScript::LevelUp(const Choice& choice) {
    // Builds on the level read by Choose, so callers have to rule out the maximum first; both do
    // before they get here.
    Prefs::SetInt(keys::Gun(choice.vehicle, choice.stat), choice.level + 1);
    Prefs::SetInt(keys::GunVid(choice.vehicle, choice.stat), 0);
    ShowUpgraded(choice.index);
}

// Whatever shows the balance shows what is left after the buy.
void PowersUpgradeScript::RefreshCoinLabels() {
    if (GameManager* manager = GameManager::instance.Value().Get())
        manager->RefreshCoinLabel(core::CoinBalance());
    set_coins_::RefreshAll();
}

void PowersUpgradeScript::ShowUpgraded(int k) {
    if (static_cast<size_t>(k) < powerUpgraded.size())
        SetShown(powerUpgraded[static_cast<size_t>(k)], true);
}

void PowersUpgradeScript::Celebrate() {
    for (const ObjectRef& piece : confetti)
        SetShown(piece, true);
    // Brings the row's shown values up to the levels just stored; without it the bars would redraw
    // with the old ones.
    UpgradeStats();
}

bool PowersUpgradeScript::Upgradable(int vehicle) const {
    // Vehicles count from 1 and index the table directly, so row 0 is never upgradable and vehicle
    // 3 needs at least four rows.
    return vehicle >= 1 && vehicle <= core::VehicleCount &&
           static_cast<size_t>(vehicle) < weaponsPowerUpgrades.size();
}

void PowersUpgradeScript::UpgradeStats() {
    const int vehicle = Prefs::GetInt(keys::CarNumber);
    // bases_ is filled in Awake only, so a row added to the table later has no base and is left
    // alone.
    if (!Upgradable(vehicle) || static_cast<size_t>(vehicle) >= bases_.size())
        return;
    WeaponsPowerUpgrade& row = weaponsPowerUpgrades[static_cast<size_t>(vehicle)];
    const std::array<float, 4>& base = bases_[static_cast<size_t>(vehicle)];
    for (int k = 0; k < upgrades::StatCount; ++k) {
        const Stat& stat = kStats[static_cast<size_t>(k)];
        const int level = upgrades::StoredLevel(vehicle, *upgrades::StatOf(k));
        this->*stat.increment = upgrades::RaisePerLevel * static_cast<float>(level);
        // Assigned from the base rather than added to the shown value, so running this again at
        // the same levels changes nothing.
        row.*stat.shown = base[static_cast<size_t>(k)] + this->*stat.increment;
    }
}
