/*
 * Lays a course's segments end to end and answers questions about any distance along the result.
 * The constructor walks the segments once, recording the position, heading and distance at which
 * each begins. Evaluate then works out a frame from those records alone, so a query never has to
 * walk the line from its start. At and Samples are built on Evaluate, while the yes-or-no checks
 * on a stretch look only at segment types and start distances.
 */
#include "scenes/levels/CentreLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/PortableMath.h"

namespace scenes::levels {

using engine::Vector3;

namespace {

// Long straight triangles are fine for wheel rays, but keep them within a sane size.
constexpr float kStraightStep = 10;
// Slopes change continuously; one metre steps keep the surface smooth under the wheels.
constexpr float kSlopeStep = 1;
// Metres of arc between samples on a wide turn. Below a radius of about 38 m the limit of 3
// degrees gives the shorter step and takes over.
constexpr float kTurnStep = 2;
constexpr float kTurnStepDegrees = 3;

Vector3 ForwardOf(float headingDegrees) {
    float sine = 0, cosine = 0;
    engine::math::SinCos(headingDegrees * engine::kDegToRad, sine, cosine);
    return {sine, 0, cosine};
}

// Forward turned a quarter to the right: heading 0 has forward (0, 0, 1) and right (1, 0, 0).
Vector3 RightOf(float headingDegrees) {
    const Vector3 forward = ForwardOf(headingDegrees);
    return {forward.z, 0, -forward.x};
}

// Share of the height change reached at t (0..1) along a rise or drop.
float ProfileShare(Profile profile, float t) {
    // Each curve runs from 0 to 1 but is steep in a different place: a kicker starts flat and is
    // steepest at its end, a landing is the reverse, and the smooth one is flat at both ends.
    // Halfway they have reached 0.25, 0.75 and 0.5.
    switch (profile) {
        case Profile::Kicker:
            return t * t;
        case Profile::Landing:
            return t * (2 - t);
        case Profile::Smooth:
            break;
    }
    return t * t * (3 - 2 * t);
}

float HeightChange(const Segment& segment, float t) {
    switch (segment.type) {
        case SegmentType::Rise:
            return segment.height * ProfileShare(segment.profile, t);
        case SegmentType::Drop:
            return -segment.height * ProfileShare(segment.profile, t);
        case SegmentType::Gap:
            return -segment.drop * t;
        default:
            return 0;
    }
}

float SampleStep(const Segment& segment) {
    switch (segment.type) {
        case SegmentType::Rise:
        case SegmentType::Drop:
            return kSlopeStep;
        case SegmentType::Turn:
            // A radius of 20 m gives steps of about 1.05 m, since 3 degrees of arc is then shorter
            // than 2 m.
            return std::min(kTurnStep, segment.radius * kTurnStepDegrees * engine::kDegToRad);
        default:
            return kStraightStep;
    }
}

bool IsLevelType(SegmentType type) {
    return type == SegmentType::Straight || type == SegmentType::Narrow || type == SegmentType::Turn;
}

}  // namespace

Vector3 TrackFrame::Forward() const {
    return ForwardOf(heading);
}

Vector3 TrackFrame::Right() const {
    return RightOf(heading);
}

Vector3 TrackFrame::Offset(float right, float up) const {
    return position + Right() * right + Vector3::Up() * up;
}

float SegmentLength(const Segment& segment) {
    // The sign of the angle only tells which way the road turns, so it is dropped here: 90 degrees
    // either way at radius 50 is about 78.5 m.
    if (segment.type == SegmentType::Turn)
        return segment.radius * std::abs(segment.angle) * engine::kDegToRad;
    return segment.length;
}

CentreLine::CentreLine(const Course& course) : segments_(course.segments), courseWidth_(course.width) {
    Start state{{0, course.elevation, 0}, course.heading};
    float distance = 0;
    for (size_t i = 0; i < segments_.size(); ++i) {
        // The start must be stored before Evaluate runs, because Evaluate reads states_ at this
        // index. Its frame at full length becomes the start of the next segment, which keeps the
        // line unbroken. Headings add up without wrapping, so a full circle ends 360 degrees from
        // where it began.
        states_.push_back(state);
        starts_.push_back(distance);
        float length = SegmentLength(segments_[i]);
        TrackFrame end = Evaluate(static_cast<int>(i), length);
        state = {end.position, end.heading};
        distance += length;
    }
    length_ = distance;
}

TrackFrame CentreLine::Evaluate(int index, float along) const {
    const Segment& segment = segments_[static_cast<size_t>(index)];
    const Start& start = states_[static_cast<size_t>(index)];
    float length = SegmentLength(segment);
    // The test keeps a segment of no length from dividing by zero; it collapses to its start.
    float t = length > 0 ? std::clamp(along / length, 0.0f, 1.0f) : 0.0f;

    TrackFrame frame;
    frame.segment = index;
    frame.surface = segment.type != SegmentType::Gap;
    frame.width = segment.width > 0 ? segment.width : courseWidth_;
    frame.heading = start.heading;
    Vector3 plan = start.position + ForwardOf(start.heading) * (t * length);
    if (segment.type == SegmentType::Turn && segment.radius > 0) {
        // An arc about a centre to the side the road turns to.
        float side = segment.angle >= 0 ? 1.0f : -1.0f;
        frame.heading = start.heading + segment.angle * t;
        // The first term leads from the start to the arc's centre, the second from the centre back
        // out to the road. Heading 0, angle 90 and radius 10 give (1, 0, 0) - (0, 0, -1), times
        // 10: 10 m right and 10 m ahead.
        plan = start.position + (RightOf(start.heading) - RightOf(frame.heading)) * (side * segment.radius);
    }
    frame.position = {plan.x, start.position.y + HeightChange(segment, t), plan.z};
    return frame;
}

int CentreLine::SegmentAt(float distance) const {
    // Finds the first segment that begins beyond the distance and steps back one. With starts 0,
    // 50 and 80, a distance of 50 gives segment 1. Negative distances give 0 and those past the
    // end give the last segment.
    auto after = std::upper_bound(starts_.begin(), starts_.end(), distance);
    return std::max(0, static_cast<int>(after - starts_.begin()) - 1);
}

TrackFrame CentreLine::At(float distance) const {
    if (segments_.empty())
        return {};
    distance = std::clamp(distance, 0.0f, length_);
    int index = SegmentAt(distance);
    return Evaluate(index, distance - starts_[static_cast<size_t>(index)]);
}

std::vector<TrackFrame> CentreLine::Samples(int index) const {
    const Segment& segment = segments_[static_cast<size_t>(index)];
    float length = SegmentLength(segment);
    // Rounding up keeps steps within the limit: a 25 m straight gets 3 steps and so 4 frames. Both
    // ends are included, so neighbouring segments each have a frame at their shared boundary.
    int steps = std::max(1, static_cast<int>(std::ceil(length / SampleStep(segment))));
    std::vector<TrackFrame> frames;
    for (int i = 0; i <= steps; ++i)
        frames.push_back(Evaluate(index, length * static_cast<float>(i) / static_cast<float>(steps)));
    return frames;
}

bool CentreLine::Surfaced(float from, float to) const {
    // A segment that begins exactly at the end of the stretch counts as touched: with a gap
    // starting at 50, the stretch from 30 to 50 is not surfaced.
    for (int i = SegmentAt(from); i < static_cast<int>(segments_.size()) && starts_[i] <= to; ++i) {
        if (segments_[static_cast<size_t>(i)].type == SegmentType::Gap)
            return false;
    }
    return from >= 0 && to <= length_;
}

bool CentreLine::Level(float from, float to) const {
    for (int i = SegmentAt(from); i < static_cast<int>(segments_.size()) && starts_[i] <= to; ++i) {
        if (!IsLevelType(segments_[static_cast<size_t>(i)].type))
            return false;
    }
    return from >= 0 && to <= length_;
}

// Looks only at the segment holding the beginning of the stretch, so two straights in a row do not
// count as one. The line must have at least one segment.
bool CentreLine::OnOneStraight(float from, float to) const {
    int index = SegmentAt(from);
    SegmentType type = segments_[static_cast<size_t>(index)].type;
    float end = starts_[static_cast<size_t>(index)] + SegmentLength(segments_[static_cast<size_t>(index)]);
    return from >= 0 && to <= end && (type == SegmentType::Straight || type == SegmentType::Narrow);
}

CentreLine::Bounds CentreLine::SurfaceBounds() const {
    float inf = std::numeric_limits<float>::max();
    // Starts inside out so that the first point replaces both corners. A line without segments
    // returns it that way, low above high.
    Bounds bounds{{inf, inf, inf}, {-inf, -inf, -inf}};
    for (size_t i = 0; i < segments_.size(); ++i) {
        for (const TrackFrame& frame : Samples(static_cast<int>(i))) {
            for (float side : {-frame.width / 2, frame.width / 2}) {
                Vector3 p = frame.Offset(side, 0);
                bounds.low = {std::min(bounds.low.x, p.x), std::min(bounds.low.y, p.y),
                              std::min(bounds.low.z, p.z)};
                bounds.high = {std::max(bounds.high.x, p.x), std::max(bounds.high.y, p.y),
                               std::max(bounds.high.z, p.z)};
            }
        }
    }
    return bounds;
}

}  // namespace scenes::levels
