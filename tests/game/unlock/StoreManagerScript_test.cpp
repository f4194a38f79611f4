/*
 * Checks what the shop does when the player buys a vehicle or a ramp: the price taken, the key
 * stored, the dialog shown and the markers repainted. BuildShop fills a shop with ten vehicles and
 * ten ramps, next to a blueprint store and a level reward, and opens the pop-up. A test stores the
 * balance and keys first, presses one of the shop's buttons and compares the stored values with
 * the scene. Stored values and the static vehicle number outlive a single build, so each case sets
 * those it depends on.
 */
#include "game/unlock/StoreManagerScript.h"

#include <gtest/gtest.h>

#include <string>

#include "UnlockScene.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/BluePrintManager.h"
#include "game/rewards/BluePrintRewardByLevelWise.h"
#include "support/GameFixture.h"

namespace {

using engine::Prefs;
using namespace unlock_test;
namespace keys = core::keys;

// Shown after buying a ramp as well, as the ramp test expects.
constexpr const char* kUnlocked = "Congratulations! You have Unlocked New Vehicle";
constexpr const char* kNoCash = "You do not have enough Cash to Unlock New Vehicle";

// Vehicle n costs 100 n, ramp n 50 n.
class StoreTest : public GameTest {
  protected:
    // `level` decides which ramp the ramp button buys. It is stored before the build, so the shop
    // finds it from the start.
    void BuildShop(int level = 1) {
        Prefs::SetInt(keys::selected_level_is, level);
        Build([&] {
            gameplay_ = MakeGameplay();
            engine::GameObject* object = Object("StoreManager");
            shop_ = object->AddComponent<StoreManagerScript>();
            shop_->PopUpDialogue = gameplay_.popUp;
            shop_->AfterUnlockDialogue = Object("AfterUnlock", nullptr, false);
            shop_->NotHaveEnoughCashDialogue = Object("NoCash", nullptr, false);
            shop_->AfterUnlockDescText = Label("AfterUnlockText");
            shop_->NotHaveEnoughCashDescText = Label("NoCashText");
            shop_->UnLockMaterialVehic = Paint("unlocked marker");
            shop_->BarrierUnlockMat = Paint("unlocked barrier");
            shop_->ParkingPlaneUnlockMat = Paint("unlocked plane");
            // Vehicle or ramp n sits at index n - 1 in every list: vehicle 3 costs 300 and is
            // found at index 2.
            for (int n = 1; n <= 10; ++n) {
                shop_->vehiclesVirtualCurrToUnlock.push_back(100 * n);
                shop_->rampsVirtualCurrToUnlock.push_back(50 * n);
                shop_->LockVehicObjs.push_back(Drawn("vehicle marker", Paint("locked")));
                shop_->ParkingPlane.push_back(Drawn("plane", Paint("locked")));
                shop_->LockRampObjs.push_back(Drawn("ramp marker", Paint("locked")));
                shop_->Barrier.push_back(Drawn("barrier", Paint("locked")));
                engine::GameObject* area = Area("vehicle area");
                // Switched off here, so that a test can see the shop switch it on again.
                area->GetComponent<engine::BoxCollider>()->SetEnabled(false);
                shop_->_vehiclesNo.push_back(area);
            }
            engine::GameObject* blueprints = Object("BluePrintManager");
            auto* store = blueprints->AddComponent<BluePrintManager>();
            // Blueprints start at vehicle 2, the first one that can be bought. The final 5 is the
            // count a purchase must bring the blueprint up to.
            for (int n = 2; n <= 10; ++n)
                store->PlayerBluePrints.push_back({"", "Car" + std::to_string(n), n, 0, 5});
            auto* rewards = Object("Rewards")->AddComponent<BluePrintRewardByLevelWise>();
            // The 4 is the level for which the reward test asks.
            rewards->RewardsOnLevel.push_back({"", 4, 6, 2});
        });
        // Opened after the build, so that every purchase has a visible pop-up to close.
        gameplay_.popUp->SetActive(true);
    }

    // A missing object counts as not shown, so a lost dialog fails the check instead of crashing
    // the test.
    bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : ""; }

    Gameplay gameplay_;
    StoreManagerScript* shop_ = nullptr;
};

TEST_F(StoreTest, BuyingAVehicleChargesItsPriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        const char* name;
        int vehicle;
        int balance;
        bool owned;
        bool bought;
        int balanceAfter;
    };
    // Vehicle 3 costs 300, so 300 buys it and leaves 0, while 299 buys nothing. Vehicle 10 costs
    // 1000, and 1500 leaves 500. An owned vehicle costs nothing and opens neither dialog.
    const Case cases[] = {
        {"exact balance", 3, 300, false, true, 0},
        {"one coin short", 3, 299, false, false, 299},
        {"vehicle 10, change left", 10, 1500, false, true, 500},
        {"already owned", 5, 1000, true, false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(keys::GameEconomy, c.balance);
        Prefs::SetInt(keys::VehicleNumber(c.vehicle), c.owned ? 1 : 0);
        BuildShop();
        // Play and Buy start in the states of a vehicle not yet owned, so a change must come from
        // the shop.
        gameplay_.play->SetActive(false);
        gameplay_.buy->SetActive(true);

        shop_->OnPopUpUnlockVehicleButton(c.vehicle);

        const int index = c.vehicle - 1;
        EXPECT_FALSE(gameplay_.popUp->activeSelf());
        EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), c.balanceAfter);
        // The condition groups as (bought or owned) ? 1 : 0, so a vehicle owned earlier keeps its
        // key.
        EXPECT_EQ(Prefs::GetInt(keys::VehicleNumber(c.vehicle)), c.bought || c.owned ? 1 : 0);
        EXPECT_EQ(Shown(shop_->AfterUnlockDialogue), c.bought);
        EXPECT_EQ(TextOf(shop_->AfterUnlockDescText), c.bought ? kUnlocked : "");
        EXPECT_EQ(Shown(shop_->NotHaveEnoughCashDialogue), !c.bought && !c.owned);
        // Only a purchase repaints. For a vehicle that was already owned, the marker keeps its
        // "locked" material.
        EXPECT_EQ(MaterialOf(shop_->LockVehicObjs[index]), c.bought ? "unlocked marker" : "locked");
        EXPECT_EQ(MaterialOf(shop_->ParkingPlane[index]), c.bought ? "unlocked plane" : "locked");
        // An owned vehicle, bought now or before, offers Play instead of Buy.
        EXPECT_EQ(gameplay_.play->activeSelf(), c.bought || c.owned);
        EXPECT_EQ(gameplay_.buy->activeSelf(), !(c.bought || c.owned));
        if (c.bought) {
            EXPECT_EQ(gameplay_.coins->text, std::to_string(c.balanceAfter));
        } else if (!c.owned) {
            EXPECT_EQ(TextOf(shop_->NotHaveEnoughCashDescText), kNoCash);
        }
    }
}

TEST_F(StoreTest, VehiclesAndRampsOutsideTwoToTenOnlyHideThePopUp) {
    for (int number : {1, 0, 11, -3}) {
        SCOPED_TRACE(number);
        // More than any price in the lists, so a refusal cannot be due to lack of cash.
        Prefs::SetInt(keys::GameEconomy, 100000);
        // The number doubles as the level, so the ramp button below tries the ramp of the same
        // number.
        BuildShop(number);
        shop_->OnPopUpUnlockVehicleButton(number);
        EXPECT_FALSE(gameplay_.popUp->activeSelf());
        // The vehicle button has just closed the pop-up; it is opened again so that the ramp
        // button has something to close.
        gameplay_.popUp->SetActive(true);
        shop_->OnPopUpUnlockRampButton();
        EXPECT_FALSE(gameplay_.popUp->activeSelf());

        EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), 100000);
        EXPECT_FALSE(shop_->AfterUnlockDialogue->activeSelf());
        EXPECT_FALSE(shop_->NotHaveEnoughCashDialogue->activeSelf());
        // The keys must not exist at all. Reading them would give 0 for a missing key too and hide
        // a stray write.
        EXPECT_FALSE(Prefs::HasKey(keys::VehicleNumber(number)));
        EXPECT_FALSE(Prefs::HasKey(keys::RampNumber(number)));
    }
}

TEST_F(StoreTest, BuyingARampChargesTheLevelsRampOnce) {
    struct Case {
        const char* name;
        int level;
        int balance;
        bool open;
        bool bought;
        int balanceAfter;
    };
    // Ramp 4 costs 50 times 4, which is 200, so 199 is one short.
    const Case cases[] = {
        {"exact balance", 4, 200, false, true, 0},
        {"one coin short", 4, 199, false, false, 199},
        {"already open", 4, 1000, true, false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetInt(keys::GameEconomy, c.balance);
        Prefs::SetInt(keys::RampNumber(c.level), c.open ? 1 : 0);
        BuildShop(c.level);

        shop_->OnPopUpUnlockRampButton();

        const int index = c.level - 1;
        EXPECT_FALSE(gameplay_.popUp->activeSelf());
        EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), c.balanceAfter);
        EXPECT_EQ(Prefs::GetInt(keys::RampNumber(c.level)), c.bought || c.open ? 1 : 0);
        EXPECT_EQ(Shown(shop_->AfterUnlockDialogue), c.bought);
        EXPECT_EQ(Shown(shop_->NotHaveEnoughCashDialogue), !c.bought && !c.open);
        EXPECT_EQ(MaterialOf(shop_->LockRampObjs[index]), c.bought ? "unlocked marker" : "locked");
        EXPECT_EQ(MaterialOf(shop_->Barrier[index]), c.bought ? "unlocked barrier" : "locked");
        EXPECT_EQ(TextOf(shop_->AfterUnlockDescText), c.bought ? kUnlocked : "");
    }
}

// Records, when the chosen vehicle is shown by the selection, what the shop had done by then.
class SelectionProbe : public engine::Behaviour {
  public:
    StoreManagerScript* shop = nullptr;
    // The stored keys read 0 or 1 here, so a -1 left over means that the vehicle was never shown.
    int vehicleKey = -1;
    int rampKey = -1;
    bool dialogShown = false;
    // Runs at the moment the selection shows the vehicle, so the values kept are those in force in
    // the middle of the purchase, not after it.
    void OnEnable() override {
        vehicleKey = Prefs::GetInt(keys::VehicleNumber(2));
        rampKey = Prefs::GetInt(keys::RampNumber(2));
        dialogShown = shop->AfterUnlockDialogue->activeSelf();
    }
};

TEST_F(StoreTest, VehicleTwoAndRampTwoStartTheSelectionAroundTheirKeys) {
    GameManager::VehicleNum = 2;
    Prefs::SetInt(keys::GameEconomy, 1000);
    BuildShop(2);
    // Child index 1 is vehicle 2. The probe needs its shop before the selection shows the vehicle,
    // because it reads the shop's dialog.
    auto* probe = gameplay_.vehicles->Child(1)->AddComponent<SelectionProbe>();
    probe->shop = shop_;
    gameplay_.play->SetActive(false);
    gameplay_.buy->SetActive(true);

    shop_->OnPopUpUnlockVehicleButton(2);
    EXPECT_EQ(probe->vehicleKey, 1) << "vehicle 2 starts the selection after its key is written";
    EXPECT_FALSE(probe->dialogShown) << "and shows its dialog last";
    EXPECT_TRUE(shop_->AfterUnlockDialogue->activeSelf());
    EXPECT_EQ(shop_->AfterUnlockDescText->text, kUnlocked);
    EXPECT_EQ(MaterialOf(shop_->LockVehicObjs[1]), "unlocked marker");
    EXPECT_FALSE(gameplay_.play->activeSelf()) << "the play/buy step is skipped after vehicle 2";
    EXPECT_TRUE(gameplay_.buy->activeSelf());

    // Hidden again, so that the selection started by the ramp purchase shows it anew and the probe
    // records a second time.
    gameplay_.vehicles->Child(1)->SetActive(false);
    shop_->OnPopUpUnlockRampButton();
    // The record is 0 although the key reads 1 right after the purchase, which fixes the order of
    // the two steps.
    EXPECT_EQ(probe->rampKey, 0) << "ramp 2 starts the selection before its key is written";
    EXPECT_EQ(Prefs::GetInt(keys::RampNumber(2)), 1);
    // Vehicle 2 costs 200 and ramp 2 costs 100, which leaves 700.
    EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), 1000 - 200 - 100);
}

TEST_F(StoreTest, ACoinPurchaseCompletesTheBlueprintAndPaysAPendingLevelReward) {
    // Exactly the price of vehicle 7.
    Prefs::SetInt(keys::GameEconomy, 700);
    BuildShop();
    // Asked before the purchase, so the reward for level 4 is pending when the blueprint is
    // completed.
    BluePrintRewardByLevelWise::Instance->CheckForReward(4);

    shop_->OnPopUpUnlockVehicleButton(7);

    BluePrintManager& store = *BluePrintManager::Instance.Value();
    // Stored value and the store's own count must agree.
    EXPECT_EQ(Prefs::GetInt("Car7BluePrint"), 5);
    EXPECT_EQ(store.GetBluePrintValueById(7), 5);
    EXPECT_EQ(Prefs::GetInt(keys::BluePrintBoolValue(4)), 1);
}

TEST_F(StoreTest, ClosingTheUnlockDialogReenablesTheEnteredAreaOneSecondLater) {
    Prefs::SetInt(keys::GameEconomy, 300);
    BuildShop();
    // Names the area to switch back on: vehicle 3, at index 2 of the list.
    GameManager::VehicleNum = 3;
    shop_->OnPopUpUnlockVehicleButton(3);
    auto* collider = shop_->_vehiclesNo[2]->GetComponent<engine::BoxCollider>();

    shop_->OkButtonAfterUnlockDialogue();
    EXPECT_FALSE(shop_->AfterUnlockDialogue->activeSelf());
    // Still off after 55 default frames and on after 61, which places the switch close to one
    // second.
    Step(55);
    EXPECT_FALSE(collider->enabled());
    Step(6);
    EXPECT_TRUE(collider->enabled());
}

TEST_F(StoreTest, AReenabledAreaOutsideTheListIsOneErrorLine) {
    BuildShop();
    Step();  // the controller's first run, with its own complaints about this small scene
    // Just outside both ends of the ten entries: vehicle 0 gives index -1 and vehicle 11 gives
    // index 10.
    for (int vehicle : {0, 11}) {
        SCOPED_TRACE(vehicle);
        // Cleared on each turn, so the line from the first vehicle is not counted with the second.
        runtime().log().Clear();
        GameManager::VehicleNum = vehicle;
        shop_->OkButtonAfterUnlockDialogue();
        // The area is looked up only after the one-second wait, so the run has to last longer than
        // that.
        RunSeconds(1.1);
        EXPECT_EQ(ErrorLines(),
                  std::vector<std::string>{"StoreManagerScript._vehiclesNo: no entry at index " +
                                           std::to_string(vehicle - 1)});
    }
}

TEST_F(StoreTest, ASecondShopDestroysItselfAndTheFirstStays) {
    BuildShop();
    // Time is stopped first, so the check below shows that even a surplus shop sets it running
    // again.
    engine::Time::SetTimeScale(0.0);
    Object("Second shop")->AddComponent<StoreManagerScript>();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0);
    EXPECT_EQ(StoreManagerScript::instance.Value().Get(), shop_);
    // The surplus shop is looked for only after a frame has run, which gives its destruction time
    // to take effect.
    Step();
    EXPECT_EQ(engine::GameObject::Find("Second shop"), nullptr);
}

}  // namespace
