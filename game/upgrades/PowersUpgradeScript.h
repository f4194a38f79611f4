#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "engine/objects/Object.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/upgrades/WeaponsPowerUpgrade.h"

// The weapon upgrade screen of the vehicle chosen last ("CarNumber"): each of the four stats shows its
// bar, level, price and video progress, and goes up a level by a coin buy or by enough counted videos.
// Rows of the table are indexed by vehicle number; row 0 belongs to no vehicle.
class PowersUpgradeScript : public engine::Behaviour {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;
    using SliderRef = engine::Ref<engine::Slider>;

    std::vector<WeaponsPowerUpgrade> weaponsPowerUpgrades;

    ObjectRef powerUpAcc, powerUpDamage, powerUpRange, powerUpMagzine;
    ObjectRef watchVidAcc, watchVidDamage, watchVidUpRange, watchVidUpMagzine;
    ObjectRef notEnoughCoins2;
    // Four each, in stat order.
    std::vector<TextRef> levelNum;
    std::vector<TextRef> watchVidTimes;
    std::vector<TextRef> powerUpPrices;
    // Videos needed for the next level, by the current level.
    std::vector<int> watchVidMax;

    int accP = 0, damageP = 0, rangeP = 0, magzineP = 0;
    float accInc = 0.05f, damageInc = 0.05f, rangeInc = 0.05f, magzineInc = 0.05f;
    SliderRef accStat, damageStat, rangeStat, magzineStat;
    std::vector<ObjectRef> powerUpgraded;  // in stat order
    std::vector<ObjectRef> confetti;

    // The screen; when none is kept yet, the first shown one in the loaded scenes.
    static PowersUpgradeScript* Instance();

    void Awake() override;
    void OnEnable() override;

    void DisplayGunPower(int index);
    void PurchasePower(int index);
    void WatchAdRewardCalls(int index);
    void UpgradeStats();

  private:
    // The members of one stat; the four stats are one mechanism.
    struct Stat {
        float WeaponsPowerUpgrade::*shown;
        std::vector<int> WeaponsPowerUpgrade::*prices;
        int PowersUpgradeScript::*level;
        float PowersUpgradeScript::*increment;
        SliderRef PowersUpgradeScript::*bar;
        ObjectRef PowersUpgradeScript::*buyButton;
        ObjectRef PowersUpgradeScript::*videoButton;
    };
    static const std::array<Stat, 4> kStats;

    static inline engine::ClassWide<engine::Ref<PowersUpgradeScript>> instance_{};

    void RefreshChosen();
    void ShowStat(int k, int vehicle, const WeaponsPowerUpgrade& row);
    void HideAllButtons();
    // The stat a buy or a video is for, of the vehicle chosen last.
    struct Choice {
        int vehicle;
        int index;
        core::keys::GunStat stat;
        int level;
    };
    std::optional<Choice> Choose(int index);
    void LevelUp(const Choice& choice);
    void RefreshCoinLabels();
    void ShowUpgraded(int k);
    void Celebrate();
    // A vehicle of the game with a row in the table.
    bool Upgradable(int vehicle) const;
    WeaponsPowerUpgrade* Row(int vehicle);
    // The editor values of each row's four stats, which the shown values are raised over.
    std::vector<std::array<float, 4>> bases_;
};
