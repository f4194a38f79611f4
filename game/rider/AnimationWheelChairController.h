#pragma once

#include <string_view>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "engine/render/Rendering.h"

// Gives the rider the animation of the pedal being held: checked once a second of game time, so a
// press shorter than that can be missed. With both pedals held the accelerator's wins; with neither
// the rider keeps the animation it has.
class AnimationWheelChairController : public engine::Behaviour {
  public:
    static constexpr std::string_view BrakeController =
        "Assets/Resources/_Animators/CartRayrhiSawari#2Controller";
    static constexpr std::string_view RaceController =
        "Assets/Resources/_Animators/WheelChairSitAnimatorController";
    static constexpr double CheckSeconds = 1.0;

    engine::Ref<engine::GameObject> BrakeBtn;  // each pedal carries the vehicle package's pedal control
    engine::Ref<engine::GameObject> RaceBtn;
    engine::Ref<engine::Animator> PlayerAnimator;

    const engine::CallTable& Calls() const override;

    void Start() override;
    void AnimationCheck();

  private:
    // A controller that cannot be loaded leaves the rider's animation as it is, with one error line.
    void ApplyController(std::string_view path, std::string_view logLead);
};
