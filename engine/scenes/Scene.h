#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The root objects of one loaded scene. Objects of a scene that is still being built in the background
// are not live: they neither wake nor take part in frames until the scene replaces the current one.
class Scene {
  public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool IsLive() const { return live_; }
    void SetLive(bool live) { live_ = live; }

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // First root with this name, or null.
    GameObject* FindRoot(std::string_view name) const;

    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> RemoveRoot(const GameObject& object);

  private:
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
