#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"

class btRigidBody;
class btCompoundShape;
struct btDefaultMotionState;

namespace engine {

enum RigidbodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 0,
    kFreezePositionY = 1u << 1,
    kFreezePositionZ = 1u << 2,
    kFreezeRotationX = 1u << 3,
    kFreezeRotationY = 1u << 4,
    kFreezeRotationZ = 1u << 5,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// A simulated body. Its shape is every non-trigger collider on its object and on descendants that
// have no body of their own. Game code may move the object: the body follows (a teleport). A body can
// also adopt a Bullet body made elsewhere (a vehicle's chassis), to take part in triggers and syncing.
class Rigidbody : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    void OnEnable() override;
    void OnDisable() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 velocity);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The Bullet body, once the component is enabled on an active object (else null).
    btRigidBody* NativeBody() const { return body_; }
    // Uses an existing Bullet body (not owned, must outlive this component) instead of building one.
    void AdoptNativeBody(btRigidBody* body);

  private:
    friend class PhysicsWorld;
    void ApplySettings();
    void Build();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    unsigned constraints_ = kFreezeNone;

    btRigidBody* body_ = nullptr;
    std::unique_ptr<btRigidBody> ownedBody_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btDefaultMotionState> motionState_;
    btRigidBody* adopted_ = nullptr;
    bool shapeDirty_ = true;
    bool registered_ = false;
    unsigned long long syncedPose_ = ~0ull;
};

}  // namespace engine
