/*
 * Drives the upgrade screen through stored preferences and checks both the widgets and what is
 * written back. Tests that need a level, video count or balance store it first and then call
 * BuildScreen, which saves the vehicle number, creates the screen and runs a step, so the first
 * reading already reflects the save. Purchases and watched videos are then made by direct calls on
 * the screen. One stat index runs through labels, bars, buttons and calls: 0 Acc, 1 Damage, 2
 * Range, 3 Magzine. Two parameterised suites reuse the fixture for bad vehicle numbers and bad
 * levels, and the last test covers the diamond counter without a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/upgrades/PlayerInventory.h"
#include "game/upgrades/PowersUpgradeScript.h"
#include "support/GameFixture.h"

using core::keys::GunStat;
using engine::GameObject;
using engine::Prefs;
namespace keys = core::keys;

namespace {

// Four different bases, so a bar wired to another stat's value fails the comparison.
constexpr float kAccBase = 0.4f, kDamageBase = 0.3f, kRangeBase = 0.5f, kMagzineBase = 0.2f;
// Indexed by the stored level, which starts at 0: the entry at index 2 (300) is the price of going
// from stored level 2 to 3. Four prices cover the four raises from 0 to 4.
const std::vector<int> kAccPrices{100, 200, 300, 400};

// The other three price lists are shifted by 10, 20 and 30 from the Acc list, so a label or
// purchase that reads the wrong list shows a wrong number.
WeaponsPowerUpgrade Row(int vehicle) {
    WeaponsPowerUpgrade row;
    row.weaponIndex = vehicle;
    row.AccUp = kAccBase;
    row.DamageUp = kDamageBase;
    row.RangeUp = kRangeBase;
    row.MagzineUp = kMagzineBase;
    row.AccupgradePrice = kAccPrices;
    row.DamageupgradePrice = {110, 210, 310, 410};
    row.RangeupgradePrice = {120, 220, 320, 420};
    row.MagzineupgradePrice = {130, 230, 330, 430};
    return row;
}

// The screen of vehicle 1 with the table rows 0 and 1, four stat rows of widgets and the effects.
class PowersUpgradeTest : public GameTest {
  protected:
    // Preferences that a test wants the screen to start from must be stored before this call. The
    // two table rows differ only in their index, and the default vehicle 1 uses the second one.
    void BuildScreen(int carNumber = 1) {
        Prefs::SetInt(keys::CarNumber, carNumber);
        Build([&] {
            GameObject* object = GameObject::Create("Upgrades");
            screen = object->AddComponent<PowersUpgradeScript>();
            screen->weaponsPowerUpgrades = {Row(0), Row(1)};
            // Videos needed per stored level, shared by the four stats: a caption reads "0/3" at
            // stored level 0 and "0/5" at stored level 3.
            screen->watchVidMax = {3, 3, 4, 5};
            for (int k = 0; k < 4; ++k) {
                screen->levelNum.emplace_back(Label(object, "Level", k));
                screen->watchVidTimes.emplace_back(Label(object, "Videos", k));
                screen->powerUpPrices.emplace_back(Label(object, "Price", k));
                // Starts hidden, like the confetti and the coin notice below, so finding it active
                // proves that the screen switched it on.
                screen->powerUpgraded.emplace_back(Hidden(object, "Upgraded" + std::to_string(k)));
                *Bars()[k] =
                    GameObject::Create("Bar" + std::to_string(k), object)->AddComponent<engine::Slider>();
                *BuyButtons()[k] = Button(object, "Buy" + std::to_string(k));
                *VideoButtons()[k] = Button(object, "Video" + std::to_string(k));
            }
            screen->confetti = {Hidden(object, "Confetti")};
            screen->notEnoughCoins2 = Hidden(object, "NotEnoughCoins");
        });
        Step();
    }

    // Hands out the addresses of the screen's references, so BuildScreen can fill them by index
    // and the tests can read them by the same index. It goes through `screen`, so it must not be
    // called before that pointer is set.
    std::vector<engine::Ref<engine::Slider>*> Bars() {
        return {&screen->accStat, &screen->damageStat, &screen->rangeStat, &screen->magzineStat};
    }
    std::vector<engine::Ref<GameObject>*> BuyButtons() {
        return {&screen->powerUpAcc, &screen->powerUpDamage, &screen->powerUpRange, &screen->powerUpMagzine};
    }
    std::vector<engine::Ref<GameObject>*> VideoButtons() {
        return {&screen->watchVidAcc, &screen->watchVidDamage, &screen->watchVidUpRange,
                &screen->watchVidUpMagzine};
    }
    // The index helpers do no range check; k must stay within 0 to 3.
    std::string LevelText(int k) { return screen->levelNum[static_cast<size_t>(k)]->text; }
    std::string VideoText(int k) { return screen->watchVidTimes[static_cast<size_t>(k)]->text; }
    std::string PriceText(int k) { return screen->powerUpPrices[static_cast<size_t>(k)]->text; }
    float BarValue(int k) { return (*Bars()[static_cast<size_t>(k)])->value(); }
    // A stat counts as offered when its buy button is both visible and interactable. The check
    // inside also fails the test if the buy and video buttons are not shown or hidden together,
    // even where the caller expects false.
    bool Offered(int k) {
        GameObject* buy = BuyButtons()[static_cast<size_t>(k)]->Get();
        GameObject* video = VideoButtons()[static_cast<size_t>(k)]->Get();
        EXPECT_EQ(buy->activeSelf(), video->activeSelf());
        return buy->activeSelf() && buy->GetComponent<engine::Button>()->interactable;
    }

    // Null until BuildScreen has run.
    PowersUpgradeScript* screen = nullptr;

  private:
    static engine::Text* Label(GameObject* parent, const std::string& name, int k) {
        return GameObject::Create(name + std::to_string(k), parent)->AddComponent<engine::Text>();
    }
    static GameObject* Hidden(GameObject* parent, const std::string& name) {
        GameObject* object = GameObject::Create(name, parent);
        object->SetActive(false);
        return object;
    }
    static GameObject* Button(GameObject* parent, const std::string& name) {
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<engine::Button>();
        return object;
    }
};

// With no level stored the screen works from level 0, and the caption adds one to it, hence "LEVEL
// 1" beside the first price and the first video target.
TEST_F(PowersUpgradeTest, AFreshVehicleShowsLevelOneTheFirstPricesAndTheBaseBars) {
    BuildScreen();
    const float bases[] = {kAccBase, kDamageBase, kRangeBase, kMagzineBase};
    const char* prices[] = {"100", "110", "120", "130"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(LevelText(k), "LEVEL 1");
        EXPECT_EQ(PriceText(k), prices[k]);
        EXPECT_EQ(VideoText(k), "0/3");
        EXPECT_FLOAT_EQ(BarValue(k), bases[k]);
        EXPECT_TRUE(Offered(k));
    }
}

// Stored level 2 costs 300 and the balance is 300, so the buy leaves 0 coins and stores level 3,
// captioned "LEVEL 4". The two videos already watched are dropped, and the target moves on to the
// fourth entry, giving "0/5".
TEST_F(PowersUpgradeTest, ABalanceOfExactlyThePriceBuysTheLevelAndClearsItsVideos) {
    Prefs::SetInt(keys::Gun(1, GunStat::Acc), 2);
    Prefs::SetInt(keys::GunVid(1, GunStat::Acc), 2);
    Prefs::SetInt(keys::GameEconomy, kAccPrices[2]);
    BuildScreen();

    screen->PurchasePower(0);
    EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), 0);
    EXPECT_EQ(Prefs::GetInt(keys::Gun(1, GunStat::Acc)), 3);
    EXPECT_EQ(Prefs::GetInt(keys::GunVid(1, GunStat::Acc)), 0);
    EXPECT_EQ(LevelText(0), "LEVEL 4");
    EXPECT_EQ(VideoText(0), "0/5");
    EXPECT_TRUE(screen->powerUpgraded[0]->activeSelf());
    // The badge belongs to the stat that was bought; its neighbour must stay hidden.
    EXPECT_FALSE(screen->powerUpgraded[1]->activeSelf());
    EXPECT_TRUE(screen->confetti[0]->activeSelf());
    // The line is counted over the build and the purchase together.
    EXPECT_EQ(runtime().log().Count("Car Prefs String2"), 1u);
}

TEST_F(PowersUpgradeTest, ABalanceBelowThePriceShowsTheNoticeAndStoresNothing) {
    // 99 coins against a price of 100, the closest balance that must be refused.
    Prefs::SetInt(keys::GameEconomy, kAccPrices[0] - 1);
    BuildScreen();
    screen->PurchasePower(0);
    EXPECT_TRUE(screen->notEnoughCoins2->activeSelf());
    EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), kAccPrices[0] - 1);
    EXPECT_EQ(Prefs::GetInt(keys::Gun(1, GunStat::Acc)), 0);
    EXPECT_FALSE(screen->confetti[0]->activeSelf());
}

// Only reaching the target exactly levels up: a count already past it (an old save, a target lowered)
// stays stuck there.
TEST_F(PowersUpgradeTest, TheThirdVideoLevelsUpAndACountPastTheTargetNeverDoes) {
    Prefs::SetInt(keys::GunVid(1, GunStat::Range), 7);
    BuildScreen();
    for (int video = 1; video <= 2; ++video) {
        screen->WatchAdRewardCalls(0);
        EXPECT_EQ(VideoText(0), std::to_string(video) + "/3");
    }
    // This brings the count to 3, equal to the target for stored level 0, so the level rises to 1
    // and the count starts again from 0.
    screen->WatchAdRewardCalls(0);
    EXPECT_EQ(Prefs::GetInt(keys::Gun(1, GunStat::Acc)), 1);
    EXPECT_EQ(VideoText(0), "0/3");
    EXPECT_EQ(LevelText(0), "LEVEL 2");
    EXPECT_TRUE(screen->powerUpgraded[0]->activeSelf());

    // Range started at 7, so one more video makes 8 against a target of 3: the count is still
    // shown and the level stays 0.
    screen->WatchAdRewardCalls(2);
    EXPECT_EQ(Prefs::GetInt(keys::Gun(1, GunStat::Range)), 0);
    EXPECT_EQ(VideoText(2), "8/3");
}

// The price and video lists stop at level 3; a stale tap or a late video at level 4 must not read past them.
TEST_F(PowersUpgradeTest, AMaxedStatReadsLevelFiveOffersNothingAndIgnoresLateTaps) {
    Prefs::SetInt(keys::Gun(1, GunStat::Magzine), 4);
    // Far more than any listed price, so the refusal below cannot come from a lack of coins.
    Prefs::SetInt(keys::GameEconomy, 10000);
    BuildScreen();
    EXPECT_EQ(LevelText(3), "LEVEL 5");
    EXPECT_EQ(VideoText(3), "");
    EXPECT_FALSE(Offered(3));
    // Reaching the top is judged per stat, so Range is still on offer beside the maxed Magzine.
    EXPECT_TRUE(Offered(2));

    screen->PurchasePower(3);
    screen->WatchAdRewardCalls(3);
    EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), 10000);
    EXPECT_EQ(Prefs::GetInt(keys::Gun(1, GunStat::Magzine)), 4);
    EXPECT_EQ(Prefs::GetInt(keys::GunVid(1, GunStat::Magzine)), 0);
    EXPECT_TRUE(ErrorLines().empty());
}

// The editor value stays the base: a raise is counted from it once, however often the screen refreshes.
TEST_F(PowersUpgradeTest, ALevelUpRaisesOnlyItsBarByTheStepOverTheBase) {
    // Each stored level adds 0.05 to the base: level 1 shows 0.35, and the purchase for 210 coins
    // takes it to level 2 and 0.40. Were the raise added to an already raised value, the extra
    // refresh would push the bar beyond 0.40.
    Prefs::SetInt(keys::Gun(1, GunStat::Damage), 1);
    Prefs::SetInt(keys::GameEconomy, 1000);
    BuildScreen();
    EXPECT_FLOAT_EQ(BarValue(1), kDamageBase + 0.05f);

    screen->PurchasePower(1);
    screen->UpgradeStats();
    EXPECT_FLOAT_EQ(BarValue(1), kDamageBase + 0.10f);
    // The raised value is written into the vehicle's table row as well as the bar, so the row no
    // longer holds the bare base after a refresh.
    EXPECT_FLOAT_EQ(screen->weaponsPowerUpgrades[1].DamageUp, kDamageBase + 0.10f);
    EXPECT_FLOAT_EQ(BarValue(0), kAccBase);
    EXPECT_FLOAT_EQ(BarValue(2), kRangeBase);
    EXPECT_FLOAT_EQ(BarValue(3), kMagzineBase);
}

TEST_F(PowersUpgradeTest, AStatIndexOutsideTheFourOnlyRefreshes) {
    Prefs::SetInt(keys::GameEconomy, 1000);
    BuildScreen();
    // The nearest values on either side of the valid range 0 to 3. The balance would cover any
    // first price, so unchanged coins show that nothing was bought.
    for (int index : {-1, 4}) {
        screen->PurchasePower(index);
        screen->WatchAdRewardCalls(index);
    }
    EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), 1000);
    EXPECT_TRUE(ErrorLines().empty());
}

// A "CarNumber" that names no vehicle: one error line, nothing offered, nothing bought.
class UnknownVehicleTest : public PowersUpgradeTest, public ::testing::WithParamInterface<int> {};

TEST_P(UnknownVehicleTest, OffersNothingAndSaysSoOnce) {
    Prefs::SetInt(keys::GameEconomy, 1000);
    BuildScreen(GetParam());
    // Stops the test here if the count is wrong, because the next check reads the first line.
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find("\"CarNumber\" is " + std::to_string(GetParam())), std::string::npos);
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(Offered(k));

    // 1000 coins would pay for the first level, so only the unknown vehicle can hold the purchase
    // back. The video must not leave a count under that vehicle's key either.
    screen->PurchasePower(0);
    screen->WatchAdRewardCalls(0);
    EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), 1000);
    EXPECT_EQ(Prefs::GetInt(keys::GunVid(GetParam(), GunStat::Acc)), 0);
}

// Zero is worth its own case: the table does have a row at index 0, yet 0 names no vehicle.
INSTANTIATE_TEST_SUITE_P(CarNumbers, UnknownVehicleTest, ::testing::Values(0, 11, -3));

// A damaged save: the level is read as the nearest real one and stored so, with one line naming the key
// however often the screen reads it.
struct SavedLevelCase {
    const char* name;
    int stored;
    // Follows from the repaired level plus one: 7 becomes 4 and reads "LEVEL 5", -2 becomes 0 and
    // reads "LEVEL 1".
    const char* caption;
    bool offered;
    int afterBuy;  // stored after a coin buy: a maxed stat buys nothing
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const SavedLevelCase& c, std::ostream* out) {
    *out << c.name;
}

class SavedLevelTest : public PowersUpgradeTest, public ::testing::WithParamInterface<SavedLevelCase> {};

// From -2 the level is repaired to 0, the buy for 120 coins stores 1, and the single video stays
// short of the next target of 3, so 1 remains. From 7 it is repaired to 4, where neither call
// changes it.
TEST_P(SavedLevelTest, OutsideZeroToFourIsReadAsTheNearestLevelAndRepaired) {
    Prefs::SetInt(keys::Gun(1, GunStat::Range), GetParam().stored);
    Prefs::SetInt(keys::GameEconomy, 1000);
    BuildScreen();
    EXPECT_EQ(LevelText(2), GetParam().caption);
    EXPECT_EQ(Offered(2), GetParam().offered);
    screen->PurchasePower(2);
    screen->WatchAdRewardCalls(2);
    Step();
    EXPECT_EQ(Prefs::GetInt(keys::Gun(1, GunStat::Range)), GetParam().afterBuy);
    // Still one line after the build, the buy, the video and another step, since the first reading
    // stored the repaired level.
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_NE(ErrorLines()[0].find("\"Gun1Range\" holds level " + std::to_string(GetParam().stored)),
              std::string::npos);
}

// The last argument turns each case name into the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Levels, SavedLevelTest,
                         ::testing::Values(SavedLevelCase{"AboveTheTop", 7, "LEVEL 5", false, 4},
                                           SavedLevelCase{"BelowTheBottom", -2, "LEVEL 1", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PowersUpgradeTest, InstanceIsTheScreenInTheScene) {
    BuildScreen();
    EXPECT_EQ(PowersUpgradeScript::Instance(), screen);
}

// Listeners are told after the count has gone up: they hear 1 and then 2, not 0 and 1.
TEST_F(GameTest, EachDiamondCountsAndTellsItsListeners) {
    PlayerInventory* inventory = nullptr;
    Build([&] { inventory = GameObject::Create("Player")->AddComponent<PlayerInventory>(); });
    std::vector<int> heard;
    inventory->OnDiamondCollected.AddListener(
        [&](PlayerInventory& from) { heard.push_back(from.NumberOfDiamonds); });
    inventory->DiamondCollected();
    inventory->DiamondCollected();
    EXPECT_EQ(inventory->NumberOfDiamonds, 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
}

}  // namespace
