/*
 * Checks how a third-person camera and the character it follows act on each other over a flat
 * floor. The fixture links them both ways: the walker gets the camera rig through cameraObject,
 * and the camera gets the walker through SetTarget. The test then feeds touch axes, lets steps run
 * and compares world positions.
 */
#include "platform/vehicle/OnFootCamera.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "platform/touch_input/TouchInput.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "support/EngineFixture.h"

using namespace engine;
using platform::vehicle::OnFootCamera;
using platform::vehicle::OnFootCharacter;

namespace {

class OnFootCameraTest : public EngineTest {
  protected:
    OnFootCameraTest() {
        Build([&] {
            auto mesh = std::make_shared<Mesh>();
            mesh->vertices = {{-100, 0, -100}, {100, 0, -100}, {100, 0, 100}, {-100, 0, 100}};
            // Both triangles are wound so that the cross product of their edges points to +Y, the
            // side the character stands on.
            mesh->indices = {0, 2, 1, 0, 3, 2};
            GameObject::Create("Floor")->AddComponent<MeshCollider>()->mesh = mesh;
            GameObject* object = GameObject::Create("ThirdPersonCharacter");
            object->transform().SetPosition({0, 0.9f, 0});
            walker = object->AddComponent<OnFootCharacter>();
            GameObject* rig = GameObject::Create("ThirdPersonCamera");
            camera = rig->AddComponent<OnFootCamera>();
            walker->cameraObject = rig;
        });
        camera->SetTarget(walker);
    }

    void SetAxis(const char* name, float value) { runtime().input().SetAxis(name, value); }

    OnFootCharacter* walker = nullptr;
    OnFootCamera* camera = nullptr;
};

TEST_F(OnFootCameraTest, StaysBehindAndAboveAndADragTurnsTheWayTheCharacterWalks) {
    Step();
    Vector3 offset = camera->transform().Position() - walker->transform().Position();
    EXPECT_LT(offset.z, -3);  // behind a character facing +Z
    EXPECT_GT(offset.y, 0.5f);

    // The world is left-handed: +X is right of +Z, on screen too.
    SetAxis(platform::touch_input::kMouseXAxis, 1);  // dragging right turns the view right, to +X
    // Thirty steps with the axis at 1 turn the heading by 90 degrees, 3 a step. The axis must go
    // back to 0 afterwards, or the view would keep turning.
    Step(30);
    SetAxis(platform::touch_input::kMouseXAxis, 0);
    EXPECT_NEAR(camera->heading(), 90, 1e-3);
    RunSeconds(2);  // the view eases round

    // The camera now looks along +X, so walking forward has to raise x and leave z near 0, and a
    // camera behind the walker has the smaller x.
    SetAxis(platform::touch_input::kVerticalAxis, 1);
    RunSeconds(2);
    const Vector3 feet = walker->Feet();
    EXPECT_GT(feet.x, 5);
    EXPECT_NEAR(feet.z, 0, 0.5f);
    offset = camera->transform().Position() - walker->transform().Position();
    EXPECT_LT(offset.x, -3) << "still behind, and it did not chase the walker round";
}

}  // namespace
