/*
 * Checks what finishing a video does to the stored coins, the coin labels and an optional panel,
 * and when the button polls for a video. BuildButton makes the button, one visible and one hidden
 * label and, if asked, a closed panel, then steps a frame. The payout goes into the GameEconomy
 * value in the prefs, and the labels show that balance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/objects/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Widgets.h"
#include "game/ads/RewardedVideoAdButton.h"
#include "game/core/PrefsKeys.h"
#include "game/rewards/set_coins_.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Prefs;

namespace {

class RewardedVideoAdButtonTest : public GameTest {
  protected:
    void BuildButton(bool withPanel) {
        Build([&] {
            button = GameObject::Create("WatchButton")->AddComponent<RewardedVideoAdButton>();
            // Pointers to the two members let one loop fill both, and a rebuild aims them at the
            // new scene's labels.
            for (engine::Text** label : {&shown, &hidden}) {
                GameObject* object = GameObject::Create("Coins");
                *label = object->AddComponent<engine::Text>();
                object->AddComponent<set_coins_>();
            }
            hidden->gameObject()->SetActive(false);
            if (withPanel) {
                GameObject* panel = GameObject::Create("Panel");
                panel->SetActive(false);
                button->panel_to_open = panel;
            }
        });
        Step();
    }

    RewardedVideoAdButton* button = nullptr;
    engine::Text* shown = nullptr;
    engine::Text* hidden = nullptr;
};

// Absent reads 0; a negative balance (a damaged save) still gets exactly 300 more.
TEST_F(RewardedVideoAdButtonTest, CompletionAddsThreeHundredAndRefreshesTheShownLabels) {
    for (int stored : {0, -50, 1000}) {
        // Stored before the scene is built, so the button and labels start from this balance. The
        // -50 ends at 250 and not 300: the payout adds to the raw value and does not lift it to
        // zero first.
        Prefs::SetInt(core::keys::GameEconomy, stored);
        BuildButton(true);
        button->VideoCompleted();
        EXPECT_EQ(Prefs::GetInt(core::keys::GameEconomy), stored + 300);
        EXPECT_EQ(shown->text, std::to_string(std::max(0, stored + 300)));
        EXPECT_TRUE(button->panel_to_open->activeSelf());
        // A label that was hidden during the payout catches up as soon as it is shown, with no
        // frame stepped.
        hidden->gameObject()->SetActive(true);
        EXPECT_EQ(hidden->text, shown->text);
    }
}

TEST_F(RewardedVideoAdButtonTest, WithoutAPanelCompletionOnlyPays) {
    BuildButton(false);
    button->VideoCompleted();
    EXPECT_EQ(Prefs::GetInt(core::keys::GameEconomy), 300);
    EXPECT_EQ(shown->text, "300");
}

TEST_F(RewardedVideoAdButtonTest, AvailabilityIsPolledOnlyWhileTheButtonIsShownAndEnabled) {
    BuildButton(false);
    EXPECT_TRUE(button->IsInvoking("checkVideoAvailable"));
    // The second round checks that polling which was restarted can be stopped and started again.
    for (int round = 0; round < 2; ++round) {
        button->gameObject()->SetActive(false);
        EXPECT_FALSE(button->IsInvoking("checkVideoAvailable"));
        button->gameObject()->SetActive(true);
        EXPECT_TRUE(button->IsInvoking("checkVideoAvailable"));
    }
    button->SetEnabled(false);
    EXPECT_FALSE(button->IsInvoking("checkVideoAvailable"));
    // Showing the object again does not bring polling back while the component itself is disabled.
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_FALSE(button->IsInvoking("checkVideoAvailable"));
}

}  // namespace
