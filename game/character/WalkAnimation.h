#pragma once

#include <array>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace platform::vehicle {
class OnFootCharacter;
}

// Moves the on-foot person by how fast its walker goes. Walking, the legs and the opposite arms swing
// with the stride, the knee of the leg coming forward bends and the body dips as the feet spread; the
// cycle runs in step with the ground covered, so a faster walk is a faster cycle. Standing, the limbs
// rest and the chest breathes. Game time only, so a replay looks the same.
//
// The joints are pivots turned about their local x axis (a limb hangs along -y; forward is +z). Any
// of them may be missing.
class WalkAnimation : public engine::Behaviour {
  public:
    struct Side {
        engine::Ref<engine::GameObject> shoulder, elbow, hip, knee;
    };

    engine::Ref<platform::vehicle::OnFootCharacter> walker;
    std::array<Side, 2> sides;              // left, right
    engine::Ref<engine::GameObject> body;   // dips with each step
    engine::Ref<engine::GameObject> chest;  // breathes while standing

    float strideMetres = 1.6f;    // ground covered by one cycle: a step with each foot
    float fullSwingSpeed = 3.5f;  // metres per second at which the limbs swing widest
    float standingSpeed = 0.15f;  // slower than this is standing still
    float legSwingDegrees = 30;
    float armSwingDegrees = 26;
    float kneeBendDegrees = 45;
    float elbowBendDegrees = 20;
    float dipMetres = 0.04f;
    float breathSeconds = 3.6f;
    float breathScale = 0.035f;

    void Start() override;
    void Update() override;

    bool Walking() const { return walking_; }
    // Where the stride is, 0 up to 1: left foot forward at a quarter, right foot forward at three quarters.
    double StridePhase() const { return stride_; }

  private:
    float GroundSpeed() const;
    void PoseLimbs(float weight);
    void Breathe(float weight, float dt);

    bool walking_ = false;
    double stride_ = 0;
    double breath_ = 0;
    engine::Vector3 bodyRest_;
    engine::Vector3 chestRest_ = engine::Vector3::One();
};
