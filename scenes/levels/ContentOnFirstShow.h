#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"
#include "engine/render/Mesh.h"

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

using MeshMaker = std::function<std::shared_ptr<const engine::Mesh>()>;

// The drawn-only meshes of a place that are dear to make: each object's renderer is there at once, its
// mesh is made when the root is first shown. Made before the root's other first-show work, which may
// read these meshes.
class MeshesOnFirstShow {
  public:
    explicit MeshesOnFirstShow(engine::GameObject& root);
    // `object` must already have its renderer.
    void Add(engine::GameObject& object, MeshMaker make);

  private:
    using Pending = std::vector<std::pair<engine::Ref<engine::GameObject>, MeshMaker>>;
    std::shared_ptr<Pending> pending_ = std::make_shared<Pending>();
};

}  // namespace scenes::levels
