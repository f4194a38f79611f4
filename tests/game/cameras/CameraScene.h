#pragma once

#include "engine/objects/GameObject.h"
#include "engine/render/Rendering.h"
#include "game/cameras/SleepingManager.h"
#include "game/gameplay/GameManager.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "support/GameFixture.h"

// A gameplay controller that never wakes, with the vehicle camera (its lens on the first child of its
// first child) and the player's vehicle, for the camera behaviours to read.
class CameraSceneTest : public GameTest {
  protected:
    void SetUp() override {
        Build([&] {
            manager = SleepingGameManager();

            vehicleCamera = engine::GameObject::Create("VehicleCamera");
            vehicleCamera->transform().SetPosition({0, 5, -100});
            followCamera = vehicleCamera->AddComponent<platform::vehicle::FollowCamera>();
            engine::GameObject* lensObject =
                engine::GameObject::Create("Lens", engine::GameObject::Create("Pivot", vehicleCamera));
            lens = lensObject->AddComponent<engine::Camera>();
            manager->VehicleCamera = vehicleCamera;

            vehicle = engine::GameObject::Create("Vehicle");
            vehicle->transform().SetPosition({0, 0, 0});
            controller = vehicle->AddComponent<platform::vehicle::VehicleController>();
            manager->currentVehicle = vehicle;
            BuildMore();
        });
    }
    // The test's own objects, made in the same build.
    virtual void BuildMore() {}

    GameManager* manager = nullptr;
    engine::GameObject* vehicleCamera = nullptr;
    platform::vehicle::FollowCamera* followCamera = nullptr;
    engine::Camera* lens = nullptr;
    engine::GameObject* vehicle = nullptr;
    platform::vehicle::VehicleController* controller = nullptr;
};
