// The magnet indicator on the HUD: its icon with the time the magnet has left.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Widgets.h"
#include "game/core/PrefsKeys.h"
#include "game/gameplay/GameManager.h"
#include "game/rewards/magnet.h"
#include "scenes/gameplay/RealScenes.h"

namespace {

using engine::GameObject;
using MagnetIndicatorTest = RealScenesTest;

// Level 6 has a driven-through magnet. The indicator counts its ten seconds down in "m:ss" with a
// draining bar, and hides, count-down and all, when they are over.
TEST_F(MagnetIndicatorTest, APickedMagnetShowsItsTimeLeftUntilItEnds) {
    engine::Prefs::SetInt(core::keys::selected_level_is, 6);
    LoadGameplay();
    GameManager* manager = GameManager::instance.Value().Get();
    ASSERT_NE(manager, nullptr);
    auto* pickUp = GameObject::FindObjectOfType<magnet>();
    ASSERT_NE(pickUp, nullptr);
    GameObject* vehicle = manager->ConfiguredVehicles->Child(0);
    vehicle->SetActive(true);
    pickUp->OnTriggerEnter(*vehicle->FindChild("Body")->GetComponent<engine::BoxCollider>());

    GameObject* indicator = manager->magnetuiParent.Get();
    ASSERT_TRUE(indicator->activeInHierarchy());
    auto* text = indicator->GetComponentInChildren<engine::Text>();
    auto* bar = indicator->GetComponentInChildren<engine::Slider>();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(bar, nullptr);
    const struct {
        double after;  // seconds since the previous row
        const char* text;
        float bar;
    } rows[] = {{0.5, "0:09", 9.5f}, {6.0, "0:03", 3.5f}};
    for (const auto& row : rows) {
        RunSeconds(row.after);
        EXPECT_TRUE(text->gameObject()->activeInHierarchy()) << row.after;
        EXPECT_EQ(text->text, row.text) << row.after;
        EXPECT_NEAR(bar->value(), row.bar, 0.1f) << row.after;
        EXPECT_FLOAT_EQ(bar->maxValue, 10) << row.after;
    }
    RunSeconds(4.0);
    EXPECT_FALSE(text->gameObject()->activeInHierarchy());
    EXPECT_FALSE(bar->gameObject()->activeInHierarchy());
}

}  // namespace
