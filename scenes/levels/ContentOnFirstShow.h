#pragma once

#include <functional>
#include <utility>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"

// Builds what only a shown place needs (its road's meshes, its field of woods and hills, its dressing)
// the first time it is shown, so a scene holding twenty courses pays for the one played. It runs before
// anything else of the place wakes, so a collider given its mesh here registers as if built with it;
// what behaviours read of a hidden place is built with the place itself.
namespace scenes::levels {

class ContentOnFirstShow : public engine::Component {
  public:
    explicit ContentOnFirstShow(std::function<void()> build) : build_(std::move(build)) {}
    void OnEnable() override;

  private:
    std::function<void()> build_;
};

// Puts `build` on `root`, to run when the root is first active in the hierarchy (at once if it is so
// already in a running scene). Added before the root's other components and children wake.
void BuildOnFirstShow(engine::GameObject& root, std::function<void()> build);

}  // namespace scenes::levels
