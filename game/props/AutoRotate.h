#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"

// Turns its object steadily (fans, wheels, rotating obstacles), in degrees per second.
class AutoRotate : public engine::Behaviour {
  public:
    enum class Space { World, Self };

    // Class-wide switch for every rotating prop.
    static inline engine::ClassWide<bool> AutoRotateScrippt{true};

    engine::Vector3 rotation;  // Euler rate about x, y, z
    Space space = Space::Self;
    float speed = 1.0f;

    void Start() override;
    void Update() override;
};
