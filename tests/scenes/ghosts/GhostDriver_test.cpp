/*
 * Tests both ends of a ghost in small built scenes: the driver that plays a track of poses and the
 * sampler that records one. Each waits on a callback for the release, which the tests switch
 * through a captured local variable. The driver then places its object by elapsed time and fades
 * its model out, while the sampler collects poses by fixed steps until it is stopped.
 */
#include "scenes/ghosts/GhostDriver.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Rendering.h"
#include "game/core/Numbering.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/ghosts/PoseSampler.h"
#include "support/EngineFixture.h"

namespace scenes::ghosts {
namespace {

using engine::GameObject;
using engine::Vector3;

class GhostTest : public EngineTest {};

TEST_F(GhostTest, EveryVehicleShapeIsDrawnSeeThroughWithNothingToCollideWith) {
    std::vector<GameObject*> ghosts;
    Build([&] {
        for (int number = 1; number <= core::VehicleCount; ++number)
            BuildGhostLook(ghosts.emplace_back(GameObject::Create("Ghost")), number);
    });
    Step();
    for (const GameObject* root : ghosts) {
        // The true argument includes inactive children, so a part that is merely switched off
        // counts as well.
        EXPECT_TRUE(root->GetComponentsInChildren<engine::Collider>(true).empty());
        EXPECT_EQ(root->GetComponentInChildren<engine::Rigidbody>(true), nullptr);
        EXPECT_EQ(root->GetComponentInChildren<platform::vehicle::VehicleController>(true), nullptr);
        const auto renderers = root->GetComponentsInChildren<engine::Renderer>(true);
        // Guards the loop below, which would pass without checking anything if the list were
        // empty.
        ASSERT_GT(renderers.size(), 4u);
        for (const engine::Renderer* renderer : renderers) {
            EXPECT_LT(renderer->sharedMaterial()->color.a, 0.99f);
            EXPECT_GT(renderer->sharedMaterial()->color.b, 0.7f);
        }
    }
}

TEST_F(GhostTest, WaitsForTheReleaseThenDrivesTheTrackAndFadesOutAfterItsEnd) {
    bool released = false;
    GhostDriver* driver = nullptr;
    Build([&] {
        GameObject* root = GameObject::Create("Ghost");
        driver = root->AddComponent<GhostDriver>();
        driver->look = BuildGhostLook(root, 3);
        // Three poses 0.1 s apart, so the track lasts 0.2 s. The two stretches differ in length, 1
        // and then 2, so the place reached shows which one is being blended.
        driver->track = {0.1, {{{0, 0, 0}, {}}, {{0, 0, 1}, {}}, {{0, 0, 3}, {}}}};
        driver->released = [&released] { return released; };
    });
    Step(30);
    GameObject* model = driver->look.model.Get();
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(driver->Elapsed());

    released = true;
    // This frame shows the model and counts as time zero, so the nine frames after it make up the
    // 0.15 s.
    Step(1);
    EXPECT_TRUE(model->activeSelf());
    Step(9);  // 0.15 s after the release
    EXPECT_NEAR(*driver->Elapsed(), 0.15, 1e-9);
    // At 0.15 s the ghost is halfway from the second pose to the third: z = 1 + 0.5 * 2 = 2.
    EXPECT_NEAR(driver->transform().Position().z, 2.0f, 1e-4f);

    // Held at the end for the hold time, then fading, then gone.
    Step(60);
    EXPECT_NEAR(driver->transform().Position().z, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(driver->look.materials.front()->color.a, kGhostOpacity);
    // The three blocks of 60 frames end about 1.15, 2.15 and 3.15 s after the release: still
    // opaque, partly faded, and hidden.
    Step(60);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_LT(driver->look.materials.front()->color.a, kGhostOpacity);
    Step(60);
    EXPECT_FALSE(model->activeSelf());
}

TEST_F(GhostTest, TheSamplerKeepsAPoseEveryTenthOfASecondOfFixedStepsFromTheRelease) {
    GameObject* vehicle = nullptr;
    PoseSampler* sampler = nullptr;
    bool released = false;
    Build([&] {
        vehicle = GameObject::Create("Vehicle");
        sampler = GameObject::Create("BestRun")->AddComponent<PoseSampler>();
        // A null vehicle means not released yet, and the sampler keeps nothing until it gets one.
        sampler->releasedVehicle = [&]() { return released ? vehicle : nullptr; };
    });
    Step(10);
    EXPECT_TRUE(sampler->Track().poses.empty());
    released = true;
    // 50 fixed steps of 0.02 s at uneven frame lengths: poses at steps 0, 5, ... 45.
    for (int frame = 0; frame < 40; ++frame) {
        vehicle->transform().SetPosition({static_cast<float>(frame), 0, 0});
        // A pair of frames lasts 0.05 s, so 40 frames make 1 s. Sampling per frame instead of per
        // fixed step would give another count than ten.
        Step(1, frame % 2 == 0 ? 0.01 : 0.04);
    }
    EXPECT_EQ(sampler->Track().poses.size(), 10u);
    sampler->Stop();
    // Half a second more would add about five poses if Stop did not end the sampling.
    Step(30);
    EXPECT_EQ(sampler->Track().poses.size(), 10u);
}

}  // namespace
}  // namespace scenes::ghosts
