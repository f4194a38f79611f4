/*
 * Maintains the tree of game objects, its active flags and the searches over it. A parent owns its
 * children and a scene owns its roots through unique_ptr; the raw pointers returned elsewhere do
 * not own anything. Changes are made to the tree and flags first and reported to Lifecycle
 * afterwards, so it sees the finished state. Each object caches whether it is active in the
 * hierarchy and copies that to its components, so both must be refreshed together.
 */
#include "engine/objects/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/binding/Binding.h"
#include "engine/log/Log.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/Lifecycle.h"
#include "engine/scenes/Scene.h"
#include "engine/scenes/SceneManager.h"

namespace engine {
namespace {
Lifecycle& TheLifecycle() {
    return Binding<Lifecycle>::Get();
}
}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Clearing explicitly fixes the order: children, then components, then the remaining members such
// as the name and transform.
GameObject::~GameObject() {
    // Children and components go first, while this object still exists for them to look at.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        // A new child starts with its parent's state, so one made under a hidden parent is hidden
        // too.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        Scene& scene = Binding<SceneManager>::Get().CreationTarget();
        raw->scene_ = &scene;
        scene.AddRoot(std::move(object));
    }
    TheLifecycle().HierarchyChanged();
    return raw;
}

// Changes the object's own flag, then works out what that means in the hierarchy. Under an
// inactive parent only activeSelf_ changes, and Lifecycle is not told, because the effective state
// stays false.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    bool was = activeInHierarchy_;
    // Showing and hiding keep the scene's order, so the phase lists stand.
    RefreshActiveInHierarchy(parentActive);
    if (was == activeInHierarchy_)
        return;
    if (activeInHierarchy_) {
        TheLifecycle().Activated(*this);
    } else {
        TheLifecycle().Deactivated(*this);
    }
}

// Pushes the effective state down the whole subtree. A child whose own flag is off stays inactive
// even when its parent is shown.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& component : components_)
        component->ownerActive_ = activeInHierarchy_;
    for (auto& child : children_)
        child->RefreshActiveInHierarchy(activeInHierarchy_);
}

// Moves the object with its subtree by transferring ownership from the old parent or scene to the
// new one. It is appended as the last child. With a null parent it becomes a root of the scene it
// is already in.
void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_)
        return;
    // Walks up from the new parent. Meeting this object, including when it is itself the new
    // parent, would close a loop in which the objects own each other.
    for (GameObject* up = newParent; up != nullptr; up = up->parent_) {
        if (up == this) {
            Log::Error("cannot make " + name_ + " a child of its own descendant");
            return;
        }
    }
    // Read before the links change, since the pose to restore is the one held under the old
    // parent.
    Vector3 position = transform_.Position();
    Quaternion rotation = transform_.Rotation();

    std::unique_ptr<GameObject> self;
    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == this; });
        // Ownership is taken out before the erase; erasing a filled entry would destroy this
        // object in the middle of its own method.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_->RemoveRoot(*this);
    }
    parent_ = newParent;
    if (newParent != nullptr) {
        scene_ = newParent->scene_;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    // Comes before the pose is restored, so that nothing computed under the old parent is relied
    // on.
    transform_.MarkWorldChanged();
    if (keepWorldPose)
        transform_.SetPositionAndRotation(position, rotation);

    // Taken before the refresh, so that Activated or Deactivated is sent only if the move changed
    // the effective state.
    bool was = activeInHierarchy_;
    RefreshActiveInHierarchy(parent_ == nullptr || parent_->activeInHierarchy_);
    TheLifecycle().HierarchyChanged();
    if (was != activeInHierarchy_) {
        if (activeInHierarchy_) {
            TheLifecycle().Activated(*this);
        } else {
            TheLifecycle().Deactivated(*this);
        }
    }
}

// An index past the end gives null, so callers can probe without checking the count.
GameObject* GameObject::Child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::Child(int index) const {
    return index >= 0 ? Child(static_cast<size_t>(index)) : nullptr;
}

// Looks at direct children only and returns the first exact match, or null.
GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name)
            return child.get();
    }
    return nullptr;
}

size_t GameObject::SiblingIndex() const {
    // Roots have no parent, so their siblings are the other roots of the scene.
    const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->Roots();
    for (size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return i;
    }
    return 0;
}

// The walk starts at the object itself, so an object counts as a child of itself.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* up = this; up != nullptr; up = up->parent_) {
        if (up == &ancestor)
            return true;
    }
    return false;
}

Component* GameObject::Attach(std::unique_ptr<Component> component, uint32_t callbacks) {
    Component* raw = component.get();
    // The owner, callback mask and active flag are filled in before ComponentAdded, which receives
    // a component that is ready to inspect.
    raw->owner_ = this;
    raw->callbacks_ = callbacks;
    raw->ownerActive_ = activeInHierarchy_;
    components_.push_back(std::move(component));
    TheLifecycle().ComponentAdded(*raw);
    return raw;
}

// Calls the operation on each behaviour of this object that has it, whether or not it is enabled;
// children are not visited. One error line is logged if there was none.
void GameObject::SendMessage(std::string_view operation, const CallArgument& argument) {
    bool received = false;
    // Indexed with the size read again each time, because a called operation may attach a
    // component and reallocate the vector, which would invalidate iterators.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(components_[i].get());
        // HasCall is asked first, as CallByName would log an error for each behaviour lacking the
        // operation.
        if (behaviour != nullptr && behaviour->HasCall(operation)) {
            behaviour->CallByName(operation, argument);
            received = true;
        }
    }
    if (!received)
        Log::Error("SendMessage " + std::string(operation) + " has no receiver on " + name_);
}

// Passes the request to Lifecycle and leaves the ownership links alone here. Null is ignored.
void GameObject::Destroy(GameObject* object) {
    if (object != nullptr)
        TheLifecycle().RequestDestroy(*object);
}

void GameObject::Destroy(Component* component) {
    if (component != nullptr)
        TheLifecycle().RequestDestroy(*component);
}

void GameObject::KeepAcrossSceneLoads() {
    if (parent_ != nullptr) {
        Log::Error("only root objects can be kept across scene loads: " + name_);
        return;
    }
    Binding<SceneManager>::Get().KeepAcrossLoads(*this);
}

// Returns a snapshot of raw pointers, valid only as long as the roots themselves exist.
std::vector<GameObject*> GameObject::LiveRoots() {
    std::vector<GameObject*> roots;
    for (Scene* scene : TheLifecycle().LiveScenes()) {
        for (const auto& root : scene->Roots())
            roots.push_back(root.get());
    }
    return roots;
}

// Collects all matches and then takes the first, so it costs a full search even on an early hit.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (GameObject* root : LiveRoots()) {
        root->VisitDepthFirst(false, [&](const GameObject& object) {
            if (object.tag_ == tag)
                found.push_back(const_cast<GameObject*>(&object));
        });
    }
    return found;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    for (GameObject* root : LiveRoots()) {
        root->VisitDepthFirst(false, [&](const GameObject& object) {
            // The visit has no early exit, so this test keeps the first match; the break below
            // then skips the remaining roots.
            if (found == nullptr && object.name_ == name)
                found = const_cast<GameObject*>(&object);
        });
        if (found != nullptr)
            break;
    }
    return found;
}

// Requires an owner, which Attach sets; it must not be used in a component's constructor.
Transform& Component::transform() const {
    return owner_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Before attachment there is no owner, so just the flag changes and Lifecycle hears nothing.
    if (owner_ != nullptr)
        TheLifecycle().ComponentEnabledChanged(*this);
}

}  // namespace engine
