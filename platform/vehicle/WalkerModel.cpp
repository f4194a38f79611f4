/*
 * Moves an upright capsule through a Bullet world as a walking character. Move input and camera
 * yaw are only stored when set; Step turns them into a ground velocity, limits how fast the body
 * may approach it and turns the body towards it. The position itself changes when the world is
 * stepped afterwards. Callers give and get positions at the feet, while the body's origin lies
 * half the height above. The world must outlive the walker, whose destructor still uses it.
 */
#include "platform/vehicle/WalkerModel.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/math/PortableMath.h"

namespace platform::vehicle {

namespace {

const btVector3 kWorldUp(0, 1, 0);
// How far below the feet the ground still counts as under them (steps, small bumps).
constexpr float kGroundReach = 0.1f;

// Finds the nearest hit while skipping the walker's own body, inside which the ray starts, and
// objects without contact response, which cannot carry anyone.
class OthersRayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    OthersRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self_(self) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        if (result.m_collisionObject == self_ || !result.m_collisionObject->hasContactResponse()) {
            // Returning 1 leaves the ray at full length, so ground behind a skipped object is
            // still found.
            return 1;
        }
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

  private:
    const btCollisionObject* self_;
};

}  // namespace

WalkerModel::WalkerModel(btDiscreteDynamicsWorld& world, const btVector3& feet, WalkerSettings settings)
    : world_(world), settings_(settings) {
    // The radius is limited first because the smallest height depends on it. Radius 0.3 with
    // height 0.4 becomes height 0.6, which is a plain sphere.
    settings_.radius = std::max(settings_.radius, 0.05f);
    settings_.height = std::max(settings_.height, 2 * settings_.radius);
    settings_.mass = std::max(settings_.mass, 1.0f);
    // Bullet takes the length between the cap centres, not the full height: height 1.8 and radius
    // 0.3 give 1.2.
    shape_ = std::make_unique<btCapsuleShape>(settings_.radius, settings_.height - 2 * settings_.radius);
    btVector3 inertia(0, 0, 0);
    shape_->calculateLocalInertia(settings_.mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(settings_.mass, nullptr, shape_.get(), inertia);
    // No friction: the walker sets its own ground speed and must not stick to walls.
    info.m_friction = 0;
    info.m_restitution = 0;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setAngularFactor(0);  // always upright
    world_.addRigidBody(body_.get());
    // Setting a velocity does not wake a sleeping body, so a walker that had dozed off would
    // ignore Step.
    body_->setActivationState(DISABLE_DEACTIVATION);
    Teleport(feet, 0);
}

// The world holds a bare pointer to the body, so it has to let go before the body is destroyed.
WalkerModel::~WalkerModel() {
    world_.removeRigidBody(body_.get());
}

// Both axes are taken or neither: one bad value keeps the whole previous input.
void WalkerModel::SetMoveInput(float horizontal, float vertical) {
    if (std::isfinite(horizontal) && std::isfinite(vertical)) {
        horizontal_ = std::clamp(horizontal, -1.0f, 1.0f);
        vertical_ = std::clamp(vertical, -1.0f, 1.0f);
    }
}

void WalkerModel::SetCameraYaw(float radians) {
    if (std::isfinite(radians)) {
        cameraYaw_ = radians;
    }
}

// Any value that is not finite leaves the walker entirely as it was. For a height of 1.8, feet at
// y = 0 put the body's origin at 0.9.
void WalkerModel::Teleport(const btVector3& feet, float facingYaw) {
    if (!std::isfinite(feet.x()) || !std::isfinite(feet.y()) || !std::isfinite(feet.z()) ||
        !std::isfinite(facingYaw)) {
        return;
    }
    facing_ = facingYaw;
    const btTransform place(btQuaternion(kWorldUp, facing_), feet + kWorldUp * (settings_.height / 2));
    body_->setWorldTransform(place);
    // Bullet keeps a separate transform and velocity for interpolation; old values there would
    // blend the former place into the new one.
    body_->setInterpolationWorldTransform(place);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    // Lets ray tests find the body at its new place before the next world step.
    world_.updateSingleAabb(body_.get());
}

btVector3 WalkerModel::Position() const {
    return body_->getWorldTransform().getOrigin() - kWorldUp * (settings_.height / 2);
}

btVector3 WalkerModel::Velocity() const {
    return body_->getLinearVelocity();
}

void WalkerModel::Step(double dt) {
    if (!std::isfinite(dt) || dt <= 0) {
        return;
    }
    const float h = static_cast<float>(dt);
    grounded_ = ProbeGround();
    const btVector3 wanted = WantedVelocity();
    const btVector3 velocity = body_->getLinearVelocity();
    const btVector3 ground(velocity.x(), 0, velocity.z());
    // The largest speed change in this step. With acceleration 20 and dt 0.02 it is 0.4 m/s on the
    // ground, and airControl scales it in the air. Slowing down without input obeys the same
    // limit.
    const float reach = settings_.acceleration * (grounded_ ? 1 : settings_.airControl) * h;
    btVector3 change = wanted - ground;
    if (change.length() > reach) {
        change *= reach / change.length();
    }
    const btVector3 next = ground + change;
    // Only the ground speed is ours; gravity and the ground keep the vertical speed.
    body_->setLinearVelocity(btVector3(next.x(), velocity.y(), next.z()));
    // A near-zero direction has no heading, so a walker without input keeps its facing.
    if (wanted.length2() > 1e-6f) {
        Face(wanted, h);
    }
}

btVector3 WalkerModel::WantedVelocity() const {
    float sine = 0, cosine = 0;
    engine::math::SinCos(cameraYaw_, sine, cosine);
    const btVector3 forward(sine, 0, cosine);
    // The world is left-handed, as the screen shows it: +X is right of +Z.
    const btVector3 right = kWorldUp.cross(forward);
    btVector3 wanted = right * horizontal_ + forward * vertical_;
    // Only longer vectors are cut, so a half-pressed stick still walks at half speed.
    if (wanted.length2() > 1) {
        wanted.normalize();  // diagonals are no faster
    }
    return wanted * settings_.walkSpeed;
}

// Casts one ray from the centre to kGroundReach below the feet, so only what lies under the
// capsule's middle counts as ground.
bool WalkerModel::ProbeGround() const {
    const btVector3 centre = body_->getWorldTransform().getOrigin();
    const btVector3 below = centre - kWorldUp * (settings_.height / 2 + kGroundReach);
    OthersRayCallback callback(centre, below, body_.get());
    world_.rayTest(centre, below, callback);
    return callback.hasHit();
}

// Swapping the usual Atan2 arguments makes yaw 0 face +Z, matching WantedVelocity. The remainder
// picks the shorter way round: from 3.0 to -3.0 it turns by +0.28 instead of -6. The step must not
// be negative, as std::clamp needs ordered bounds.
void WalkerModel::Face(const btVector3& direction, float dt) {
    const float goal = engine::math::Atan2(direction.x(), direction.z());
    const float turn = std::remainder(goal - facing_, SIMD_2_PI);
    const float step = settings_.turnRate * dt;
    facing_ = std::remainder(facing_ + std::clamp(turn, -step, step), SIMD_2_PI);
    ApplyTransform();
}

// Writes the rotation directly, since the zero angular factor keeps physics from turning the body;
// place and velocity stay.
void WalkerModel::ApplyTransform() {
    btTransform place = body_->getWorldTransform();
    place.setRotation(btQuaternion(kWorldUp, facing_));
    body_->setWorldTransform(place);
}

}  // namespace platform::vehicle
