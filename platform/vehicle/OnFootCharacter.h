#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "platform/vehicle/WalkerModel.h"

namespace engine {
class Rigidbody;
}

namespace platform::vehicle {

// The player on foot: an upright walker on the object tagged "ThirdPersonPlayer". Each physics step it
// walks by the touch axes "Horizontal" and "Vertical", relative to the heading of `cameraObject` (world
// axes without one). Its Rigidbody (added if missing) adopts the walker's body, so the object's own
// collider, or a collider child, trips the vehicle areas' triggers. Add that collider after this
// component: one that wakes before any body exists on its object registers as a static obstacle.
//
// The walker exists only while the object is active. The object's origin is the middle of the body:
// place it half the walker's height above the ground. A walker whose feet sink below `fallLimit` has
// left the world: it stands again where it first woke.
class OnFootCharacter : public engine::Behaviour {
  public:
    WalkerSettings settings;
    engine::Ref<engine::GameObject> cameraObject;
    float fallLimit = -20;  // metres, world height

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // Off: the axes are not read and the walker stops (while a dialog is open, or once driving).
    void SetReadsInput(bool reads);
    bool readsInput() const { return readsInput_; }
    // Stands the walker at these feet, at rest, facing this heading (degrees about up; 0 faces +Z).
    void Teleport(engine::Vector3 feet, float headingDegrees);
    engine::Vector3 Feet() const;

    // Null while the object is inactive.
    WalkerModel* Model() { return walker_.get(); }
    engine::Rigidbody* Body() const;

  private:
    float CameraYaw() const;
    void ReleaseWalker();
    void Place(engine::Vector3 feet, float headingDegrees);

    std::unique_ptr<WalkerModel> walker_;
    bool readsInput_ = true;
    float cameraYaw_ = 0;  // radians; kept while the camera looks straight down
    engine::Vector3 home_;
    float homeHeading_ = 0;  // degrees
};

}  // namespace platform::vehicle
