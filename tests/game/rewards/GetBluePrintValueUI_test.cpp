/*
 * Tests the progress panel, which shows a vehicle's pieces against its target and, in its
 * selection form, offers either the buy or the play button. Each BuildPanel call saves a count,
 * builds a new scene with its own store and panel and then activates the panel, so one test can go
 * through several counts. Refresh() can be called again on a visible panel; it empties the bar and
 * gives it a new two-second easing period.
 */
#include "game/rewards/GetBluePrintValueUI.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/rewards/BluePrintManager.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Prefs;

// The new label becomes the last child of its parent, so the order of calls decides the index at
// which it is found.
engine::Text* LabelUnder(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent)->AddComponent<engine::Text>();
}

// The pop-up's progress panel; vehicle 4 needs 5 pieces. Its lists are indexed by vehicle number.
class ProgressPanelTest : public GameTest {
  protected:
    void BuildPanel(int pieces, bool selection = true) {
        // Written on every call, so a count left by an earlier case is replaced and the row's
        // starting 0 is not used.
        Prefs::SetInt("FourBluePrint", pieces);
        Build([&] {
            auto* store = GameObject::Create("Store")->AddComponent<BluePrintManager>();
            store->PlayerBluePrints = {{"", "Four", 4, 0, 5}};
            GameObject* object = GameObject::Create("Blueprint_value_selection");
            // Kept inactive while its fields are filled in. It is activated only after the build,
            // when the store has woken and can answer.
            object->SetActive(false);
            panel_ = object->AddComponent<GetBluePrintValueUI>();
            panel_->is_selection = selection;
            panel_->PlayerID = 4;
            panel_->price_to_buy = 1500;
            // The empty entry at index 0 is needed: vehicle 4 is looked up at index 4, and without
            // it the panel would be one name off.
            panel_->carnames = {"", "One", "Two", "Three", "Four"};
            panel_->carimages = {"", "car1", "car2", "car3", "car4"};
            panel_->CarName = LabelUnder(object, "Name");
            panel_->CarImage = GameObject::Create("Image", object)->AddComponent<engine::Image>();
            panel_->BluePrintvalueText = LabelUnder(object, "Value");
            panel_->BluePrintvalueText_ingame = LabelUnder(object, "Value in game");
            panel_->BluePrintvalueTextX = LabelUnder(object, "Count");
            panel_->lock_unlock = LabelUnder(object, "Lock");
            panel_->buy_btn = GameObject::Create("Buy", object);
            LabelUnder(panel_->buy_btn.Get(), "Price");
            panel_->play_btn = GameObject::Create("Play", object);
            panel_->FillingBar = GameObject::Create("Bar", object)->AddComponent<engine::Image>();
        });
        panel_->gameObject()->SetActive(true);
    }
    // Relies on the price label being the first child of the buy button.
    std::string PriceText() { return panel_->buy_btn->Child(0)->GetComponent<engine::Text>()->text; }

    GetBluePrintValueUI* panel_ = nullptr;
};

TEST_F(ProgressPanelTest, ShowingThePanelTellsALockedVehicleFromADrivableOne) {
    struct Case {
        int pieces;
        const char* value;
        const char* count;
        const char* lock;
        bool buy;
        const char* price;
    };
    // The counts sit around the target of 5: 4 is one short and leaves the vehicle for sale, 5
    // just completes it, and 9 is cut to 5 and must look the same as 5.
    const Case cases[] = {
        {4, "4 / 5", "x4", "VEHICLE IS LOCKED", true, "1500"},
        {5, "5 / 5", "x5", "DRIVE CARDS", false, ""},
        {9, "5 / 5", "x5", "DRIVE CARDS", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pieces);
        BuildPanel(c.pieces);
        EXPECT_EQ(panel_->BluePrintvalueText->text, c.value);
        EXPECT_EQ(panel_->BluePrintvalueText_ingame->text, c.value);
        EXPECT_EQ(panel_->BluePrintvalueTextX->text, c.count);
        EXPECT_EQ(panel_->lock_unlock->text, c.lock);
        EXPECT_EQ(panel_->buy_btn->activeSelf(), c.buy);
        EXPECT_EQ(panel_->play_btn->activeSelf(), !c.buy);
        EXPECT_EQ(PriceText(), c.price);
        EXPECT_EQ(panel_->CarName->text, "Four");
        EXPECT_EQ(panel_->CarImage->sprite, "car4");
    }
}

TEST_F(ProgressPanelTest, TheInGameVersionShowsOnlyTheCounts) {
    BuildPanel(2, false);
    EXPECT_EQ(panel_->BluePrintvalueText->text, "2 / 5");
    EXPECT_EQ(panel_->BluePrintvalueTextX->text, "x2");
    EXPECT_EQ(panel_->BluePrintvalueText_ingame->text, "");
    EXPECT_EQ(panel_->lock_unlock->text, "");
    // Both buttons stay active as they were created, because this form does not choose between
    // them.
    EXPECT_TRUE(panel_->buy_btn->activeSelf());
    EXPECT_TRUE(panel_->play_btn->activeSelf());
}

TEST_F(ProgressPanelTest, TheBarStopsEasingTwoSecondsAfterEachRefresh) {
    BuildPanel(5);
    panel_->speed = 0.1f;  // too slow to arrive within the two seconds
    panel_->Refresh();
    // Leaves the first refresh's stop half a second away when the second refresh comes.
    RunSeconds(1.5);
    const float early = panel_->FillingBar->fillAmount;
    EXPECT_GT(early, 0.0f);
    panel_->Refresh();
    EXPECT_EQ(panel_->FillingBar->fillAmount, 0.0f) << "a refresh starts the bar from empty";
    // The first stop would fall in the middle of this second, so a flag that is still true shows
    // that it was replaced.
    RunSeconds(1.0);
    EXPECT_TRUE(panel_->BoolForFillingImage) << "the first refresh's two seconds do not stop the second";
    // Now 2.1 seconds after the second refresh, just past its own stop. The bar must be short of
    // full and, as the last wait shows, no longer moving.
    RunSeconds(1.1);
    const float frozen = panel_->FillingBar->fillAmount;
    EXPECT_FALSE(panel_->BoolForFillingImage);
    EXPECT_LT(frozen, 1.0f);
    RunSeconds(1.0);
    EXPECT_EQ(panel_->FillingBar->fillAmount, frozen);
}

}  // namespace
