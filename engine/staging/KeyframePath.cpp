/*
 * Finds the two keys around a moment and blends between them, with the easing of the earlier key
 * bending the share of the way covered.
 */
#include "engine/staging/KeyframePath.h"

#include <algorithm>

namespace engine {

float Ease(Easing easing, float share) {
    const float t = math::Clamp01(share);
    switch (easing) {
        case Easing::Linear:
            return t;
        case Easing::EaseIn:
            return t * t;
        case Easing::EaseOut:
            return t * (2 - t);
        // Flat at both ends: a share of 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 stays 0.5.
        case Easing::EaseInOut:
            return t * t * (3 - 2 * t);
    }
    return t;
}

std::optional<Pose> KeyframePath::Sample(double time) const {
    if (keys.empty())
        return std::nullopt;
    if (time <= keys.front().time)
        return Pose{keys.front().position, keys.front().rotation};
    const auto after =
        std::find_if(keys.begin(), keys.end(), [time](const Keyframe& key) { return key.time > time; });
    if (after == keys.end())
        return Pose{keys.back().position, keys.back().rotation};
    // The time is past the first key here, so the key found is never the first and has one before
    // it.
    const Keyframe& from = *(after - 1);
    const Keyframe& to = *after;
    const double span = to.time - from.time;
    const float share = Ease(from.easing, span > 0 ? static_cast<float>((time - from.time) / span) : 1.0f);
    return Pose{Vector3::Lerp(from.position, to.position, share),
                Quaternion::Slerp(from.rotation, to.rotation, share)};
}

}  // namespace engine
