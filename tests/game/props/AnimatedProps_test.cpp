/*
 * Runs three animated props in small built scenes and reads the result from active flags and
 * animator state. Two of them react to trigger volumes, so a tagged body is moved into the box at
 * the origin and out again, with one step at each place. The third reacts to time since it was
 * shown, so its test only runs the clock and toggles the object. Each scene is complete before the
 * first step, because the props start their work from there.
 */
#include <gtest/gtest.h>

#include "engine/render/Rendering.h"
#include "game/props/ActivatePlaneAnimation.h"
#include "game/props/PropScene.h"
#include "game/props/canAnim.h"
#include "game/props/scaleObject.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The zones are 4 wide around the origin, x -2 to 2, so a body parked at -20 is clear of them.
constexpr Vector3 Away{-20, 0, 0};
constexpr Vector3 InZone{0, 0, 0};

class AnimatedPropsTest : public GameTest {
  protected:
    // One call is one full entry and exit. The step after each move lets the trigger see the body
    // there; without the second one the next visit would not count as a new entry.
    void Visit(GameObject* body) {
        body->transform().SetPosition(InZone);
        Step(1, 0.02);
        body->transform().SetPosition(Away);
        Step(1, 0.02);
    }
};

TEST_F(AnimatedPropsTest, APlaneShowsItsChildrenOnTheFirstPlayerEntryOnly) {
    GameObject *zone = nullptr, *car = nullptr;
    Build([&] {
        zone = props_test::TriggerBox("PlaneZone", InZone, {4, 4, 4});
        zone->AddComponent<ActivatePlaneAnimation>();
        // The children start hidden, so finding them active after a visit can only be the zone's
        // doing.
        for (const char* name : {"Plane", "Smoke"})
            GameObject::Create(name, zone)->SetActive(false);
        car = props_test::TaggedBody("Car", "Player_Vehicle", Away);
    });
    Visit(car);
    EXPECT_TRUE(zone->Child(0)->activeSelf());
    EXPECT_TRUE(zone->Child(1)->activeSelf());
    // Hidden again by hand: if the second entry showed the children too, this one would come back
    // on.
    zone->Child(0)->SetActive(false);
    Visit(car);
    EXPECT_FALSE(zone->Child(0)->activeSelf());
}

TEST_F(AnimatedPropsTest, ARotatorFiresOnEachEntryOfThePlayersVehicle) {
    engine::Animator* animator = nullptr;
    GameObject *car = nullptr, *walker = nullptr;
    Build([&] {
        auto* trigger = props_test::TriggerBox("Gate", InZone, {4, 4, 4})->AddComponent<canAnim>();
        animator = GameObject::Create("Barrier")->AddComponent<engine::Animator>();
        trigger->animationController = animator;
        car = props_test::TaggedBody("Car", "Player_Vehicle", Away);
        walker = props_test::TaggedBody("Walker", "ThirdPersonPlayer", {-40, 0, 0});
    });
    // The walker goes first, while the trigger is still unset. Its child collider has the same
    // "Player" tag as the car's, so only the tag on the root tells the two apart.
    Visit(walker);
    EXPECT_FALSE(animator->IsTriggerSet("Rotate Animation"));
    for (int pass = 0; pass < 2; ++pass) {
        // Cleared before each pass, so the second pass proves a second firing and not a flag left
        // from the first.
        animator->ResetTrigger("Rotate Animation");
        Visit(car);
        EXPECT_TRUE(animator->IsTriggerSet("Rotate Animation")) << "pass " << pass;
    }
}

TEST_F(AnimatedPropsTest, AScalerClosesThreeSecondsAfterEachShowing) {
    GameObject* sign = nullptr;
    engine::Animator* animator = nullptr;
    Build([&] {
        sign = GameObject::Create("Sign");
        animator = sign->AddComponent<engine::Animator>();
        sign->AddComponent<scaleObject>();
    });
    for (int showing = 0; showing < 2; ++showing) {
        // 2.9 s and then 0.2 s more bracket the three second mark: still open at 2.9, closed by
        // 3.1.
        RunSeconds(2.9);
        EXPECT_FALSE(animator->GetBool("close")) << "showing " << showing;
        RunSeconds(0.2);
        EXPECT_TRUE(animator->GetBool("close")) << "showing " << showing;
        // Hiding and showing the sign must restart its wait. The flag is cleared in between, or
        // the next showing would find it set at 2.9 s.
        sign->SetActive(false);
        animator->SetBool("close", false);
        sign->SetActive(true);
    }
}

}  // namespace
