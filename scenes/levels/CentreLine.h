#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "scenes/levels/Course.h"

namespace scenes::levels {

// A point of the centre line, in the course's own frame (the course root's).
struct TrackFrame {
    engine::Vector3 position;  // on the surface (over a gap: on the line between its edges)
    float heading = 0;         // degrees about the vertical; 0 faces +Z
    float width = 0;
    int segment = 0;
    bool surface = false;  // false over a gap

    engine::Vector3 Forward() const;
    engine::Vector3 Right() const;
    engine::Quaternion Facing() const { return engine::Quaternion::Euler(0, heading, 0); }
    // A point offset to the right of the line and raised above it.
    engine::Vector3 Offset(float right, float up) const;
};

// The course's centre line, worked out once from its segments (copied: the course need not outlive
// it). Segment lengths must be positive; turns take theirs from radius and angle.
class CentreLine {
  public:
    explicit CentreLine(const Course& course);

    float Length() const { return length_; }
    // Distance at which segment i begins.
    float SegmentStart(int segment) const { return starts_[static_cast<size_t>(segment)]; }
    // The frame at a distance, clamped to the line. A distance on a boundary belongs to the segment
    // that begins there.
    TrackFrame At(float distance) const;
    // Frames from the beginning to the end of one segment, close enough for a smooth surface.
    std::vector<TrackFrame> Samples(int segment) const;

    // The whole stretch has road under it: within the line, no gap.
    bool Surfaced(float from, float to) const;
    // Also every segment of it is straight, narrow or a turn: level enough to park or respawn a car on.
    bool Level(float from, float to) const;
    // True when the stretch lies within one straight or narrow segment.
    bool OnOneStraight(float from, float to) const;

    // Box round the road surface (edges included), in the course's frame.
    struct Bounds {
        engine::Vector3 low, high;
    };
    Bounds SurfaceBounds() const;

  private:
    struct Start {
        engine::Vector3 position;
        float heading = 0;
    };
    TrackFrame Evaluate(int segment, float along) const;
    int SegmentAt(float distance) const;

    std::vector<Segment> segments_;
    float courseWidth_ = 0;
    std::vector<Start> states_;
    std::vector<float> starts_;
    float length_ = 0;
};

// Length of a segment along the centre line (a turn's arc).
float SegmentLength(const Segment& segment);

}  // namespace scenes::levels
