/*
 * Poses each limb with the law of cosines, treating the two bones and the line to the target as a
 * triangle. LateUpdate measures the target from the upper joint and hands the lengths to Solve,
 * which keeps no state and returns the two joint turns.
 */
#include "game/character/LimbReach.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/PortableMath.h"
#include "engine/objects/GameObject.h"

LimbReach::Angles LimbReach::Solve(float upperLength, float lowerLength, float toTargetY, float toTargetZ,
                                   bool bendsForward) {
    const float a = upperLength, b = lowerLength;
    // A limb without length forms no triangle; zero angles leave it hanging straight.
    if (a <= 0 || b <= 0)
        return {};
    // Clamped a hair inside the reachable ring, so acos stays defined for a target too far or too near.
    const float distance =
        std::clamp(engine::math::Hypot(toTargetY, toTargetZ), std::abs(a - b) + 1e-4f, a + b - 1e-4f);
    const float towards =
        engine::math::Atan2(toTargetZ, -toTargetY);  // from hanging straight down, forward positive
    // Angle between the upper bone and the line to the target. With both lengths 1 and the target
    // 1.414 straight below, this is 45 degrees and the joint angle below is 90; bending forward,
    // the result is -45 for the upper joint and 90 for the lower.
    const float atUpper = engine::math::Acos(
        std::clamp((a * a + distance * distance - b * b) / (2 * a * distance), -1.0f, 1.0f));
    const float atLower =
        engine::math::Acos(std::clamp((a * a + b * b - distance * distance) / (2 * a * b), -1.0f, 1.0f));
    const float bend = std::numbers::pi_v<float> - atLower;
    const float upperForward = bendsForward ? towards + atUpper : towards - atUpper;
    const float lowerForward = bendsForward ? -bend : bend;
    // A forward swing of a limb along -y is a negative turn about x.
    return {-upperForward * engine::kRadToDeg, -lowerForward * engine::kRadToDeg};
}

void LimbReach::LateUpdate() {
    for (const Limb& limb : limbs) {
        engine::GameObject* upper = limb.upper.Get();
        engine::GameObject* lower = limb.lower.Get();
        engine::GameObject* target = limb.target.Get();
        // An incomplete limb is skipped and the others are still posed.
        if (upper == nullptr || lower == nullptr || target == nullptr || upper->Parent() == nullptr)
            continue;
        // Measured in the parent's space because the upper joint's own space turns with the angle
        // being set here.
        const engine::Vector3 toTarget =
            upper->Parent()->transform().InverseTransformPoint(target->transform().Position()) -
            upper->transform().LocalPosition();
        const Angles angles = Solve(lower->transform().LocalPosition().Length(), limb.reach, toTarget.y,
                                    toTarget.z, limb.bendsForward);
        // Replaces the whole local rotation, so nothing builds up from frame to frame.
        upper->transform().SetLocalEulerAngles({angles.upper, 0, 0});
        lower->transform().SetLocalEulerAngles({angles.lower, 0, 0});
    }
}
