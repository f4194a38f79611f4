/*
 * Polls the brake and race pedals on a repeating timer and gives the animator the controller that
 * belongs to the held one. Start schedules AnimationCheck by name, and each check that finds a
 * held pedal loads its controller by path. With neither pedal held, the last controller stays in
 * place.
 */
#include "game/rider/AnimationWheelChairController.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/vehicle/PedalControl.h"

namespace {

bool Held(const engine::Ref<engine::GameObject>& pedal) {
    auto* control = pedal ? pedal->GetComponent<platform::vehicle::PedalControl>() : nullptr;
    // An unset pedal, or one without a PedalControl, counts as not held.
    return control != nullptr && control->IsHeld();
}

}  // namespace

const engine::CallTable& AnimationWheelChairController::Calls() const {
    static const engine::CallTable table{{"AnimationCheck", &AnimationWheelChairController::AnimationCheck}};
    return table;
}

void AnimationWheelChairController::Start() {
    PlayerAnimator = GetComponent<engine::Animator>();
    InvokeRepeating("AnimationCheck", CheckSeconds, CheckSeconds);
}

void AnimationWheelChairController::AnimationCheck() {
    if (Held(BrakeBtn))
        ApplyController(BrakeController, "RuntimeControllerNameOnBrake = ");
    // Tested second, so with both pedals held the race controller replaces the brake one, provided
    // it loads.
    if (Held(RaceBtn))
        ApplyController(RaceController, "RuntimeControllerNameOnRace = ");
}

void AnimationWheelChairController::ApplyController(std::string_view path, std::string_view logLead) {
    PlayerAnimator = GetComponent<engine::Animator>();
    engine::Animator* animator = PlayerAnimator.Get();
    if (animator == nullptr)
        return;
    // A failed load is logged and keeps the current controller. The animator is still enabled, and
    // the line logged below then names that earlier controller, if there is one.
    if (auto controller = engine::Resources::Load<engine::AnimatorController>(path))
        animator->controller = std::move(controller);
    else
        engine::Log::Error("no animation controller at " + std::string(path));
    animator->SetEnabled(true);
    engine::Log::Info(std::string(logLead) + (animator->controller ? animator->controller->name : ""));
}
