#include "platform/racing/RaceTrack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::racing {
namespace {

using engine::Vector3;

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
}

// Legs searched behind and ahead of the last known one: enough for a fast car between two steps,
// too few to jump across the infield to another part of the circuit.
constexpr int kLegsBehind = 2;
constexpr int kLegsAhead = 6;

// The braking the driving path plans for: what the weakest brakes of the ten vehicles manage, downhill
// included, so a light car does not run into a chicane after a fast straight.
constexpr float kPlannedBrakingMetresPerSecond2 = 3.2f;
constexpr float kKmhPerMetrePerSecond = 3.6f;

constexpr float kCrawlKmh = 8;

// Lowers each point's speed so that the car can brake from it to the next point's speed on the way.
void PlanBraking(std::vector<vehicle::PathPoint>& path) {
    for (size_t i = path.size() - 1; i-- > 0;) {
        const float metres = (path[i + 1].position - path[i].position).length();
        const float next = path[i + 1].speedKmh / kKmhPerMetrePerSecond;
        const float reachable = std::sqrt(next * next + 2 * kPlannedBrakingMetresPerSecond2 * metres);
        path[i].speedKmh = std::min(path[i].speedKmh, reachable * kKmhPerMetrePerSecond);
    }
}

}  // namespace

RaceTrack::RaceTrack(std::vector<TrackPoint> points) : points_(std::move(points)) {
    if (points_.size() < 3) {
        points_.clear();
        return;
    }
    starts_.reserve(points_.size());
    for (size_t i = 0; i < points_.size(); ++i) {
        starts_.push_back(length_);
        length_ +=
            Vector3::Distance(Flat(points_[i].position), Flat(points_[(i + 1) % points_.size()].position));
    }
}

float RaceTrack::Wrap(float distance) const {
    float wrapped = std::fmod(distance, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

size_t RaceTrack::LegAt(float distance) const {
    const float wrapped = Wrap(distance);
    auto after = std::upper_bound(starts_.begin(), starts_.end(), wrapped);
    return static_cast<size_t>(std::max<std::ptrdiff_t>(0, after - starts_.begin() - 1));
}

Vector3 RaceTrack::PositionAt(float distance) const {
    const size_t leg = LegAt(distance);
    const Vector3 a = points_[leg].position;
    const Vector3 b = points_[(leg + 1) % points_.size()].position;
    const float legLength = Vector3::Distance(Flat(a), Flat(b));
    const float t = legLength > 0 ? (Wrap(distance) - starts_[leg]) / legLength : 0;
    return Vector3::Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

Vector3 RaceTrack::DirectionAt(float distance) const {
    const size_t leg = LegAt(distance);
    return Flat(points_[(leg + 1) % points_.size()].position - points_[leg].position).Normalized();
}

float RaceTrack::SpeedAt(float distance) const {
    return points_[LegAt(distance)].speedKmh;
}

float RaceTrack::WidthAt(float distance) const {
    return points_[LegAt(distance)].width;
}

RaceTrack::Place RaceTrack::OnLeg(size_t leg, Vector3 position) const {
    const Vector3 a = Flat(points_[leg].position);
    const Vector3 b = Flat(points_[(leg + 1) % points_.size()].position);
    const Vector3 along = b - a;
    const float length2 = Vector3::Dot(along, along);
    const float t =
        length2 > 0 ? std::clamp(Vector3::Dot(Flat(position) - a, along) / length2, 0.0f, 1.0f) : 0;
    const Vector3 nearest = a + along * t;
    return {leg, starts_[leg] + t * std::sqrt(length2), Vector3::Distance(nearest, Flat(position))};
}

RaceTrack::Place RaceTrack::Locate(Vector3 position, size_t hint) const {
    const int count = static_cast<int>(points_.size());
    Place best{hint, 0, std::numeric_limits<float>::infinity()};
    for (int step = -kLegsBehind; step <= kLegsAhead; ++step) {
        const int leg = ((static_cast<int>(hint) + step) % count + count) % count;
        const Place place = OnLeg(static_cast<size_t>(leg), position);
        if (place.offset < best.offset)
            best = place;
    }
    return best;
}

RaceTrack::Place RaceTrack::LocateAnywhere(Vector3 position) const {
    Place best{0, 0, std::numeric_limits<float>::infinity()};
    for (size_t leg = 0; leg < points_.size(); ++leg) {
        const Place place = OnLeg(leg, position);
        if (place.offset < best.offset)
            best = place;
    }
    return best;
}

float RaceTrack::LegLength(size_t leg) const {
    return Vector3::Distance(Flat(points_[leg].position), Flat(points_[(leg + 1) % points_.size()].position));
}

std::vector<vehicle::PathPoint> RaceTrack::DrivingPath(float from, float to, float pace) const {
    std::vector<vehicle::PathPoint> path;
    auto add = [&](float distance) {
        const Vector3 p = PositionAt(distance);
        const TrackPoint& leg = points_[LegAt(distance)];
        path.push_back({btVector3(p.x, p.y, p.z), leg.speedKmh * pace, leg.boost});
    };
    add(from);
    // Every point of the line on the way, so corners are driven as drawn.
    for (float at = from;;) {
        const size_t leg = LegAt(at);
        const float boundary = std::max(at - Wrap(at) + starts_[leg] + LegLength(leg), at + 0.05f);
        if (boundary >= to - 0.5f)
            break;
        add(boundary);
        at = boundary;
    }
    add(to);
    PlanBraking(path);
    return path;
}

std::vector<vehicle::PathPoint> RaceTrack::StoppingPath(float from, float to, float pace) const {
    std::vector<vehicle::PathPoint> path = DrivingPath(from, to, pace);
    path.back().speedKmh = std::min(path.back().speedKmh, kCrawlKmh);
    PlanBraking(path);
    return path;
}

LapProgress::LapProgress(const RaceTrack& track, Vector3 start) {
    const RaceTrack::Place place = track.LocateAnywhere(start);
    leg_ = place.leg;
    along_ = place.distance;
    offset_ = place.offset;
    // A racer on the grid stands behind the line: the rest of the lap lies ahead of it, not behind.
    covered_ = along_ > track.Length() / 2 ? along_ - track.Length() : along_;
}

void LapProgress::MoveTo(const RaceTrack& track, Vector3 position, float covered) {
    const RaceTrack::Place place = track.LocateAnywhere(position);
    leg_ = place.leg;
    along_ = place.distance;
    covered_ = covered;
    offset_ = place.offset;
}

void LapProgress::Update(const RaceTrack& track, Vector3 position) {
    const RaceTrack::Place place = track.Locate(position, leg_);
    float delta = place.distance - along_;
    if (delta > track.Length() / 2)
        delta -= track.Length();
    else if (delta < -track.Length() / 2)
        delta += track.Length();
    covered_ += delta;
    leg_ = place.leg;
    along_ = place.distance;
    offset_ = place.offset;
}

}  // namespace platform::racing
