#include "platform/vehicle/VehicleModel.h"

#include "engine/log/Log.h"
#include "engine/math/PortableMath.h"
#include "engine/physics/BulletConvert.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::vehicle {

namespace {

const btVector3 kWorldUp(0, 1, 0);
// In chassis space +Y is up and +Z is forward, so the wheel rays point down and the axle lies
// along X.
const btVector3 kWheelDirection(0, -1, 0);
const btVector3 kWheelAxle(-1, 0, 0);

constexpr float kMetresPerSecondToKmh = 3.6f;
constexpr float kStandardGravity = 9.81f;
constexpr float kPedalDeadZone = 0.01f;
// Drive force fades to nothing over this band below the top speed, so the car settles there.
constexpr float kTopSpeedBandKmh = 5;
// Rolling resistance fades in over this speed so it cannot rock a stopped car back and forth.
constexpr float kRollingFadeSpeed = 0.5f;
// Headroom for landings: the suspension may push several times the car's weight.
constexpr float kSuspensionForceHeadroom = 6;
// Tilted past 60 degrees counts as overturned; a reset is for cars that have come to rest.
constexpr float kOverturnedCosine = 0.5f;
constexpr float kResetMaxSpeed = 2;
// Brakes act at the tyres, below the centre of mass, and pitch the car forwards; they are held
// to this share of the deceleration that would tip it over its front wheels.
constexpr float kBrakePitchMargin = 0.7f;
// Levelling aims for a tilt rate proportional to the tilt (per second), and moves the body's
// tilt spin that way at this rate (per second), so it neither snaps nor overshoots.
constexpr float kLevelGain = 4;
constexpr float kLevelResponse = 10;

bool Finite(float value) {
    return std::isfinite(value);
}
bool Finite(const btVector3& v) {
    return Finite(v.x()) && Finite(v.y()) && Finite(v.z());
}
bool Finite(const btQuaternion& q) {
    return Finite(q.x()) && Finite(q.y()) && Finite(q.z()) && Finite(q.w());
}

// Lands exactly on the target once it is within reach: from 0 towards 1 with a step of 0.1 gives
// 0.1, and from 0.95 gives 1. maxStep must not be negative, or the clamp bounds would cross.
float MoveTowards(float current, float target, float maxStep) {
    return current + std::clamp(target - current, -maxStep, maxStep);
}

// A locked axis gets factor 0 and a free one 1, the form Bullet multiplies velocities and forces
// by.
btVector3 FactorOf(AxisLock lock) {
    return btVector3(lock.x ? 0.0f : 1.0f, lock.y ? 0.0f : 1.0f, lock.z ? 0.0f : 1.0f);
}

// Reads the curve by straight lines between its points, which must be in rising order of speed.
// Below the first point and above the last the force stays at that point's value, and an empty
// curve gives no force.
float CurveForce(const std::vector<TorquePoint>& curve, float speedKmh) {
    if (curve.empty()) {
        return 0;
    }
    if (speedKmh <= curve.front().speedKmh) {
        return curve.front().force;
    }
    for (size_t i = 1; i < curve.size(); ++i) {
        const TorquePoint& a = curve[i - 1];
        const TorquePoint& b = curve[i];
        if (speedKmh < b.speedKmh) {
            // Between 8000 at 0 km/h and 4000 at 100 km/h, a speed of 25 gives t = 0.25 and a
            // force of 7000. The divisor is above zero even when two points share a speed, because
            // the speed has already passed a and is still below b.
            const float t = (speedKmh - a.speedKmh) / (b.speedKmh - a.speedKmh);
            return a.force + (b.force - a.force) * t;
        }
    }
    return curve.back().force;
}

// A surface turned further than this (60 degrees) from square to a wheel's ray is a wall, not ground
// under it.
constexpr float kSteepestGroundCosine = 0.5f;

// Ray hits that count as ground: anything solid except the car's own chassis, and no wall. The chassis
// and triggers are turned away before Bullet intersects the ray with their shapes: every wheel ray starts
// inside the chassis, and testing it against the chassis cost more than testing it against the road. A
// wheel over a jump's gap reaches the landing's end face: held there as ground, it hangs the car on the
// edge.
class GroundRayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    GroundRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), skip_(skip) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == skip_ || !object->hasContactResponse()) {
            return false;
        }
        return ClosestRayResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        const btVector3 back = (m_rayFromWorld - m_rayToWorld).normalized();
        if (normal.normalized().dot(back) < kSteepestGroundCosine) {
            return 1;
        }
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

  private:
    const btCollisionObject* skip_;
};

// Deceleration at which braking would lift the rear and tip the car over its front contacts.
float TipDeceleration(const VehicleTuning& tuning, float gravity) {
    float reach = 0;
    float height = 0;
    int fronts = 0;
    for (const WheelPlacement& wheel : tuning.wheels) {
        if (wheel.front) {
            reach += wheel.connection.z();
            height += tuning.suspensionRestLength + tuning.wheelRadius - wheel.connection.y();
            ++fronts;
        }
    }
    // With no front wheels, or with their contacts not ahead of the centre of mass, there is
    // nothing to tip over, so the limit is set out of reach.
    if (fronts == 0 || reach <= 0 || height <= 0) {
        return std::numeric_limits<float>::max();
    }
    // Both sums run over the same wheels, so their ratio equals that of the averages. Contacts 1.2
    // m ahead of and 0.6 m below the centre of mass give twice gravity, about 19.6 m/s² on Earth.
    return gravity * reach / height;
}

}  // namespace

// Bullet's default raycaster can hit the chassis the wheel rays start in, and trigger volumes.
class ChassisRaycaster : public btVehicleRaycaster {
  public:
    ChassisRaycaster(btCollisionWorld& world, const btCollisionObject* chassis)
        : world_(world), chassis_(chassis) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        GroundRayCallback callback(from, to, chassis_);
        world_.rayTest(from, to, callback);
        // A null return tells Bullet that this wheel is in the air.
        if (!callback.hasHit()) {
            return nullptr;
        }
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

  private:
    btCollisionWorld& world_;
    const btCollisionObject* chassis_;
};

VehicleModel::VehicleModel(btDiscreteDynamicsWorld& world, const VehicleTuning& tuning,
                           const btTransform& start)
    : world_(world), tuning_(tuning) {
    if (!Accepts(tuning)) {
        return;
    }
    // Set before Build, because the Teleport that ends Build returns at once on an invalid model.
    valid_ = true;
    Build(start);
}

VehicleModel::~VehicleModel() {
    if (!valid_) {
        return;
    }
    // The world holds a plain pointer to the body, so it has to forget it before the body is
    // freed.
    world_.removeRigidBody(body_.get());
}

// Refuses what the build cannot do without: Bullet treats a body of zero mass as static, and the
// suspension limit is divided by the number of wheels. Only the first fault found is logged.
bool VehicleModel::Accepts(const VehicleTuning& tuning) {
    const char* fault = nullptr;
    if (tuning.wheels.empty()) {
        fault = "has no wheels";
    } else if (!Finite(tuning.mass) || tuning.mass <= 0) {
        fault = "has no mass";
    } else if (!Finite(tuning.wheelRadius) || tuning.wheelRadius <= 0) {
        fault = "has no wheel radius";
    }
    if (fault != nullptr) {
        engine::Log::Error("Vehicle tuning \"" + tuning.name + "\" " + fault + ": no vehicle built");
        return false;
    }
    return true;
}

void VehicleModel::Build(const btTransform& start) {
    // The box sits inside a compound so that it can be offset. The body's origin stays the centre
    // of mass, so raising the box lowers the weight relative to it.
    box_ = std::make_unique<btBoxShape>(tuning_.chassisHalfExtents);
    shape_ = std::make_unique<btCompoundShape>();
    btTransform boxPlace = btTransform::getIdentity();
    boxPlace.setOrigin(tuning_.chassisOffset);
    shape_->addChildShape(boxPlace, box_.get());

    mass_ = tuning_.mass;
    btVector3 inertia(0, 0, 0);
    shape_->calculateLocalInertia(mass_, inertia);
    // There is no motion state, so the pose is read from and written to the body itself, as
    // Transform and Teleport do.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get(), inertia);
    info.m_startWorldTransform = start;
    info.m_friction = 0.5f;
    body_ = std::make_unique<btRigidBody>(info);
    AddBody();

    btRaycastVehicle::btVehicleTuning wheelTuning;
    wheelTuning.m_suspensionStiffness = tuning_.suspensionStiffness;
    wheelTuning.m_suspensionCompression = tuning_.suspensionCompression;
    wheelTuning.m_suspensionDamping = tuning_.suspensionDamping;
    // The tuning is in metres and Bullet wants centimetres: 0.2 m becomes 20.
    wheelTuning.m_maxSuspensionTravelCm = tuning_.suspensionTravel * 100;
    wheelTuning.m_frictionSlip = tuning_.frictionSlip;
    // Limits are set from gravity; a world still without it gets standard gravity's.
    const float gravity = std::max(world_.getGravity().length(), kStandardGravity);
    // For 1200 kg on four wheels at 9.81 m/s² this allows 6 * 1200 * 9.81 / 4 = 17658 N per wheel.
    wheelTuning.m_maxSuspensionForce =
        kSuspensionForceHeadroom * mass_ * gravity / static_cast<float>(tuning_.wheels.size());

    raycaster_ = std::make_unique<ChassisRaycaster>(world_, body_.get());
    vehicle_ = std::make_unique<btRaycastVehicle>(wheelTuning, body_.get(), raycaster_.get());
    // The right, up and forward axes are X, Y and Z, in that order.
    vehicle_->setCoordinateSystem(0, 1, 2);
    // Wheels are added in the order of the tuning, so one index serves both tuning_.wheels and
    // Bullet's wheels everywhere below.
    for (const WheelPlacement& wheel : tuning_.wheels) {
        btWheelInfo& added =
            vehicle_->addWheel(wheel.connection, kWheelDirection, kWheelAxle, tuning_.suspensionRestLength,
                               tuning_.wheelRadius, wheelTuning, wheel.front);
        added.m_rollInfluence = tuning_.rollInfluence;
    }
    nitro_ = tuning_.nitroCapacity;
    maxBrakeDeceleration_ = TipDeceleration(tuning_, gravity) * kBrakePitchMargin;
    // The body already stands here; this clears the suspension and gives the wheels valid
    // transforms before the first step.
    Teleport(start.getOrigin(), start.getRotation());
}

void VehicleModel::AddBody() {
    world_.addRigidBody(body_.get());
    // A parked car must still wake when something hits it or its inputs change.
    body_->setActivationState(DISABLE_DEACTIVATION);
}

void VehicleModel::SetThrottle(float value) {
    // Without control the value is dropped, not kept for later. NaN or infinity leaves the last
    // good input in place, since clamping would not remove NaN.
    if (playerControl_ && Finite(value)) {
        inputs_.throttle = std::clamp(value, -1.0f, 1.0f);
    }
}

void VehicleModel::SetSteer(float value) {
    if (playerControl_ && Finite(value)) {
        inputs_.steer = std::clamp(value, -1.0f, 1.0f);
    }
}

void VehicleModel::SetBoost(float value) {
    if (playerControl_ && Finite(value)) {
        inputs_.boost = std::clamp(value, 0.0f, 2.0f);
    }
}

// Unlike throttle, steer and boost, the brakes are taken without control too, so a car nobody
// drives can still be held.
void VehicleModel::SetBrake(float value) {
    if (Finite(value)) {
        inputs_.brake = std::clamp(value, 0.0f, 1.0f);
    }
}

void VehicleModel::SetHandBrake(float value) {
    if (Finite(value)) {
        inputs_.handBrake = std::clamp(value, 0.0f, 1.0f);
    }
}

void VehicleModel::SetClutch(float value) {
    if (Finite(value)) {
        inputs_.clutch = std::clamp(value, 0.0f, 1.0f);
    }
}

void VehicleModel::ApplyClutch() {
    // Jumps straight to what the pedal asks, where UpdateClutch moves there at a limited rate: a
    // pedal at 0.3 gives engagement 0.7 at once.
    clutchEngagement_ = 1 - inputs_.clutch;
}

void VehicleModel::SetPlayerControl(bool enabled) {
    playerControl_ = enabled;
    // Cleared because the setters now refuse new values, and an old throttle would otherwise keep
    // driving. The brakes keep theirs.
    if (!enabled) {
        inputs_.throttle = 0;
        inputs_.steer = 0;
        inputs_.boost = 0;
    }
}

void VehicleModel::SetKinematic(bool kinematic) {
    if (!valid_ || kinematic == kinematic_) {
        return;
    }
    kinematic_ = kinematic;
    // Bullet chooses a body's collision group when it is added, by whether it is dynamic, so the
    // body is taken out and added again around the change.
    world_.removeRigidBody(body_.get());
    int flags = body_->getCollisionFlags();
    if (kinematic) {
        // Zero mass makes Bullet flag the body as static, which is why the static flag is masked
        // out as the kinematic one is set.
        body_->setMassProps(0, btVector3(0, 0, 0));
        flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        body_->setCollisionFlags(flags);
    } else {
        body_->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Works only because kinematic_ is already false here; otherwise SetMass would store the
        // mass and leave the body without it.
        SetMass(mass_);
    }
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    boosting_ = false;
    AddBody();
}

void VehicleModel::SetMass(float mass) {
    if (!valid_ || !Finite(mass) || mass <= 0) {
        return;
    }
    // Stored even while kinematic, so a mass set in that state takes effect when the body becomes
    // dynamic again.
    mass_ = mass;
    if (kinematic_) {
        return;
    }
    btVector3 inertia(0, 0, 0);
    shape_->calculateLocalInertia(mass, inertia);
    body_->setMassProps(mass, inertia);
    // Brings the world-space inertia in line now, so impulses applied before the next world step
    // use the new mass.
    body_->updateInertiaTensor();
}

void VehicleModel::SetBodyDrag(float drag, float angularDrag) {
    if (!valid_ || !Finite(drag) || !Finite(angularDrag) || drag < 0 || angularDrag < 0)
        return;
    body_->setDamping(engine::DampingOfDrag(drag), engine::DampingOfDrag(angularDrag));
}

void VehicleModel::SetPositionConstraints(AxisLock lock) {
    positionLock_ = lock;
    ApplyFactors();
}

void VehicleModel::SetRotationConstraints(AxisLock lock) {
    rotationLock_ = lock;
    ApplyFactors();
}

void VehicleModel::ClearConstraints() {
    positionLock_ = {};
    rotationLock_ = {};
    ApplyFactors();
}

void VehicleModel::ApplyFactors() {
    if (!valid_) {
        return;
    }
    body_->setLinearFactor(FactorOf(positionLock_));
    body_->setAngularFactor(FactorOf(rotationLock_));
}

// Bullet scales impulses and forces by the factors but not velocities set directly, so the velocity
// along a locked axis is dropped as the step begins. A lock set and cleared between two steps thus
// leaves a moving car as it was.
void VehicleModel::HoldLockedAxes() {
    body_->setLinearVelocity(body_->getLinearVelocity() * body_->getLinearFactor());
    body_->setAngularVelocity(body_->getAngularVelocity() * body_->getAngularFactor());
}

void VehicleModel::Teleport(const btVector3& position, const btQuaternion& rotation) {
    // A quaternion of almost no length holds no direction and cannot be normalized.
    if (!valid_ || !Finite(position) || !Finite(rotation) || rotation.length2() < 1e-6f) {
        return;
    }
    const btTransform place(rotation.normalized(), position);
    body_->setWorldTransform(place);
    // Bullet works out a kinematic body's velocity from the gap between these two transforms, so
    // an old one here would turn the jump into a huge speed.
    body_->setInterpolationWorldTransform(place);
    const btVector3 zero(0, 0, 0);
    body_->setLinearVelocity(zero);
    body_->setAngularVelocity(zero);
    body_->setInterpolationLinearVelocity(zero);
    body_->setInterpolationAngularVelocity(zero);
    body_->clearForces();
    // Wheels are placed now, or WheelTransform would report the old spot until the next step.
    vehicle_->resetSuspension();
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        vehicle_->updateWheelTransform(i, false);
    }
    // Refreshes the broadphase box, so rays and queries made before the next world step find the
    // car in its new place.
    world_.updateSingleAabb(body_.get());
}

bool VehicleModel::Reset() {
    if (!valid_ || kinematic_) {
        return false;
    }
    if (!Overturned()) {
        return false;
    }
    const btVector3 up = Up();
    // Keep the heading: the nose, or for a car standing on its nose or tail, its roof.
    const btVector3 forward = Forward();
    btVector3 heading = std::abs(forward.y()) < 0.9f ? forward : (forward.y() < 0 ? up : -up);
    heading.setY(0);
    if (heading.length2() < 1e-6f) {
        heading = btVector3(0, 0, 1);
    }
    const float yaw = engine::math::Atan2(heading.x(), heading.z());
    Teleport(Position() + kWorldUp * tuning_.resetLift, btQuaternion(kWorldUp, yaw));
    return true;
}

bool VehicleModel::Overturned() const {
    return valid_ && Up().dot(kWorldUp) <= kOverturnedCosine && LinearVelocity().length() <= kResetMaxSpeed;
}

// The length of the whole velocity, so reversing and falling read as positive; ForwardSpeed keeps
// the sign.
float VehicleModel::Speed() const {
    return valid_ ? LinearVelocity().length() * kMetresPerSecondToKmh : 0;
}

void VehicleModel::SetSpeed(float kmh) {
    if (!valid_ || kinematic_ || !Finite(kmh) || kmh < 0) {
        return;
    }
    const btVector3 velocity = LinearVelocity();
    const float current = velocity.length();
    const float target = kmh / kMetresPerSecondToKmh;
    // A moving car keeps its direction: at 10 m/s, 72 km/h asks for 20 m/s and doubles the
    // velocity. A standing car has no direction to scale, so it leaves along its nose, without any
    // part along a locked axis.
    const btVector3 next =
        current > 1e-3f ? velocity * (target / current) : Forward() * target * body_->getLinearFactor();
    body_->setLinearVelocity(next);
}

std::string VehicleModel::SpeedText() const {
    // In double: 24.3 m/s must read 87, and whole speeds must not drop to the number below.
    const double kmh = static_cast<double>(valid_ ? LinearVelocity().length() : 0) * 3.6;
    // The cast cuts off the fraction, so 87.9 reads 87.
    return std::to_string(static_cast<long long>(kmh)) + " KM/H";
}

// In metres per second, below 0 when rolling backwards; sideways and vertical motion across the
// nose does not count.
float VehicleModel::ForwardSpeed() const {
    return valid_ ? LinearVelocity().dot(Forward()) : 0;
}

btTransform VehicleModel::Transform() const {
    return valid_ ? body_->getWorldTransform() : btTransform::getIdentity();
}

btVector3 VehicleModel::Position() const {
    return Transform().getOrigin();
}

btVector3 VehicleModel::Forward() const {
    // The columns of the basis are the car's own axes in world space; column 2 is its Z.
    return Transform().getBasis().getColumn(2);
}

btVector3 VehicleModel::Up() const {
    return Transform().getBasis().getColumn(1);
}

btVector3 VehicleModel::LinearVelocity() const {
    return valid_ ? body_->getLinearVelocity() : btVector3(0, 0, 0);
}

btVector3 VehicleModel::AngularVelocity() const {
    return valid_ ? body_->getAngularVelocity() : btVector3(0, 0, 0);
}

int VehicleModel::WheelCount() const {
    return valid_ ? vehicle_->getNumWheels() : 0;
}

// Counts the contacts found by the latest update of the wheels, not by a fresh ray cast.
int VehicleModel::WheelsOnGround() const {
    int count = 0;
    for (int i = 0; i < WheelCount(); ++i) {
        count += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
    }
    return count;
}

btTransform VehicleModel::WheelTransform(int wheel) const {
    if (wheel < 0 || wheel >= WheelCount()) {
        return btTransform::getIdentity();
    }
    return vehicle_->getWheelTransformWS(wheel);
}

float VehicleModel::Wheelbase() const {
    float front = 0;
    float rear = 0;
    int fronts = 0;
    for (const WheelPlacement& wheel : tuning_.wheels) {
        (wheel.front ? front : rear) += wheel.connection.z();
        fronts += wheel.front ? 1 : 0;
    }
    const int rears = static_cast<int>(tuning_.wheels.size()) - fronts;
    if (fronts == 0 || rears == 0) {
        return 2 * tuning_.chassisHalfExtents.z();
    }
    return std::abs(front / static_cast<float>(fronts) - rear / static_cast<float>(rears));
}

float VehicleModel::SteerLimitRadians() const {
    const float fade =
        tuning_.steerFadeSpeedKmh > 0 ? std::clamp(Speed() / tuning_.steerFadeSpeedKmh, 0.0f, 1.0f) : 1.0f;
    // Angles of 35 at rest and 10 at a fade speed of 100 km/h give 22.5 at 50 km/h. A fade speed
    // of 0 or less uses the at-speed angle throughout.
    const float degrees =
        tuning_.steerAngleDegrees + (tuning_.steerAngleAtSpeedDegrees - tuning_.steerAngleDegrees) * fade;
    return degrees * SIMD_RADS_PER_DEG;
}

void VehicleModel::Step(double dt) {
    if (!valid_ || !std::isfinite(dt) || dt <= 0) {
        return;
    }
    const float h = static_cast<float>(dt);
    UpdateNitro(h);
    if (kinematic_) {
        return;
    }
    HoldLockedAxes();
    UpdateClutch(h);
    ApplySteering(h);
    ApplyDriveAndBrakes(h);
    // Updated here rather than as a world action, so its impulses land before the world
    // integrates: a car at rest then reads zero speed instead of its suspension's last kick.
    vehicle_->updateVehicle(h);
    ApplyResistance();
    ApplyNitro();
    if (canBalance_) {
        Level(h);
    }
}

bool VehicleModel::Driven(int wheel) const {
    const bool front = tuning_.wheels[static_cast<size_t>(wheel)].front;
    switch (tuning_.drive) {
        case DriveLayout::Front:
            return front;
        case DriveLayout::Rear:
            return !front;
        case DriveLayout::All:
            return true;
    }
    return false;
}

// Gives the total force for all driven wheels, negative in reverse because the throttle's sign is
// carried through. Motion against the chosen direction counts as speed 0, so the car gets the
// curve's starting force while it turns round.
float VehicleModel::DriveForce(float throttle, float forwardKmh) const {
    if (throttle > 0) {
        const float speed = std::max(forwardKmh, 0.0f);
        // With a top speed of 120 km/h, full force lasts up to 115, 118 leaves 0.4 of it, and 120
        // or more leaves none.
        const float limit = std::clamp((tuning_.topSpeedKmh - speed) / kTopSpeedBandKmh, 0.0f, 1.0f);
        return throttle * CurveForce(tuning_.torqueCurve, speed) * limit;
    }
    if (throttle < 0) {
        const float speed = std::max(-forwardKmh, 0.0f);
        const float limit = std::clamp((tuning_.reverseTopSpeedKmh - speed) / kTopSpeedBandKmh, 0.0f, 1.0f);
        return throttle * tuning_.reverseForceFraction * CurveForce(tuning_.torqueCurve, speed) * limit;
    }
    return 0;
}

void VehicleModel::UpdateNitro(float dt) {
    // Holding the boost on an empty tank refills nothing, so the flame cannot flicker.
    const bool wanted = nitroEnabled_ && inputs_.boost > 1;
    // Boosting drains the tank and released boost refills it; boost held without effect, as with
    // the engine off, changes nothing.
    boosting_ = wanted && engineRunning_ && !kinematic_ && nitro_ > 0;
    if (boosting_) {
        nitro_ = std::max(0.0f, nitro_ - tuning_.nitroDrain * dt);
    } else if (!wanted) {
        nitro_ = std::min(tuning_.nitroCapacity, nitro_ + tuning_.nitroRefill * dt);
    }
}

void VehicleModel::UpdateClutch(float dt) {
    // Engagement is the reverse of the pedal: 1 passes the full drive force on, and a fully
    // pressed clutch takes it to 0.
    clutchEngagement_ = MoveTowards(clutchEngagement_, 1 - inputs_.clutch, tuning_.clutchRate * dt);
}

void VehicleModel::ApplySteering(float dt) {
    // The rate limits how fast the wheels can turn: 4 per second in a 0.02 s step moves the
    // position by at most 0.08.
    steerPosition_ = MoveTowards(steerPosition_, inputs_.steer, tuning_.steerRate * dt);
    // Bullet turns a wheel with a positive angle towards +X, the car's left.
    const float angle = -steerPosition_ * SteerLimitRadians();
    for (int i = 0; i < WheelCount(); ++i) {
        vehicle_->setSteeringValue(tuning_.wheels[static_cast<size_t>(i)].front ? angle : 0, i);
    }
}

void VehicleModel::ApplyDriveAndBrakes(float dt) {
    // Bullet ignores a wheel's brake while that wheel has drive force, so pedals cut the drive.
    const bool braking = inputs_.brake > kPedalDeadZone;
    const bool handBraking = inputs_.handBrake > kPedalDeadZone;
    // The foot brake cuts the drive of the whole car, while the handbrake below cuts it at the
    // rear wheels only, so a front-driven car can still pull against it.
    const float throttle = engineRunning_ && !braking ? inputs_.throttle : 0;
    const float total = DriveForce(throttle, ForwardSpeed() * kMetresPerSecondToKmh) * clutchEngagement_;
    int driven = 0;
    for (int i = 0; i < WheelCount(); ++i) {
        driven += Driven(i) ? 1 : 0;
    }
    // Shared among all driven wheels before the handbrake is looked at, so what the rear wheels
    // lose is not passed on to the front ones.
    const float perWheel = driven > 0 ? total / static_cast<float>(driven) : 0;
    const float brakeScale = BrakeScale();
    for (int i = 0; i < WheelCount(); ++i) {
        const bool rear = !tuning_.wheels[static_cast<size_t>(i)].front;
        const bool drives = Driven(i) && !(rear && handBraking);
        vehicle_->applyEngineForce(drives ? perWheel : 0, i);
        // Bullet's brake is the largest impulse the wheel may take in one step.
        vehicle_->setBrake(BrakeForce(i) * brakeScale * dt, i);
    }
}

// The foot brake works equally on each wheel and the handbrake adds to the rear ones. Without
// scaling for tipping yet, which BrakeScale works out from the sum of these.
float VehicleModel::BrakeForce(int wheel) const {
    const bool rear = !tuning_.wheels[static_cast<size_t>(wheel)].front;
    return inputs_.brake * tuning_.brakeForce + (rear ? inputs_.handBrake * tuning_.handBrakeForce : 0);
}

float VehicleModel::BrakeScale() const {
    float total = 0;
    for (int i = 0; i < WheelCount(); ++i) {
        total += BrakeForce(i);
    }
    const float limit = maxBrakeDeceleration_ * mass_;
    // For 1000 kg limited to 7 m/s², the wheels may share 7000 N, so 14000 N asked for gives a
    // scale of 0.5. One scale for the whole car keeps the balance of front to rear.
    return total > limit ? limit / total : 1;
}

void VehicleModel::ApplyResistance() {
    const btVector3 velocity = LinearVelocity();
    // Air drag grows with the square of speed and works in the air too: a coefficient of 0.4 at 30
    // m/s gives 360 N against the motion.
    btVector3 force = -velocity * (tuning_.dragCoefficient * velocity.length());
    const int onGround = WheelsOnGround();
    const float forward = ForwardSpeed();
    if (onGround > 0 && std::abs(forward) > 1e-3f) {
        const float weight = mass_ * body_->getGravity().length();
        // Rolling resistance comes only from wheels that touch: two of four on the ground give
        // half of it.
        const float share = static_cast<float>(onGround) / static_cast<float>(WheelCount());
        // At 0.25 m/s half the resistance applies, and from 0.5 m/s upwards all of it.
        const float fade = std::min(1.0f, std::abs(forward) / kRollingFadeSpeed);
        force -=
            Forward() * (std::copysign(1.0f, forward) * tuning_.rollingResistance * weight * share * fade);
    }
    body_->applyCentralForce(force);
}

void VehicleModel::ApplyNitro() {
    if (boosting_) {
        // Boost above 1 sets the strength: 1.5 gives half the nitro force and 2 the full force.
        const float amount = std::min(1.0f, inputs_.boost - 1);
        body_->applyCentralForce(Forward() * (tuning_.nitroForce * amount));
    }
}

void VehicleModel::Level(float dt) {
    // On the ground the wheels follow the surface; levelling there would fight slopes.
    if (WheelsOnGround() > 0) {
        return;
    }
    const btVector3 up = Up();
    const btVector3 axis = up.cross(kWorldUp);
    const float sine = axis.length();
    const float tilt = engine::math::Atan2(sine, up.dot(kWorldUp));
    const float rate = std::min(tilt * kLevelGain, tuning_.levelRateDegrees * SIMD_RADS_PER_DEG);
    btVector3 target(0, 0, 0);
    if (sine > 1e-4f) {
        target = axis * (rate / sine);
    } else if (up.dot(kWorldUp) < 0) {
        target = Forward() * rate;  // exactly upside down: roll over either way
    }
    const btVector3 spin = body_->getAngularVelocity();
    const btVector3 yawSpin = kWorldUp * spin.dot(kWorldUp);
    btVector3 tiltSpin = spin - yawSpin;
    tiltSpin += (target - tiltSpin) * std::min(1.0f, kLevelResponse * dt);
    body_->setAngularVelocity((yawSpin + tiltSpin) * body_->getAngularFactor());
}

}  // namespace platform::vehicle
