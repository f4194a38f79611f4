/*
 * Tests the reward panel, which takes a vehicle's count and target from the store and turns them
 * into labels, a picture and a filling bar. Show() hands over the vehicle while the panel is
 * hidden and then activates it; the labels are checked at once, whereas the bar needs steps to
 * move.
 */
#include "game/rewards/BluePrintRewardUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "game/rewards/BluePrintManager.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// A hidden reward panel for vehicles 1 to 3 and a store where vehicle 2 has 3 of 5 pieces and
// vehicle 3 has 8 of 6.
class RewardPanelTest : public GameTest {
  protected:
    void SetUp() override {
        // Saved before the build, so the waking store keeps these counts instead of the starting 0
        // in its rows.
        Prefs::SetInt("TwoBluePrint", 3);
        Prefs::SetInt("ThreeBluePrint", 8);
        Build([&] {
            auto* store = GameObject::Create("Store")->AddComponent<BluePrintManager>();
            store->PlayerBluePrints = {{"", "Two", 2, 0, 5}, {"", "Three", 3, 0, 6}};
            GameObject* object = GameObject::Create("Reward");
            panel_ = object->AddComponent<BluePrintRewardUI>();
            // These lists begin with vehicle 1, so vehicle 2 uses index 1 and gets "car2".
            panel_->carimages = {"car1", "car2", "car3"};
            panel_->carnames = {"One", "Two", "Three"};
            panel_->carimage = GameObject::Create("Image", object)->AddComponent<engine::Image>();
            panel_->carname = GameObject::Create("Name", object)->AddComponent<engine::Text>();
            panel_->totalvalue = GameObject::Create("Total", object)->AddComponent<engine::Text>();
            panel_->xcounttext = GameObject::Create("Count", object)->AddComponent<engine::Text>();
            panel_->FillingBar = GameObject::Create("Bar", object)->AddComponent<engine::Image>();
            panel_->FillingBar->SetFillAmount(0.0f);
            panel_->is_on_level_complte = true;
            object->SetActive(false);
        });
    }
    void Show(int vehicle, int pieces) {
        // Hidden first, so that a panel already on display is activated anew with the new values.
        panel_->gameObject()->SetActive(false);
        panel_->values_is(vehicle, pieces);
        panel_->gameObject()->SetActive(true);
    }
    BluePrintRewardUI* panel_ = nullptr;
};

TEST_F(RewardPanelTest, ShowsTheVehiclesClampedTotalNotThePiecesJustWon) {
    struct Case {
        int vehicle;
        const char* total;
        const char* count;
        const char* name;
    };
    // Show is given 2 pieces, yet 3 and 6 are expected: the labels use the store's count, and
    // vehicle 3's saved 8 is cut to its target of 6.
    for (const Case& c : {Case{2, "3 / 5", "x3", "Two"}, Case{3, "6 / 6", "x6", "Three"}}) {
        SCOPED_TRACE(c.vehicle);
        Show(c.vehicle, 2);
        EXPECT_EQ(panel_->totalvalue->text, c.total);
        EXPECT_EQ(panel_->xcounttext->text, c.count);
        EXPECT_EQ(panel_->carname->text, c.name);
        EXPECT_EQ(panel_->carimage->sprite, std::string("car") + std::to_string(c.vehicle));
    }
}

TEST_F(RewardPanelTest, AVehicleOutsideTheListsKeepsThePictureAndName) {
    Show(2, 0);
    runtime().log().Clear();
    Show(4, 0);
    EXPECT_EQ(panel_->carname->text, "Two");
    EXPECT_EQ(panel_->carimage->sprite, "car2");
    EXPECT_EQ(ErrorLines().size(), 2u);
    // The store has no row for vehicle 4, so it answers -1 for the count and 0 for the target, and
    // the panel prints both unchanged.
    EXPECT_EQ(panel_->totalvalue->text, "-1 / 0");
}

TEST_F(RewardPanelTest, TheBarEasesByTheFixedStepEvenWhileTimeStandsStill) {
    engine::Time::SetTimeScale(0.0);
    Show(2, 0);
    ASSERT_FLOAT_EQ(panel_->PercentageValueForImage, 0.6f);
    Step(1);
    // A step covers 0.08 of the distance left, here from 0 to 3 / 5 = 0.6, which gives 0.048.
    // After 120 more steps the remainder is far below the tolerance.
    EXPECT_FLOAT_EQ(panel_->FillingBar->fillAmount, 0.6f * 0.08f) << "speed 4 times the 0.02 s step";
    Step(120);
    EXPECT_NEAR(panel_->FillingBar->fillAmount, 0.6f, 1e-3);

    Show(3, 0);
    Step(1);
    // Vehicle 3 fills to 6 / 6 = 1, so 0.4 is left from the old 0.6 and one step reaches 0.632.
    EXPECT_NEAR(panel_->variable, 0.6f + 0.4f * 0.08f, 1e-3)
        << "a second showing eases on from the last fill";

    panel_->is_on_level_complte = false;
    const float frozen = panel_->variable;
    Step(10);
    EXPECT_EQ(panel_->variable, frozen);
}

}  // namespace
