/*
 * Checks two behaviours in the shared camera scene: a trigger zone that switches the vehicle
 * camera's view flags and the vehicle's levelling, and an intro object that shows its first child
 * after a delay. The zone tests call the trigger handlers directly with a collider, so they need
 * no physics contact, while the intro test depends on game time passing.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/cameras/CameraScene.h"
#include "game/cameras/EnableLookAtCamera.h"
#include "game/cameras/IntroCamera.h"

using engine::GameObject;

namespace {

class EnableLookAtCameraTest : public CameraSceneTest {
  protected:
    void BuildMore() override {
        zone = GameObject::Create("JumpZone_1")->AddComponent<EnableLookAtCamera>();
        GameObject* body = GameObject::Create("Body", vehicle);
        // Both colliders hang under the same vehicle, but only this one carries the Player tag.
        body->SetTag("Player");
        player = body->AddComponent<engine::BoxCollider>();
        GameObject* detector = GameObject::Create("CoinDetector", vehicle);
        other = detector->AddComponent<engine::SphereCollider>();
    }

    EnableLookAtCamera* zone = nullptr;
    engine::Collider* player = nullptr;
    engine::Collider* other = nullptr;
};

TEST_F(EnableLookAtCameraTest, InsideExactlyOneSideViewAndLevellingAreOnAndLeavingTurnsAllOff) {
    int mmEntries = 0;
    // If the two views are equally likely on each entry, 40 entries with the same view have a
    // chance of 2 in 2^40, so the bounds after the loop do not fail by bad luck.
    constexpr int kEntries = 40;
    for (int entry = 0; entry < kEntries; ++entry) {
        zone->OnTriggerEnter(*player);
        // Unequal flags mean exactly one view is on; both on or both off would fail.
        EXPECT_NE(followCamera->MM, followCamera->jump);
        EXPECT_TRUE(controller->canBalance());
        mmEntries += followCamera->MM ? 1 : 0;
        zone->OnTriggerExit(*player);
        EXPECT_FALSE(followCamera->MM || followCamera->jump || controller->canBalance());
    }
    // Both views come up.
    EXPECT_GT(mmEntries, 0);
    EXPECT_LT(mmEntries, kEntries);
}

TEST_F(EnableLookAtCameraTest, OtherBodiesChangeNothing) {
    zone->OnTriggerEnter(*other);
    EXPECT_FALSE(followCamera->MM || followCamera->jump || controller->canBalance());
    zone->OnTriggerEnter(*player);
    // The detector leaves while the player is still inside, so levelling has to stay on.
    zone->OnTriggerExit(*other);
    EXPECT_TRUE(controller->canBalance());
}

class IntroCameraTest : public CameraSceneTest {
  protected:
    void BuildMore() override {
        intro = GameObject::Create("IntroCamera");
        intro->SetActive(false);
        intro->AddComponent<IntroCamera>();
        shot = GameObject::Create("Shot", intro);
        shot->SetActive(false);
        manager->delay321 = 1.5f;
    }

    GameObject* intro = nullptr;
    GameObject* shot = nullptr;
};

TEST_F(IntroCameraTest, ShowsItsFirstChildAfterTheStartDelayOfGameTimeOnly) {
    engine::Time::SetTimeScale(0);
    intro->SetActive(true);
    RunSeconds(3);
    EXPECT_FALSE(shot->activeSelf());
    engine::Time::SetTimeScale(1);
    // The 1.4 seconds fall short of the 1.5 second delay and the next 0.2 pass it, provided the
    // three seconds at time scale 0 counted for nothing.
    RunSeconds(1.4);
    EXPECT_FALSE(shot->activeSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(shot->activeSelf());
}

}  // namespace
