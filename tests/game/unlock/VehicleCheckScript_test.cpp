/*
 * Builds a small scene around a VehicleCheckScript area and reads back materials, labels and Prefs
 * to check how the area treats locked and owned vehicles. BuildArea wires the blueprint store,
 * controller, pop-up panel, shop and area together, and has to run first because it fills the
 * pointers the tests use. Walk then moves the tagged visitor and steps a frame so the trigger
 * hears of it. Coins and owned flags live in Prefs, so a value set before BuildArea is there for
 * the scene built after it.
 */
#include "game/unlock/VehicleCheckScript.h"

#include <gtest/gtest.h>

#include <string>

#include "UnlockScene.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/BluePrintManager.h"
#include "game/rewards/GetBluePrintValueUI.h"
#include "game/unlock/StoreManagerScript.h"
#include "support/GameFixture.h"

namespace {

using engine::Prefs;
using namespace unlock_test;
namespace keys = core::keys;

// A vehicle area at the origin (its marker starts with the scene's "editor" paint), the controller,
// the pop-up with the blueprint value panel inside it, a shop that prices vehicle n at 100 n, and a
// blueprint store with rows for vehicles 2 to 4 (vehicle 3 complete from the start).
class VehicleAreaTest : public GameTest {
  protected:
    // May run several times in one test: the fields then point at the newest scene, while Prefs
    // written earlier stay.
    void BuildArea(int carNumber) {
        Build([&] {
            auto* store = Object("BluePrintManager")->AddComponent<BluePrintManager>();
            store->PlayerBluePrints = {{"", "Two", 2, 0, 5}, {"", "Three", 3, 5, 5}, {"", "Four", 4, 1, 5}};
            gameplay_ = MakeGameplay();
            engine::GameObject* panelObject = Object("Blueprint_value_selection", gameplay_.popUp);
            panel_ = panelObject->AddComponent<GetBluePrintValueUI>();
            panel_->is_selection = true;
            panel_->BluePrintvalueText = Label("Value", panelObject);
            panel_->lock_unlock = Label("Lock", panelObject);
            panel_->buy_btn = Object("Buy", panelObject);
            Label("Price", panel_->buy_btn.Get());
            panel_->play_btn = Object("Play", panelObject);

            auto* shop = Object("StoreManager")->AddComponent<StoreManagerScript>();
            // The list counts from zero, so vehicle n has its price at index n - 1: vehicle 4
            // reads index 3, which is 400.
            for (int n = 1; n <= 10; ++n)
                shop->vehiclesVirtualCurrToUnlock.push_back(100 * n);

            area_ = Area("Vehicle area")->AddComponent<VehicleCheckScript>();
            area_->CarNumber = carNumber;
            area_->LockObj = Drawn("Lock", Paint("editor"));
            area_->ParkingPlane = Drawn("Plane", Paint("editor"));
            area_->LockMaterialTransparent = Paint("locked");
            area_->UnLockMaterialTransparent = Paint("unlocked");
            area_->ParkingPlaneLockMaterial = Paint("locked plane");
            area_->ParkingPlaneUnLockMaterial = Paint("unlocked plane");
            // Starts at x = 100, far outside the box that spans -2 to 2 on each axis, so nothing
            // has entered until a test moves it.
            player_ = Visitor("ThirdPersonPlayer");
        });
    }

    // A frame long enough to hold physics steps, which is where entries are found.
    void Walk(bool inside) {
        // The move has to come before the step, because the physics in that step is what notices
        // the overlap begin or end.
        Inside(*player_, inside);
        Step(1, 0.05);
    }

    Gameplay gameplay_;
    GetBluePrintValueUI* panel_ = nullptr;
    VehicleCheckScript* area_ = nullptr;
    engine::GameObject* player_ = nullptr;
};

TEST_F(VehicleAreaTest, TheBlueprintStorePaintsTheAreaWhenItIsCreated) {
    struct Case {
        int vehicle;
        const char* marker;
        const char* plane;
        int key;
    };
    const Case cases[] = {
        {3, "unlocked", "unlocked plane", 1},  // complete blueprint: owned for good, no coins spent
        {4, "locked", "locked plane", 0},
        {7, "editor", "editor", 0},  // no row: nothing answers until the player walks in
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        BuildArea(c.vehicle);
        EXPECT_EQ(MaterialOf(area_->LockObj), c.marker);
        EXPECT_EQ(MaterialOf(area_->ParkingPlane), c.plane);
        EXPECT_EQ(Prefs::GetInt(keys::VehicleNumber(c.vehicle)), c.key);
        EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), 0);
    }
    // area_ is now vehicle 7's, the last one built. Its key is still 0, so walking in swaps the
    // editor paint for the locked one.
    Walk(true);
    EXPECT_EQ(MaterialOf(area_->LockObj), "locked");
}

TEST_F(VehicleAreaTest, EnteringALockedAreaShowsThePopUpWithItsPriceAndLeavingHidesIt) {
    BuildArea(4);
    Step();
    Walk(true);

    EXPECT_EQ(Prefs::GetInt(keys::CarNumber), 4);
    EXPECT_TRUE(runtime().log().Contains("Now Vehicle Number------------4"));
    EXPECT_TRUE(gameplay_.popUp->activeSelf());
    EXPECT_EQ(panel_->PlayerID, 4);
    EXPECT_EQ(panel_->price_to_buy, 400);
    EXPECT_EQ(panel_->BluePrintvalueText->text, "1 / 5");
    EXPECT_EQ(panel_->buy_btn->Child(0)->GetComponent<engine::Text>()->text, "400");
    EXPECT_EQ(GameManager::VehicleNum.Value(), 4);
    EXPECT_TRUE(gameplay_.buy->activeSelf());
    EXPECT_FALSE(gameplay_.play->activeSelf());
    EXPECT_EQ(area_->LockObj->transform().Position().y, 0.0f) << "a locked marker stays";

    Walk(false);
    EXPECT_FALSE(gameplay_.popUp->activeSelf());
}

TEST_F(VehicleAreaTest, EnteringAnUnlockedAreaSinksItsMarkerToJustAboveMinusFive) {
    BuildArea(3);
    // x and z are set away from zero so the checks at the end can tell that sinking changes just
    // the height.
    area_->LockObj->transform().SetPosition({2, 0.5f, 7});
    Step();
    Inside(*player_, true);
    // 0.25 s frames at 3 units a second: 0.5, -0.25, ... -4.75, and -5.5 is below the floor.
    for (float expected : {0.5f, -0.25f, -1.0f, -1.75f, -2.5f, -3.25f, -4.0f, -4.75f, -4.75f, -4.75f}) {
        // The first expected height equals the start, so the frame of entry moves nothing. Later
        // frames take off 3 * 0.25 = 0.75 until a step would pass -5, and that step is dropped,
        // not clamped.
        Step(1, 0.25);
        EXPECT_FLOAT_EQ(area_->LockObj->transform().Position().y, expected);
    }
    EXPECT_EQ(area_->LockObj->transform().Position().x, 2.0f);
    EXPECT_EQ(area_->LockObj->transform().Position().z, 7.0f);
    EXPECT_EQ(panel_->price_to_buy, 0) << "an owned vehicle shows no price";
    EXPECT_EQ(panel_->lock_unlock->text, "DRIVE CARDS");
}

TEST_F(VehicleAreaTest, BuyingFromThePopUpBuysTheVehicleThePanelShows) {
    Prefs::SetInt(keys::GameEconomy, 250);
    BuildArea(4);
    gameplay_.popUp->SetActive(true);
    // The panel names vehicle 2 while the area is for 4. Vehicle 2 costs 200, so 250 coins leave
    // 50; vehicle 4 at 400 would be out of reach.
    panel_->PlayerID = 2;
    area_->buy_car();
    EXPECT_EQ(Prefs::GetInt(keys::VehicleNumber(2)), 1);
    EXPECT_EQ(Prefs::GetInt(keys::VehicleNumber(4)), 0);
    EXPECT_EQ(Prefs::GetInt(keys::GameEconomy), 50);
}

}  // namespace
