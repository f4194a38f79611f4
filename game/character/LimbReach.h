#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

// Turns two-joint limbs so their ends rest on targets: a rider's hands stay on the bars and the feet
// on the pegs while the body leans. Each limb bends in the plane of its joints' local y and z axes
// (it hangs along -y, forward is +z); a target out of reach is pointed at with the limb straight.
// Runs after the frame's updates, so it follows whatever leaned the body.
class LimbReach : public engine::Behaviour {
  public:
    struct Limb {
        engine::Ref<engine::GameObject> upper;  // shoulder or hip, a child of the body it moves with
        engine::Ref<engine::GameObject> lower;  // elbow or knee, a child of upper on its -y axis
        engine::Ref<engine::GameObject> target;
        float reach = 0;            // from the lower joint to the limb's end, along its -y axis
        bool bendsForward = false;  // knees bend forward, elbows back
    };

    std::vector<Limb> limbs;

    void LateUpdate() override;

    // Turns about x of the upper and lower joints, in degrees, that put the end of a limb with these
    // lengths at `toTarget` (y and z, from the upper joint, in its parent's space).
    struct Angles {
        float upper = 0, lower = 0;
    };
    static Angles Solve(float upperLength, float lowerLength, float toTargetY, float toTargetZ,
                        bool bendsForward);
};
