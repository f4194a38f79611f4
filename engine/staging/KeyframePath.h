#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// How a stretch between two keys spends its time: evenly, starting slow, ending slow, or both.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut };

// Maps a share of a stretch (0..1, clamped) to the share of the way covered.
float Ease(Easing easing, float share);

// A pose an object should hold at a moment of a staged motion.
struct Keyframe {
    double time = 0;  // seconds from the start of the motion
    Vector3 position;
    Quaternion rotation;
    Easing easing = Easing::EaseInOut;  // of the stretch that leaves this key
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// Keys in time order; a key out of order is not reached until the time runs past it.
struct KeyframePath {
    std::vector<Keyframe> keys;

    double Duration() const { return keys.empty() ? 0.0 : keys.back().time; }
    // The pose at `time`: the first key before it, the last key after it, eased in between. Empty
    // without keys.
    std::optional<Pose> Sample(double time) const;
};

}  // namespace engine
