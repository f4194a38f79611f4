#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

class PlayerInventory;

namespace engine {
class Animator;
}

namespace scenes::gameplay_scene {

// The clips of the courses' animated props, played from their animator's parameters: "close" shrinks
// the object away over `closeSeconds` and then hides it; each "Rotate Animation" turns it by
// `turnDegrees` about its vertical over `turnSeconds`, the next one back again, as a swing bridge
// opens and closes.
class PropClip : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;
    float closeSeconds = 0.6f;
    float turnDegrees = 0;
    float turnSeconds = 1;

    void Start() override;
    void Update() override;

  private:
    void Close(float step);
    void Turn(float step);

    engine::Vector3 fullScale_;
    engine::Quaternion restRotation_;
    float closed_ = 0;  // share of the closing done
    float turned_ = 0;  // degrees turned from the rest pose
    float turnTo_ = 0;  // degrees the turn under way ends at
};

// Calls `operation` on `target` each time the player's body enters this trigger.
class CallOnPlayerEnter : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target;
    std::string operation;

    void OnTriggerEnter(engine::Collider& other) override;
};

// A diamond over the road: the player's vehicle picks it up into `inventory`, once.
class DiamondPickUp : public engine::Behaviour {
  public:
    engine::Ref<PlayerInventory> inventory;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace scenes::gameplay_scene
