/*
 * Copies the state of Bullet's raycast vehicle onto the drawn wheels once a frame. The pivot takes
 * height and steering and the tyre inside it takes only the roll, so the two turns never mix in
 * one rotation.
 */
#include "scenes/gameplay/WheelPoses.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/BulletConvert.h"
#include "platform/vehicle/VehicleController.h"

namespace scenes::gameplay_scene {

namespace {
// Bullet gives steering and roll in radians, while AngleAxis is fed degrees.
constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;
}

void WheelPoses::LateUpdate() {
    auto* controller = gameObject()->GetComponent<platform::vehicle::VehicleController>();
    platform::vehicle::VehicleModel* model = controller != nullptr ? controller->Model() : nullptr;
    // Without a valid physics model the wheels keep their last pose.
    if (model == nullptr || !model->Valid())
        return;
    btRaycastVehicle* raycast = model->Raycast();
    // Wheels are paired by index, so the list must follow the order of the physics wheels; extras
    // on either side are left out.
    const int count = std::min(raycast->getNumWheels(), static_cast<int>(wheels.size()));
    for (int i = 0; i < count; ++i) {
        // The roll angle keeps growing as the vehicle drives, so whole turns are taken off below:
        // 7 radians become about 0.717, or 41 degrees.
        const btWheelInfo& info = raycast->getWheelInfo(i);
        const Wheel& wheel = wheels[static_cast<size_t>(i)];
        if (engine::GameObject* pivot = wheel.pivot.Get()) {
            // The hub hangs below its mount by the suspension's present length.
            engine::Vector3 hub = engine::FromBullet(info.m_chassisConnectionPointCS);
            hub.y -= info.m_raycastInfo.m_suspensionLength;
            pivot->transform().SetLocalPosition(hub);
            pivot->transform().SetLocalRotation(
                engine::Quaternion::AngleAxis(info.m_steering * kDegreesPerRadian, engine::Vector3::Up()));
        }
        // Rolling forwards turns the top of the tyre towards +z, a positive turn about +x.
        if (engine::GameObject* tyre = wheel.tyre.Get())
            tyre->transform().SetLocalRotation(engine::Quaternion::AngleAxis(
                std::fmod(info.m_rotation, 2 * std::numbers::pi_v<float>) * kDegreesPerRadian,
                engine::Vector3::Right()));
    }
}

}  // namespace scenes::gameplay_scene
