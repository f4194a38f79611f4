#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

#include "engine/objects/ComponentPool.h"
#include "engine/objects/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Which lifecycle callbacks a component class overrides. Worked out at compile time when the component
// is added, so that a frame only visits the components that do something in each phase.
enum LifecycleCallback : uint32_t {
    kAwake = 1u << 0,
    kOnEnable = 1u << 1,
    kStart = 1u << 2,
    kUpdate = 1u << 3,
    kLateUpdate = 1u << 4,
    kFixedUpdate = 1u << 5,
    kOnDisable = 1u << 6,
    kOnDestroy = 1u << 7,
    kTrigger = 1u << 8,
};

// Base of everything attached to a game object. The engine calls the lifecycle callbacks in the order
// documented in docs/ARCHITECTURE.md; overrides must be public so the engine can see them.
class Component : public Object {
  public:
    ~Component() override = default;

    // Components live in the component pool, so a frame phase walks them in memory order.
    static void* operator new(std::size_t size) { return ComponentPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) { ComponentPool::Free(memory, size); }
    // Over-aligned classes keep the heap's aligned allocation.
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) {
        ::operator delete(memory, size, alignment);
    }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const { return enabled_ && ownerActive_ && !destroyPending_; }

    template <class T>
    T* GetComponent() const;
    // LifecycleCallback bits of the callbacks this component's class overrides.
    uint32_t OverriddenCallbacksMask() const { return callbacks_; }

    template <class T>
    static constexpr uint32_t OverriddenCallbacks();

  private:
    friend class GameObject;
    friend class Lifecycle;

    GameObject* owner_ = nullptr;
    uint32_t callbacks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not run since
    bool started_ = false;
    bool destroyPending_ = false;
    // The owner's active-in-hierarchy flag, kept here so frame phases need not visit the owner.
    bool ownerActive_ = false;
};

template <class T>
constexpr uint32_t Component::OverriddenCallbacks() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Awake), void (Component::*)()>)
        mask |= kAwake;
    if constexpr (!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>)
        mask |= kOnEnable;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>)
        mask |= kStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        mask |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>)
        mask |= kOnDisable;
    if constexpr (!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>)
        mask |= kOnDestroy;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) {
        mask |= kTrigger;
    }
    return mask;
}

}  // namespace engine
