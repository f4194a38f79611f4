/*
 * Turns a course into the points the autopilot drives along. A first pass settles one speed and
 * one boost per segment, in course order. A walk along the centre line then samples positions and
 * looks both up by the segment under each point.
 */
#include "scenes/levels/CoursePath.h"

#include <algorithm>
#include <cmath>

#include "scenes/levels/CentreLine.h"

namespace scenes::levels {

namespace {

constexpr float kFirstSpeed = 60;
constexpr float kStraightSpacing = 10;
constexpr float kTurnSpacing = 3;
// The path ends a little past the end point, so the car is inside its trigger when the autopilot
// lets go and brakes.
constexpr float kPastEnd = 2;

}  // namespace

std::vector<float> SegmentSpeeds(const Course& course) {
    std::vector<float> speeds;
    float speed = kFirstSpeed;
    for (const Segment& segment : course.segments) {
        // Speeds of 0, 80 and 0 on three straights give 60, 80 and 80.
        if (segment.type != SegmentType::Gap && segment.speed > 0)
            speed = segment.speed;
        speeds.push_back(speed);
    }
    return speeds;
}

std::vector<platform::vehicle::PathPoint> AutopilotPath(const Course& course, engine::Vector3 origin,
                                                        float from) {
    std::vector<platform::vehicle::PathPoint> path;
    if (course.segments.empty())
        return path;
    CentreLine line(course);
    std::vector<float> speeds = SegmentSpeeds(course);
    std::vector<bool> boosts;
    for (size_t i = 0; i < course.segments.size(); ++i) {
        bool takeOff = course.segments[i].type == SegmentType::Gap && i > 0;
        // Copying the entry just pushed carries the take-off boost through several gaps in a row;
        // a gap that opens the course has none to copy.
        boosts.push_back(takeOff ? boosts.back() : course.segments[i].boost);
    }

    float begin = from < 0 ? course.startAt : from;
    float end = std::min(line.Length(), course.endAt + kPastEnd);
    auto add = [&](float distance) {
        TrackFrame frame = line.At(distance);
        engine::Vector3 p = origin + frame.position;
        auto segment = static_cast<size_t>(frame.segment);
        path.push_back({btVector3(p.x, p.y, p.z), speeds[segment], boosts[segment]});
    };
    float distance = begin;
    while (distance < end) {
        add(distance);
        const Segment& segment = course.segments[static_cast<size_t>(line.At(distance).segment)];
        float spacing = segment.type == SegmentType::Turn ? kTurnSpacing : kStraightSpacing;
        float next = distance + spacing;
        // Points on segment boundaries, so each speed starts where its segment does.
        for (size_t i = 0; i < course.segments.size(); ++i) {
            float start = line.SegmentStart(static_cast<int>(i));
            // The margin keeps rounding from picking the boundary just reached again. A first
            // straight of length 25, walked from 0, gets points at 0, 10 and 20, then one at 25.
            if (start > distance + 0.01f && start < next)
                next = start;
        }
        distance = next;
    }
    // The loop stops before the end, so it is added once here, and is the only point when the
    // start lies at or past it.
    add(end);
    return path;
}

}  // namespace scenes::levels
