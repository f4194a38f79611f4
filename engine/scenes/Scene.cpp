/*
 * Owns the root objects of a scene and hands them over as unique pointers. AddRoot takes ownership
 * and RemoveRoot gives it back, so a root moves between scenes without being destroyed.
 */
#include "engine/scenes/Scene.h"

#include <algorithm>

#include "engine/objects/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Last root first, so that objects made later (which may refer to earlier ones) go first.
    while (!roots_.empty())
        roots_.pop_back();
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->name() == name)
            return root.get();
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

// Null when the object is not a root here. The caller owns the result; dropping it destroys the
// object.
std::unique_ptr<GameObject> Scene::RemoveRoot(const GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& root) { return root.get() == &object; });
    if (it == roots_.end())
        return nullptr;
    // Moved out first, so that erase removes only an empty pointer.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace engine
