/*
 * Keeps a body's settings on the component and carries them over to a Bullet body, which is either
 * built here from the colliders below or adopted from elsewhere. Setters store a value and then
 * reapply the whole set, so values given before a Bullet body exists take effect once it is built.
 * PhysicsWorld decides when to build and register; velocity and force calls go straight to the
 * Bullet body and do nothing while there is none.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/binding/Binding.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {
PhysicsWorld& World() {
    return Binding<PhysicsWorld>::Get();
}
// A set bit gives 0, which blocks that axis, and a clear bit gives 1. Constraints of 5 with bits
// 1, 2 and 4 yield (0, 1, 0).
btVector3 Factors(unsigned constraints, unsigned x, unsigned y, unsigned z) {
    return {(constraints & x) ? 0.0f : 1.0f, (constraints & y) ? 0.0f : 1.0f,
            (constraints & z) ? 0.0f : 1.0f};
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Uses Find, not Get, and checks for null, because the world may already be gone when the
    // component is destroyed.
    PhysicsWorld* world = Binding<PhysicsWorld>::Find();
    if (registered_ && world != nullptr)
        world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    World().AddBody(*this);
}
void Rigidbody::OnDisable() {
    World().RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Zero is refused because Bullet treats a body without mass as immovable; SetKinematic is the
    // way to ask for that. A refused value leaves the old one in place.
    if (!std::isfinite(mass) || mass <= 0)
        return;
    mass_ = mass;
    ApplySettings();
}
void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0)
        return;
    drag_ = drag;
    ApplySettings();
}
void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!std::isfinite(angularDrag) || angularDrag < 0)
        return;
    angularDrag_ = angularDrag;
    ApplySettings();
}
void Rigidbody::SetKinematic(bool kinematic) {
    // Returning early matters: reapplying would wake the body, take it out of the world and add it
    // again, and stop it if it is kinematic.
    if (kinematic_ == kinematic)
        return;
    kinematic_ = kinematic;
    ApplySettings();
}
void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    ApplySettings();
}
void Rigidbody::SetConstraints(unsigned constraints) {
    constraints_ = constraints;
    ApplySettings();
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBullet(body_->getLinearVelocity()) : Vector3::Zero();
}
void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!body_ || !math::IsFinite(velocity))
        return;
    // The factor zeroes frozen axes: with X frozen, a velocity of (3, 1, 0) becomes (0, 1, 0).
    body_->setLinearVelocity(ToBullet(velocity) * body_->getLinearFactor());
    body_->activate(true);
}
Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBullet(body_->getAngularVelocity()) : Vector3::Zero();
}
void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    if (!body_ || !math::IsFinite(velocity))
        return;
    body_->setAngularVelocity(ToBullet(velocity) * body_->getAngularFactor());
    body_->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!body_ || kinematic_ || !math::IsFinite(force))
        return;
    // A sleeping body is not simulated, so it is woken before the push.
    body_->activate(true);
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again, so the mass cancels out and light and heavy bodies
            // speed up alike.
            body_->applyCentralForce(ToBullet(force * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            // An impulse acts at once, without the step's time: for a change of 3 at mass 2 the
            // impulse is 6, which Bullet turns back into 3.
            body_->applyCentralImpulse(ToBullet(force * mass_));
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!body_ || kinematic_ || !math::IsFinite(torque))
        return;
    body_->activate(true);
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange) {
        body_->applyTorqueImpulse(ToBullet(torque));
    } else {
        body_->applyTorque(ToBullet(torque));
    }
}

void Rigidbody::AdoptNativeBody(btRigidBody* body) {
    bool wasRegistered = registered_;
    // Must come before the fields change, because RemoveBody reads body_ and adopted_ to decide
    // whether to take the old body out of the Bullet world.
    if (wasRegistered)
        World().RemoveBody(*this);
    adopted_ = body;
    // Cleared so that the old velocities are not carried over. Passing null ends the adoption, and
    // the next registration builds an owned body again.
    body_ = nullptr;
    shapeDirty_ = true;
    if (IsActiveAndEnabled())
        World().AddBody(*this);
}

void Rigidbody::Build() {
    shapeDirty_ = false;
    // Read before ownedBody_ is replaced below, which destroys the old body. This lets a moving
    // body keep its speed when its shape is rebuilt.
    Vector3 velocity = body_ ? FromBullet(body_->getLinearVelocity()) : Vector3::Zero();
    Vector3 spin = body_ ? FromBullet(body_->getAngularVelocity()) : Vector3::Zero();

    compound_ = std::make_unique<btCompoundShape>();
    const Transform& self = transform();
    for (Collider* collider : gameObject()->GetComponentsInChildren<Collider>()) {
        // Colliders that belong to a nearer Rigidbody are left to that one, so none is counted in
        // two bodies.
        if (collider->isTrigger || !collider->enabled() || collider->attachedRigidbody() != this)
            continue;
        Vector3 localPosition = self.InverseTransformPoint(collider->WorldCenter());
        // Rotation relative to the body: with the body turned 30 degrees and the collider 50 about
        // the same axis, 20 remains.
        Quaternion localRotation = self.Rotation().Inverse() * collider->transform().Rotation();
        compound_->addChildShape(ToBullet(localPosition, localRotation), &collider->Shape());
    }
    btVector3 inertia(0, 0, 0);
    // Without children there is no shape to measure, so inertia stays zero.
    if (compound_->getNumChildShapes() > 0)
        compound_->calculateLocalInertia(mass_, inertia);
    motionState_ = std::make_unique<btDefaultMotionState>(ToBullet(self.Position(), self.Rotation()));
    btRigidBody::btRigidBodyConstructionInfo info(kinematic_ ? 0.0f : mass_, motionState_.get(),
                                                  compound_.get(), inertia);
    ownedBody_ = std::make_unique<btRigidBody>(info);
    body_ = ownedBody_.get();
    body_->setLinearVelocity(ToBullet(velocity));
    body_->setAngularVelocity(ToBullet(spin));
}

void Rigidbody::ApplySettings() {
    // An adopted body is set up by its maker.
    if (!body_ || adopted_ != nullptr)
        return;
    if (adopted_ == nullptr) {
        btVector3 inertia(0, 0, 0);
        if (!kinematic_ && compound_ && compound_->getNumChildShapes() > 0) {
            compound_->calculateLocalInertia(mass_, inertia);
        }
        // Zero mass makes Bullet treat a kinematic body as immovable by forces.
        body_->setMassProps(kinematic_ ? 0.0f : mass_, inertia);
        body_->updateInertiaTensor();
    }
    int flags = body_->getCollisionFlags();
    if (kinematic_) {
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body_->setActivationState(DISABLE_DEACTIVATION);
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Forced because a plain setActivationState is ignored once DISABLE_DEACTIVATION is set,
        // and a body leaving kinematic mode would never sleep again.
        body_->forceActivationState(ACTIVE_TAG);
    }
    body_->setDamping(DampingOfDrag(drag_), DampingOfDrag(angularDrag_));
    body_->setLinearFactor(Factors(constraints_, kFreezePositionX, kFreezePositionY, kFreezePositionZ));
    body_->setAngularFactor(Factors(constraints_, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ));
    btVector3 gravity = useGravity_ ? World().Native().getGravity() : btVector3(0, 0, 0);
    // The flag must be set before the body is added again: without it addRigidBody would replace
    // the zero gravity with the world's.
    body_->setFlags(useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(gravity);
    // Re-add so the broadphase sees a change between static, kinematic and dynamic.
    if (registered_) {
        World().Native().removeRigidBody(body_);
        World().Native().addRigidBody(body_);
    }
}

}  // namespace engine
