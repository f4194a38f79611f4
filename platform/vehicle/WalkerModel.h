#pragma once

#include <LinearMath/btVector3.h>

#include <memory>

class btCapsuleShape;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace platform::vehicle {

struct WalkerSettings {
    float radius = 0.35f;
    float height = 1.8f;  // feet to head
    float mass = 70;
    float walkSpeed = 3.5f;   // metres per second at full input
    float acceleration = 20;  // m/s^2 towards the wanted ground speed
    float airControl = 0.2f;  // share of the acceleration left in the air
    float turnRate = 10;      // radians per second towards the walking direction
};

// The on-foot character: an upright dynamic capsule that walks on whatever it stands on.
//
// Contract: the world outlives the walker. Call Step once per fixed step, before the world steps.
// Moves by two axes relative to a camera yaw (radians about +Y; yaw 0 looks along +Z): vertical
// walks away from the camera, horizontal to its right (+X at yaw 0: the world is left-handed, as the
// screen shows it). Gravity is the world's. Position is the feet. NaN or infinite inputs are ignored.
class WalkerModel {
  public:
    WalkerModel(btDiscreteDynamicsWorld& world, const btVector3& feet, WalkerSettings settings = {});
    ~WalkerModel();
    WalkerModel(const WalkerModel&) = delete;
    WalkerModel& operator=(const WalkerModel&) = delete;

    void SetMoveInput(float horizontal, float vertical);  // each -1..1; longer than 1 is cut to 1
    void SetCameraYaw(float radians);
    void Teleport(const btVector3& feet, float facingYaw);

    btVector3 Position() const;
    btVector3 Velocity() const;
    float FacingYaw() const { return facing_; }
    bool Grounded() const { return grounded_; }
    btRigidBody* Body() { return body_.get(); }

    void Step(double dt);

  private:
    btVector3 WantedVelocity() const;
    bool ProbeGround() const;
    void Face(const btVector3& direction, float dt);
    void ApplyTransform();

    btDiscreteDynamicsWorld& world_;
    WalkerSettings settings_;
    std::unique_ptr<btCapsuleShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    float horizontal_ = 0;
    float vertical_ = 0;
    float cameraYaw_ = 0;
    float facing_ = 0;
    bool grounded_ = false;
};

}  // namespace platform::vehicle
