#include "platform/vehicle/Autopilot.h"

#include "platform/vehicle/VehicleModel.h"

#include "engine/log/Log.h"
#include "engine/math/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace platform::vehicle {

namespace {

const btVector3 kWorldUp(0, 1, 0);
constexpr float kKmhPerMetrePerSecond = 3.6f;
// Slower points further than this are too far ahead to brake for yet.
constexpr float kPlanningHorizon = 250;
// Further than any car drives in one step: it was put somewhere else.
constexpr float kMovedMetres = 4;
// Metres of distance a leg running square to the car's facing counts as, when finding the leg: a
// respawn just after a turn stands near the turn's legs too, but faces along the leg after it.
constexpr float kCrossingPenalty = 15;
// Metres of cost within which a leg counts as about as near as the nearest.
constexpr float kRejoinSlack = 4;

btVector3 Flat(const btVector3& v) {
    return btVector3(v.x(), 0, v.z());
}

bool Finite(const PathPoint& point) {
    const btVector3& p = point.position;
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::isfinite(p.z()) &&
           std::isfinite(point.speedKmh);
}

// An empty result means the path is accepted; otherwise it is the line to log.
std::string Refusal(const std::vector<PathPoint>& path) {
    if (path.size() < 2) {
        return "Autopilot path has " + std::to_string(path.size()) + " point(s); it needs at least 2";
    }
    for (size_t i = 0; i < path.size(); ++i) {
        if (!Finite(path[i])) {
            return "Autopilot path point " + std::to_string(i) + " is not a finite number";
        }
    }
    return {};
}

}  // namespace

Autopilot::Autopilot(VehicleModel& vehicle, std::vector<PathPoint> path, AutopilotSettings settings)
    : vehicle_(vehicle), path_(std::move(path)), settings_(settings) {
    // valid_ stays false on refusal, which makes Step return before it indexes path_[leg_ + 1], a
    // point a short path lacks.
    const std::string refusal = Refusal(path_);
    if (!refusal.empty()) {
        engine::Log::Error(refusal);
        path_.clear();
        return;
    }
    valid_ = true;
}

void Autopilot::Step() {
    if (!valid_ || !vehicle_.Valid()) {
        return;
    }
    const AutopilotControls controls = Plan();
    vehicle_.SetSteer(controls.steer);
    vehicle_.SetThrottle(controls.throttle);
    vehicle_.SetBrake(controls.brake);
    vehicle_.SetBoost(controls.boost);
}

AutopilotControls Autopilot::Plan() {
    if (!valid_ || !vehicle_.Valid()) {
        return {};
    }
    const btVector3 position = vehicle_.Position();
    if (rejoin_ || (position - lastPosition_).length() > kMovedMetres)
        Locate(position);
    lastPosition_ = position;
    Advance(position);
    if (finished_) {
        targetSpeed_ = 0;
        return Drive(0, vehicle_.Speed(), 0, false);
    }
    const float speed = vehicle_.Speed();
    const float lookAhead =
        std::max(settings_.minLookAhead, speed / kKmhPerMetrePerSecond * settings_.lookAheadTime);
    // Wheels in the air cannot steer; keeping them straight lands the car straight.
    const btVector3 target = LookAheadPoint(position, lookAhead) + LegLeft() * lateralOffset_;
    const Arc arc = ArcTowards(position, target);
    const float steer = vehicle_.WheelsOnGround() > 0 ? SteerAlong(arc, speed) : 0;
    targetSpeed_ = SpeedTarget(position) * speedScale_;
    return Drive(steer, speed, targetSpeed_, path_[leg_].boost);
}

// Projects the position onto the leg as a share of its length: 0 at its start, 1 at its end,
// negative before it and above 1 past it. Sideways distance does not count, so a car passing wide
// of a point still completes the leg.
float Autopilot::Progress(size_t leg, const btVector3& position) const {
    const btVector3 a = Flat(path_[leg].position);
    const btVector3 along = Flat(path_[leg + 1].position) - a;
    const float length2 = along.length2();
    if (length2 < 1e-6f) {
        return 1;  // repeated point: nothing to drive
    }
    return (Flat(position) - a).dot(along) / length2;
}

void Autopilot::Locate(const btVector3& position) {
    rejoin_ = false;
    finished_ = false;
    btVector3 forward = Flat(vehicle_.Forward());
    forward = forward.length2() > 1e-6f ? forward.normalized() : btVector3(0, 0, 0);
    std::vector<float> costs(path_.size() - 1, INFINITY);
    for (size_t leg = 0; leg < costs.size(); ++leg) {
        const btVector3& a = path_[leg].position;
        const btVector3 along = path_[leg + 1].position - a;
        const btVector3 flat = Flat(along);
        if (flat.length2() < 1e-6f)
            continue;
        // Heights count here, so a deck over another part of the course is told apart from it.
        const btVector3 nearest = a + along * std::clamp(Progress(leg, position), 0.0f, 1.0f);
        costs[leg] = (position - nearest).length() + kCrossingPenalty * (1 - forward.dot(flat.normalized()));
    }
    // Of legs about as near, the earliest: a path round a circuit ends where it began, and a car is
    // never further on than it has driven; the legs passed since are left by Advance.
    const float best = *std::min_element(costs.begin(), costs.end());
    leg_ = static_cast<size_t>(
        std::find_if(costs.begin(), costs.end(), [&](float cost) { return cost <= best + kRejoinSlack; }) -
        costs.begin());
}

void Autopilot::Advance(const btVector3& position) {
    // A loop, because one step can pass several short legs, and repeated points count as done at
    // once. On finishing, leg_ stays on the last leg, so leg_ + 1 remains a valid index.
    while (!finished_ && Progress(leg_, position) >= 1) {
        if (leg_ + 2 >= path_.size()) {
            finished_ = true;
        } else {
            ++leg_;
        }
    }
}

// Starts at the car's projection on the current leg, not at the car itself, and walks the given
// distance along the path, using up each leg's length in turn.
btVector3 Autopilot::LookAheadPoint(const btVector3& position, float distance) const {
    const float t = std::clamp(Progress(leg_, position), 0.0f, 1.0f);
    btVector3 from = Flat(path_[leg_].position).lerp(Flat(path_[leg_ + 1].position), t);
    for (size_t next = leg_ + 1; next < path_.size(); ++next) {
        const btVector3 to = Flat(path_[next].position);
        const float length = (to - from).length();
        if (distance <= length) {
            return from + (to - from) * (distance / length);
        }
        distance -= length;
        from = to;
    }
    // Past the end: carry on straight along the last leg.
    const btVector3 last = Flat(path_.back().position) - Flat(path_[path_.size() - 2].position);
    return last.length2() > 1e-6f ? from + last.normalized() * distance : from;
}

btVector3 Autopilot::LegLeft() const {
    const btVector3 along = Flat(path_[leg_ + 1].position) - Flat(path_[leg_].position);
    // For a leg along +Z this gives +X, the left side. A repeated point has no direction, so the
    // lateral offset is dropped there instead of normalizing a zero vector.
    return along.length2() > 1e-6f ? kWorldUp.cross(along.normalized()) : btVector3(0, 0, 0);
}

float Autopilot::SpeedTarget(const btVector3& position) const {
    float target = path_[leg_].speedKmh;
    // Start braking in time for any slower point ahead.
    btVector3 from = Flat(position);
    float distance = 0;
    // The distance is tested before the next point is added, so the first point beyond the horizon
    // is still considered.
    for (size_t next = leg_ + 1; next < path_.size() && distance < kPlanningHorizon; ++next) {
        const btVector3 to = Flat(path_[next].position);
        distance += (to - from).length();
        from = to;
        const float arrival = path_[next].speedKmh / kKmhPerMetrePerSecond;
        // From v² = u² + 2as: a point to be passed at 36 km/h (10 m/s), 30 m ahead, with 5 m/s²
        // allows √(100 + 300) = 20 m/s, or 72 km/h now.
        const float allowed = std::sqrt(arrival * arrival + 2 * settings_.plannedDeceleration * distance);
        target = std::min(target, allowed * kKmhPerMetrePerSecond);
    }
    return target;
}

Autopilot::Arc Autopilot::ArcTowards(const btVector3& position, const btVector3& target) const {
    btVector3 forward = Flat(vehicle_.Forward());
    if (forward.length2() < 1e-6f) {
        return {};
    }
    forward.normalize();
    const btVector3 left = kWorldUp.cross(forward);
    const btVector3 offset = Flat(target) - Flat(position);
    const float ahead = offset.dot(forward);
    const float lateral = offset.dot(left);
    const float distance2 = ahead * ahead + lateral * lateral;
    if (distance2 < 1e-6f) {
        return {};
    }
    return {2 * lateral / distance2, ahead < 0};
}

float Autopilot::SteerAlong(const Arc& arc, float speedKmh) const {
    const float limit = vehicle_.SteerLimitRadians();
    if (limit <= 0) {
        return 0;
    }
    if (arc.behind) {
        return arc.curvature > 0 ? -1.0f : 1.0f;  // full lock towards it
    }
    // No arc sharper than the tyres hold at this speed: sharper only slides the car, and a car handed
    // back off the line at speed would weave from slide to slide. Steering against the body's own turn
    // beyond the arc's rate damps what swing is left.
    const float speed = std::abs(speedKmh) / kKmhPerMetrePerSecond;
    float curvature = arc.curvature;
    if (speed > 1) {
        const float sharpest = settings_.lateralGrip / (speed * speed);
        curvature = std::clamp(curvature, -sharpest, sharpest);
    }
    const float yawRate = vehicle_.AngularVelocity().dot(kWorldUp);
    const float angle = engine::math::Atan(vehicle_.Wheelbase() * curvature) +
                        settings_.yawDamping * (speed * curvature - yawRate);
    return std::clamp(-angle / limit, -1.0f, 1.0f);  // steering +1 is right, the angle is to the left
}

AutopilotControls Autopilot::Drive(float steer, float speedKmh, float target, bool boost) const {
    const float error = target - speedKmh;
    const float brake = std::clamp((-error - settings_.brakeMargin) * settings_.brakeGain, 0.0f, 1.0f);
    const float throttle = brake > 0 ? 0 : std::clamp(error * settings_.throttleGain, 0.0f, 1.0f);
    return {steer, throttle, finished_ ? 1 : brake, boost && error > 0 ? 2.0f : 0.0f};
}

}  // namespace platform::vehicle
