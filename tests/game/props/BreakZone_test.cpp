/*
 * Checks that a zone replaces the drag and angular drag of the player's vehicle while it is
 * inside, and puts back what was valid before on the way out. One test moves a car through two
 * nested zones and compares its body after each step. The other leaves an untagged body inside a
 * zone and expects no change.
 */
#include <gtest/gtest.h>

#include "game/props/BreakZone.h"
#include "game/props/PropScene.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class BreakZoneTest : public GameTest {};

// An outer zone over x 0..20 and an inner one over x 5..10, crossed left to right.
TEST_F(BreakZoneTest, OverlappingZonesUnwindInnerThenOuter) {
    GameObject* car = nullptr;
    Build([&] {
        // Centre and size give the spans: 10 plus or minus 10 for the outer box, 7.5 plus or minus
        // 2.5 for the inner one.
        BreakZone* outer = props_test::TriggerBox("Outer", {10, 0, 0}, {20, 4, 4})->AddComponent<BreakZone>();
        outer->drag = 2;
        outer->angular_Drag = 3;
        BreakZone* inner =
            props_test::TriggerBox("Inner", {7.5f, 0, 0}, {5, 4, 4})->AddComponent<BreakZone>();
        inner->drag = 5;
        inner->angular_Drag = 7;
        car = props_test::TaggedBody("Car", "Player_Vehicle", {-10, 0, 0});
    });
    auto* body = car->GetComponent<engine::Rigidbody>();
    // Set before the first entry and different from both zones' numbers, so the last stop can tell
    // a restored value from a leftover one.
    body->SetDrag(0.25f);
    body->SetAngularDrag(0.5f);

    struct Stop {
        float x, drag, angularDrag;
    };
    // At x 2 only the outer zone holds the car, at 7 both do and the inner one wins. At 15 the car
    // has left the inner zone and must fall back to the outer 2 and 3, not to its own values;
    // those return at 30.
    for (const Stop& stop : {Stop{2, 2, 3}, Stop{7, 5, 7}, Stop{15, 2, 3}, Stop{30, 0.25f, 0.5f}}) {
        car->transform().SetPosition({stop.x, 0, 0});
        Step(1, 0.02);
        EXPECT_FLOAT_EQ(body->drag(), stop.drag) << "at x " << stop.x;
        EXPECT_FLOAT_EQ(body->angularDrag(), stop.angularDrag) << "at x " << stop.x;
    }
}

TEST_F(BreakZoneTest, OnlyTheBodyAboveAPlayerColliderIsTouched) {
    GameObject* stranger = nullptr;
    Build([&] {
        props_test::TriggerBox("Zone", {0, 0, 0}, {10, 4, 4})->AddComponent<BreakZone>();
        // Built like the vehicle, with a body on the root and a collider on its child, but without
        // tags. It stands in the zone from the start.
        stranger = GameObject::Create("Crate");
        stranger->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        GameObject::Create("Side", stranger)->AddComponent<engine::BoxCollider>();
    });
    Step(1, 0.02);
    EXPECT_FLOAT_EQ(stranger->GetComponent<engine::Rigidbody>()->drag(), 0.0f);
}

}  // namespace
