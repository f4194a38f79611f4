#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "platform/vehicle/Autopilot.h"
#include "scenes/levels/Course.h"

namespace scenes::levels {

// The autopilot's way along a course in world coordinates (origin: where the course root stands), from
// a distance along the centre line (negative: the start point) to just past the end point. Each point
// holds the speed and boost of the segment it lies on; over a gap, those of the take-off segment, since
// the car is in the air there.
std::vector<platform::vehicle::PathPoint> AutopilotPath(const Course& course, engine::Vector3 origin,
                                                        float from = -1);

// The speed the autopilot aims for on each segment (a segment without its own keeps the one before).
std::vector<float> SegmentSpeeds(const Course& course);

}  // namespace scenes::levels
