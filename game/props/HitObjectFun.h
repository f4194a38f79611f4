#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace engine {
class Text;
}

// One of the level's collectible items: the player's vehicle hits it once, which counts it in
// "ChestCollect", updates the item counter ("2/ 5"), pops the item icon up and hides the item.
class HitObjectFun : public engine::Behaviour {
  public:
    static constexpr double IconSeconds = 1.3;

    engine::Ref<engine::Text> HitObjectTxt;
    bool Hitted = false;
    int TotalItems = 0;

    const engine::CallTable& Calls() const override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void CloseLevelItemIcon();

  private:
    void ShowCount();
};
