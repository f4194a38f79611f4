/*
 * After the frame's updates, passes the public view settings and the car's model transform and
 * speed to the rig, then applies the returned pose to this object and its field of view to the
 * lens.
 */
#include "platform/vehicle/FollowCamera.h"

#include "engine/physics/BulletConvert.h"
#include "engine/render/Rendering.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::vehicle {

void FollowCamera::SetTargetCar(VehicleController* car) {
    target_ = car;
    rig_.Snap();
}

void FollowCamera::LateUpdate() {
    VehicleController* car = target_.Get();
    if (car == nullptr || car->Model() == nullptr)
        return;
    // Set before Update, so a changed view takes effect in the same frame.
    rig_.SetMM(MM);
    rig_.SetJump(jump);
    rig_.SetNitro(nitroView);
    rig_.SetPitch(pitch);
    const CameraPose& pose = rig_.Update(car->Model()->Transform(), car->Speed(), engine::Time::DeltaTime());
    transform().SetPositionAndRotation(engine::FromBullet(pose.position), engine::FromBullet(pose.rotation));
    if (engine::Camera* lens = Lens())
        lens->fieldOfView = pose.fieldOfView;
}

// With either child missing, the result is null and only the field of view is skipped.
engine::Camera* FollowCamera::Lens() const {
    engine::GameObject* pivot = gameObject()->Child(0);
    engine::GameObject* lens = pivot != nullptr ? pivot->Child(0) : nullptr;
    return lens != nullptr ? lens->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace platform::vehicle
