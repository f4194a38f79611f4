/*
 * Builds a walker from bare pivots on a flat mesh floor, pushes it through the touch input's
 * vertical axis and reads back the joints that WalkAnimation turns. Standing still, the limbs have
 * to rest while the chest scale breathes; walking, the swing and the stride rate have to grow with
 * speed. WalkFor gathers both figures frame by frame and checks the symmetry of the limbs on the
 * way, so each walking test gets that check too.
 */
#include "game/character/WalkAnimation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "platform/touch_input/TouchInput.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "support/GameFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Turn about x of a joint, in degrees, -180 up to 180.
float Pitch(const GameObject* joint) {
    // Euler angles come back without a sign here, so a backward turn of 10 degrees reads as 350
    // and has to become -10 before swings can be compared.
    const float x = joint->transform().LocalRotation().EulerAngles().x;
    return x > 180 ? x - 360 : x;
}

// A walker on a floor with a person's joints as bare pivots.
class WalkAnimationTest : public GameTest {
  protected:
    WalkAnimationTest() {
        Build([&] {
            auto floor = std::make_shared<engine::Mesh>();
            floor->vertices = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
            // Both triangles are wound so that the cross product of their edges points up, towards
            // the walker.
            floor->indices = {0, 2, 1, 0, 3, 2};
            GameObject::Create("Floor")->AddComponent<engine::MeshCollider>()->mesh = floor;
            GameObject* character = GameObject::Create("ThirdPersonCharacter");
            // Half the capsule's height of 1.8, so a capsule centred on the object just reaches
            // the floor at y 0.
            character->transform().SetPosition({0, 0.9f, 0});
            auto* walker = character->AddComponent<platform::vehicle::OnFootCharacter>();
            auto* capsule = character->AddComponent<engine::CapsuleCollider>();
            capsule->radius = 0.35f;
            capsule->height = 1.8f;
            body = GameObject::Create("Figure", character);
            chest = GameObject::Create("Chest", body);
            walk = character->AddComponent<WalkAnimation>();
            walk->walker = walker;
            walk->body = body;
            walk->chest = chest;
            // Shoulders hang from the chest and hips from the body, so the chest's breathing scale
            // reaches the arms but not the legs.
            for (auto& side : walk->sides) {
                side.shoulder = GameObject::Create("Shoulder", chest);
                side.elbow = GameObject::Create("Elbow", side.shoulder.Get());
                side.hip = GameObject::Create("Hip", body);
                side.knee = GameObject::Create("Knee", side.hip.Get());
            }
        });
        Step();
    }
    void Push(float vertical) { runtime().input().SetAxis(platform::touch_input::kVerticalAxis, vertical); }
    float Leg(int side) { return Pitch(walk->sides[side].hip.Get()); }
    float Arm(int side) { return Pitch(walk->sides[side].shoulder.Get()); }

    // Widest leg swing and the number of cycles over a few seconds, at this push.
    struct Gait {
        float widestSwing = 0;
        double cycles = 0;
    };
    Gait WalkFor(float vertical, double seconds) {
        Push(vertical);
        // Left out of the count, since the slower steps while speeding up would lower the number
        // of cycles.
        RunSeconds(0.5);  // up to speed
        Gait gait;
        double last = walk->StridePhase();
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Step();
            const double now = walk->StridePhase();
            // The phase wraps from 1 to 0, so a step from 0.95 to 0.05 counts as 0.05 + 1 - 0.95 =
            // 0.1 of a cycle. This holds as long as one frame covers less than a whole cycle.
            gait.cycles += now >= last ? now - last : now + 1 - last;
            last = now;
            // One leg is enough, because the check below holds the other to its mirror image.
            gait.widestSwing = std::max(gait.widestSwing, std::abs(Leg(0)));
            // The arms swing against the legs on the same side, and the two sides mirror each other.
            EXPECT_NEAR(Leg(0), -Leg(1), 1e-3);
            // Opposite turns give a negative product, and the small margin covers the moments when
            // both limbs pass through rest.
            EXPECT_LE(Leg(0) * Arm(0), 1e-3);
        }
        return gait;
    }

    GameObject* body = nullptr;
    GameObject* chest = nullptr;
    WalkAnimation* walk = nullptr;
};

TEST_F(WalkAnimationTest, StandingStillTheLimbsRestAndTheChestBreathes) {
    // Both start outside the expected scales, so the first frame replaces them.
    float smallest = 10, largest = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        Step();
        smallest = std::min(smallest, chest->transform().LocalScale().x);
        largest = std::max(largest, chest->transform().LocalScale().x);
        ASSERT_FALSE(walk->Walking());
        for (int side = 0; side < 2; ++side) {
            EXPECT_NEAR(Leg(side), 0, 1e-3);
            EXPECT_NEAR(Arm(side), 0, 1e-3);
        }
        EXPECT_NEAR(body->transform().LocalPosition().y, 0, 1e-4) << "no dip standing";
    }
    // The scale returns to 1 and peaks above 1.02, so the chest swells from its rest size and does
    // not shrink below it.
    EXPECT_NEAR(smallest, 1, 2e-3);
    EXPECT_GT(largest, 1.02f) << "one breath in and out within a few seconds";
}

TEST_F(WalkAnimationTest, WalkingSwingsTheLimbsWithTheStrideAndFasterIsAFasterCycle) {
    const Gait slow = WalkFor(0.4f, 3);
    // The walker is still moving from the slow run, and the uncounted half second in WalkFor
    // brings it up to full speed.
    const Gait fast = WalkFor(1.0f, 3);
    EXPECT_TRUE(walk->Walking());
    EXPECT_GT(slow.widestSwing, 5);
    EXPECT_GT(fast.widestSwing, slow.widestSwing * 1.5f) << "a faster walk swings wider";
    // If speed follows the push, 1.0 against 0.4 gives 2.5 times the cycles, which leaves room
    // above the factor of 2.
    EXPECT_GT(fast.cycles, slow.cycles * 2) << "and steps faster, in step with the ground covered";
    // At full walking speed one cycle covers one stride of ground.
    EXPECT_NEAR(fast.cycles, 3 * walk->fullSwingSpeed / walk->strideMetres, 0.3);

    Push(0);
    // Gives the walker time to stop and the limbs time to settle.
    RunSeconds(1);
    EXPECT_FALSE(walk->Walking());
    EXPECT_NEAR(Leg(0), 0, 1e-3) << "back at rest once it stops";
    EXPECT_NEAR(body->transform().LocalPosition().y, 0, 1e-4);
}

}  // namespace
