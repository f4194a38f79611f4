#pragma once

#include <vector>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace scenes::gameplay_scene {

// Puts the drawn wheels where the vehicle's physics has them: each pivot follows its suspension and
// steering, each tyre turns with the distance the wheel has rolled. On the vehicle's root, beside its
// controller; a wheel without a pivot is left alone.
class WheelPoses : public engine::Behaviour {
  public:
    struct Wheel {
        engine::Ref<engine::GameObject> pivot;
        engine::Ref<engine::GameObject> tyre;
    };
    std::vector<Wheel> wheels;

    void LateUpdate() override;
};

}  // namespace scenes::gameplay_scene
