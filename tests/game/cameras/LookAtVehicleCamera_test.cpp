/*
 * Steps a LookAtVehicleCamera at 60 frames a second through its flight to a point beside the
 * vehicle, its accelerating return, its fixed look-at mode and the loss of its vehicle. The camera
 * object is built inactive, so a test can set the mode and direction before activating it. A
 * return ends with the object inactive and the vehicle camera's lens enabled, and the tests take
 * those two together as the view being handed back.
 */
#include <gtest/gtest.h>

#include "game/cameras/CameraScene.h"
#include "game/cameras/LookAtVehicleCamera.h"

using engine::GameObject;
using engine::Vector3;
using Direction = LookAtVehicleCamera::FollowCameraDirection;

namespace {

constexpr double kFrame = 1.0 / 60;

class LookAtVehicleCameraTest : public CameraSceneTest {
  protected:
    // The vehicle stands still in the air.
    void SetUp() override {
        // The base builds the scene and fills in the controller, so it has to run first.
        CameraSceneTest::SetUp();
        // Kinematic keeps gravity from moving the vehicle off the origin, which the expected
        // points are measured from.
        controller->SetKinematic(true);
    }
    void BuildMore() override {
        marker = GameObject::Create("MoveTowardsPoint");
        fixedPoint = GameObject::Create("LookAtPoint");
        fixedPoint->transform().SetPosition({30, 10, 5});
        object = GameObject::Create("LookAtCamera");
        object->SetActive(false);
        camera = object->AddComponent<LookAtVehicleCamera>();
        camera->moveTowardsPoint = marker;
        camera->lookAtPoint = fixedPoint;
    }
    float DistanceToVehicleCamera() const {
        return Vector3::Distance(object->transform().Position(), vehicleCamera->transform().Position());
    }
    // Whether the camera faces the vehicle.
    bool FacesVehicle() const {
        const Vector3 towards =
            (vehicle->transform().Position() - object->transform().Position()).Normalized();
        // The dot product of two unit vectors is the cosine of the angle between them, so 0.999
        // allows about 2.5 degrees.
        return Vector3::Dot(object->transform().Forward(), towards) > 0.999f;
    }

    GameObject* marker = nullptr;
    GameObject* fixedPoint = nullptr;
    GameObject* object = nullptr;
    LookAtVehicleCamera* camera = nullptr;
};

TEST_F(LookAtVehicleCameraTest, FollowStartsAtTheVehicleCameraAndFliesToItsPointInWorldAxes) {
    struct Case {
        Direction direction;
        Vector3 point;
    } cases[] = {
        {Direction::Left, {20, 0, 0}},
        {Direction::Right, {-20, 0, 0}},
        {Direction::Up, {0, 20, -10}},
    };
    // Turned, to show the offsets ignore the vehicle's heading.
    vehicle->transform().SetEulerAngles({0, 90, 0});
    for (const Case& c : cases) {
        camera->followCameraDirection = c.direction;
        object->SetActive(true);
        // No frame has run since the activation, so activating alone places the camera. In the
        // second and third cases it comes from the previous case's point.
        EXPECT_EQ(object->transform().Position(), vehicleCamera->transform().Position());
        Step(1, kFrame);
        // With the vehicle at the origin the point equals the offset. Had the offset followed the
        // 90-degree heading, {20, 0, 0} would have ended up on the z axis.
        EXPECT_EQ(marker->transform().Position(), c.point);
        Step(120, kFrame);  // 80 units a second covers the 100-odd units in two seconds
        EXPECT_NEAR(Vector3::Distance(object->transform().Position(), c.point), 0, 1e-3);
        EXPECT_TRUE(FacesVehicle());
        // The next case needs a fresh activation to start its flight from the vehicle camera
        // again.
        object->SetActive(false);
    }
}

TEST_F(LookAtVehicleCameraTest, ReturnSpeedsUpEachFrameThenHandsTheViewBack) {
    object->transform().SetPosition({0, 5, 0});
    lens->SetEnabled(false);
    object->SetActive(true);
    // Activating moved the object to the vehicle camera, so the starting distance has to be set
    // after it.
    object->transform().SetPosition({0, 5, 0});  // 100 units from the vehicle camera
    camera->SetFollowBack(true);

    Step(1, kFrame);
    // The speed grows by 0.5 before the move, from 60 to 60.5, so the first frame leaves 98.99
    // units and the second, at 61, leaves 97.975.
    EXPECT_FLOAT_EQ(camera->moveBackSpeed, 60.5f);
    EXPECT_NEAR(DistanceToVehicleCamera(), 100 - 60.5 / 60, 1e-3);
    Step(1, kFrame);
    EXPECT_FLOAT_EQ(camera->moveBackSpeed, 61);
    EXPECT_NEAR(DistanceToVehicleCamera(), 100 - (60.5 + 61) / 60, 1e-3);

    // At more than 61 units a second the remaining 98 units take less than two seconds.
    headless().StepUntil([&] { return !object->activeSelf(); }, 5, kFrame);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(lens->enabled());
    // The speed it reached is where the next return starts.
    const float reached = camera->moveBackSpeed;
    object->SetActive(true);
    // Activating clears the return request but not the speed.
    EXPECT_FALSE(camera->followBack);
    EXPECT_FLOAT_EQ(camera->moveBackSpeed, reached);
}

TEST_F(LookAtVehicleCameraTest, LookAtSitsAtItsPointAndHandsBackOnTheFrameAfterTheRequest) {
    camera->cameraType = LookAtVehicleCamera::CameraType::LookAt;
    lens->SetEnabled(false);
    object->SetActive(true);
    // Half a second without a request shows that this mode does not end by itself.
    Step(30, kFrame);
    EXPECT_EQ(object->transform().Position(), fixedPoint->transform().Position());
    EXPECT_TRUE(FacesVehicle());
    EXPECT_TRUE(object->activeSelf());

    camera->SetFollowBack(true);
    // There is no flight back in this mode, so one frame is enough.
    Step(1, kFrame);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_TRUE(lens->enabled());
}

TEST_F(LookAtVehicleCameraTest, AVehicleDestroyedUnderItIsOneLineAndTheCameraHoldsStill) {
    object->SetActive(true);
    Step(10, kFrame);
    GameObject::Destroy(vehicle);
    Step(1, kFrame);  // the destroy lands at the end of this frame
    // Read after the destroy has landed, so any later movement would be made without a vehicle.
    const Vector3 held = object->transform().Position();
    Step(30, kFrame);
    EXPECT_EQ(object->transform().Position(), held);
    // Thirty frames without the vehicle add one line, not one each. The assert also guards the
    // index below.
    ASSERT_EQ(ErrorLines().size(), 1u);
    EXPECT_EQ(ErrorLines()[0], "LookAtVehicleCamera: the vehicle it watched is gone; the camera holds still");
}

}  // namespace
