#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/sequences/CallArgument.h"

namespace engine {

class Scene;

// A node of a scene: name, tag, own active flag, parent, ordered children, transform, components.
// An object owns its children and components; a scene owns its root objects.
class GameObject : public Object {
  public:
    // Creates an object under parent (or as a root of the scene being built, else of the active scene).
    // It is active unless made inactive; components added later wake when the object is first active.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* Parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    // Moves this object under newParent (null: a root of its scene). Keeps the world pose when asked.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);
    size_t ChildCount() const { return children_.size(); }
    // The child at index, or null when out of range.
    GameObject* Child(size_t index) const;
    GameObject* Child(int index) const;
    // First direct child with this name, or null.
    GameObject* FindChild(std::string_view name) const;
    // Position among the parent's children (or the scene's roots).
    size_t SiblingIndex() const;
    bool IsChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then descendants depth-first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Calls the named operation on every component of this object that lists it. One error-log line when
    // none does.
    void SendMessage(std::string_view operation, const CallArgument& argument = {});

    // Deferred to the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    bool IsDestroyPending() const { return destroyPending_; }
    // Keeps this root object (and its children) when another scene replaces the current one.
    void KeepAcrossSceneLoads();

    // Active objects only, in scene order (objects kept across loads first).
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    static GameObject* Find(std::string_view name);
    template <class T>
    static T* FindObjectOfType();
    template <class T>
    static std::vector<T*> FindObjectsOfType();

  private:
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class Component;

    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component, uint32_t callbacks);
    void RefreshActiveInHierarchy(bool parentActive);
    template <class Visit>
    void VisitDepthFirst(bool includeInactive, const Visit& visit) const;
    static std::vector<GameObject*> LiveRoots();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), Component::OverriddenCallbacks<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()))
            found.push_back(match);
    }
    return found;
}

template <class Visit>
void GameObject::VisitDepthFirst(bool includeInactive, const Visit& visit) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    visit(*this);
    for (const auto& child : children_)
        child->VisitDepthFirst(includeInactive, visit);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitDepthFirst(includeInactive, [&](const GameObject& object) {
        if (found == nullptr)
            found = object.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitDepthFirst(includeInactive, [&](const GameObject& object) {
        for (T* match : object.GetComponents<T>())
            found.push_back(match);
    });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* object = this; object != nullptr; object = object->parent_) {
        if (T* match = object->GetComponent<T>())
            return match;
    }
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
    for (GameObject* root : LiveRoots()) {
        if (T* match = root->GetComponentInChildren<T>())
            return match;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType() {
    std::vector<T*> found;
    for (GameObject* root : LiveRoots()) {
        for (T* match : root->GetComponentsInChildren<T>())
            found.push_back(match);
    }
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return owner_ != nullptr ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
