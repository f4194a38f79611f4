/*
 * Turns activation, enabling, adding and destruction into component callbacks, and runs the
 * per-frame phases. Wakes, starts and destroys wait in queues of ids that are looked up again when
 * a queue is drained, so a target deleted in between is skipped. The flags awoken_, enableCalled_
 * and started_ on each component record which callbacks have run, which keeps OnEnable and
 * OnDisable paired however the calls nest. Phases walk cached pointer lists that are rebuilt when
 * version_ differs from builtVersion_, so a component has to leave those lists before it is
 * deleted.
 */
#include "engine/objects/Lifecycle.h"

#include <algorithm>

#include "engine/objects/GameObject.h"
#include "engine/scenes/Scene.h"
#include "engine/sequences/SequenceRunner.h"

namespace engine {
namespace {

bool IsLive(const GameObject& object) {
    return object.scene() != nullptr && object.scene()->IsLive();
}

// Visits a parent before its children, inactive objects included; callers that care about activity
// check it in visit.
template <class Visit>
void ForEachInTree(GameObject& root, const Visit& visit) {
    visit(root);
    // Index loop: a callback may add children.
    for (size_t i = 0; i < root.ChildCount(); ++i)
        ForEachInTree(*root.Child(i), visit);
}

}  // namespace

void Lifecycle::Activated(GameObject& object) {
    if (!IsLive(object))
        return;
    if (DeferringWakes()) {
        pendingWakes_.push_back(object.Id());
        return;
    }
    WakeTree(object);
}

void Lifecycle::Deactivated(GameObject& object) {
    if (!IsLive(object))
        return;
    ForEachInTree(object, [&](GameObject& node) { DisableObject(node); });
}

void Lifecycle::ComponentAdded(Component& component) {
    GameObject& object = *component.gameObject();
    if (!object.activeInHierarchy() || !IsLive(object))
        return;
    // The queue holds the object, not the component. Three components added while deferring queue
    // the object three times; the first wake handles all three and the later ones find their flags
    // set.
    if (DeferringWakes()) {
        pendingWakes_.push_back(object.Id());
        return;
    }
    WakeObject(object);
}

void Lifecycle::ComponentEnabledChanged(Component& component) {
    GameObject& object = *component.gameObject();
    // A component that has not woken gets its OnEnable from WakeObject, which reads enabled_ at
    // that time.
    if (!component.awoken_ || !object.activeInHierarchy())
        return;
    if (component.enabled_ && !component.enableCalled_) {
        // Set before the callback, so that a nested call made from OnEnable sees the component as
        // enabled and can pair it with OnDisable.
        component.enableCalled_ = true;
        component.OnEnable();
        QueueStart(component);
    } else if (!component.enabled_ && component.enableCalled_) {
        component.enableCalled_ = false;
        component.OnDisable();
    }
}

void Lifecycle::WakeTree(GameObject& root) {
    ForEachInTree(root, [&](GameObject& node) {
        if (node.activeInHierarchy())
            WakeObject(node);
    });
}

// Finishes Awake and OnEnable of one component before going to the next, in the order of
// components_. Running it again is harmless to components already handled, because both steps are
// guarded by flags.
void Lifecycle::WakeObject(GameObject& object) {
    ObjectId id = object.Id();
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // A callback may hide or destroy the object; later components then wait for the next activation.
        if (ObjectTable::Find(id) == nullptr || !object.activeInHierarchy())
            return;
        if (component.destroyPending_)
            continue;
        if (!component.awoken_) {
            component.awoken_ = true;
            component.Awake();
        }
        // Awake may have hidden the object. OnEnable is then left to the next activation, which
        // finds awoken_ set and skips Awake.
        if (!object.activeInHierarchy())
            return;
        if (component.enabled_ && !component.enableCalled_) {
            component.enableCalled_ = true;
            component.OnEnable();
            QueueStart(component);
        }
    }
}

void Lifecycle::DisableObject(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // Tests enableCalled_ instead of enabled_, so OnDisable goes only to components that had
        // OnEnable. enabled_ stays as it was, and the next activation enables the same components
        // again.
        if (component.enableCalled_) {
            component.enableCalled_ = false;
            component.OnDisable();
        }
    }
    sequences_.StopAllOwnedBy(object.Id());
}

void Lifecycle::WakePending() {
    std::vector<ObjectId> pending;
    // Swapping first keeps the loop valid when a callback queues more wakes; those wait for the
    // next call.
    pending.swap(pendingWakes_);
    for (ObjectId id : pending) {
        auto* object = static_cast<GameObject*>(ObjectTable::Find(id));
        // The object may have been hidden or deleted since it was queued.
        if (object != nullptr && object->activeInHierarchy() && IsLive(*object))
            WakeTree(*object);
    }
}

// Disabling and enabling a component before its first Start queues it twice; RunStarts skips the
// second entry through started_.
void Lifecycle::QueueStart(Component& component) {
    if (!component.started_)
        pendingStarts_.push_back(component.Id());
}

void Lifecycle::RunStarts() {
    std::vector<ObjectId> pending;
    pending.swap(pendingStarts_);
    for (ObjectId id : pending) {
        auto* component = static_cast<Component*>(ObjectTable::Find(id));
        // A disabled or hidden component is dropped here, not kept waiting. started_ is still
        // false, so its next OnEnable queues it again.
        if (component == nullptr || component->started_ || !component->IsActiveAndEnabled())
            continue;
        component->started_ = true;
        // The phase lists take started components only, so the next phase must rebuild them to
        // include this one.
        ++version_;
        component->Start();
    }
}

// Fills all three lists in one walk: scenes in liveScenes_ order, then their roots, then each tree
// depth-first. A component enters the list of each phase whose bit is set in callbacks_.
void Lifecycle::RebuildPhaseLists() {
    fixedUpdates_.clear();
    updates_.clear();
    lateUpdates_.clear();
    for (Scene* scene : liveScenes_) {
        for (const auto& root : scene->Roots()) {
            root->VisitDepthFirst(false, [&](const GameObject& object) {
                for (const auto& component : object.components_) {
                    if (!component->started_)
                        continue;
                    if (component->callbacks_ & kFixedUpdate)
                        fixedUpdates_.push_back(component.get());
                    if (component->callbacks_ & kUpdate)
                        updates_.push_back(component.get());
                    if (component->callbacks_ & kLateUpdate)
                        lateUpdates_.push_back(component.get());
                }
            });
        }
    }
    builtVersion_ = version_;
}

// Only compares the pointers, never reads through them. Removal keeps the order of the remaining
// entries and leaves version_ alone, so no rebuild follows.
void Lifecycle::ForgetComponents(std::vector<const Component*> gone) {
    std::sort(gone.begin(), gone.end());
    for (auto* list : {&fixedUpdates_, &updates_, &lateUpdates_}) {
        std::erase_if(*list, [&](const Component* component) {
            return std::binary_search(gone.begin(), gone.end(), component);
        });
    }
}

template <class Call>
void Lifecycle::RunPhase(std::vector<Component*>& list, Call call) {
    // version_ starts at 1 and builtVersion_ at 0, so the first phase builds the lists. A change
    // made during a phase is picked up when the next phase begins.
    if (builtVersion_ != version_)
        RebuildPhaseLists();
    // The list is never changed during the phase; destroys are deferred, so its pointers stay valid.
    // It holds every started component in scene order; the active and enabled ones run.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        // Checked just before each call, so a component disabled by an earlier one in the same
        // phase is skipped at once.
        if (component->IsActiveAndEnabled())
            call(*component);
    }
}

void Lifecycle::RunFixedUpdates() {
    RunPhase(fixedUpdates_, [](Component& component) { component.FixedUpdate(); });
}
void Lifecycle::RunUpdates() {
    RunPhase(updates_, [](Component& component) { component.Update(); });
}
void Lifecycle::RunLateUpdates() {
    RunPhase(lateUpdates_, [](Component& component) { component.LateUpdate(); });
}

void Lifecycle::RequestDestroy(GameObject& object) {
    // The flag keeps a target from being queued twice.
    if (object.destroyPending_)
        return;
    object.destroyPending_ = true;
    pendingDestroys_.push_back(object.Id());
}

void Lifecycle::RequestDestroy(Component& component) {
    if (component.destroyPending_)
        return;
    component.destroyPending_ = true;
    pendingDestroys_.push_back(component.Id());
}

// The whole tree gets OnDisable before any part of it gets OnDestroy. An inactive root skips the
// first step, but its components that woke earlier still get OnDestroy; those that never woke get
// neither.
void Lifecycle::DestroyCallbacks(GameObject& root) {
    if (root.activeInHierarchy() && IsLive(root))
        Deactivated(root);
    ForEachInTree(root, [&](GameObject& node) {
        for (size_t i = 0; i < node.components_.size(); ++i) {
            Component& component = *node.components_[i];
            if (component.awoken_) {
                component.awoken_ = false;  // OnDestroy runs once
                component.OnDestroy();
            }
        }
        // Needed besides the stop in DisableObject, which does not run for an inactive tree and
        // comes before OnDestroy, where a sequence could still be started.
        sequences_.StopAllOwnedBy(node.Id());
    });
}

void Lifecycle::DeleteObject(GameObject& object) {
    std::vector<const Component*> gone;
    ForEachInTree(object, [&](GameObject& node) {
        for (const auto& component : node.components_)
            gone.push_back(component.get());
    });
    // Must come before the erase below, which frees the components of the whole tree and would
    // leave dangling pointers in the phase lists.
    ForgetComponents(std::move(gone));
    if (GameObject* parent = object.parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
        if (it != siblings.end())
            siblings.erase(it);
    } else if (object.scene_ != nullptr) {
        object.scene_->RemoveRoot(object);  // the returned owner deletes it here
    }
}

void Lifecycle::DeleteComponent(Component& component) {
    if (component.enableCalled_) {
        component.enableCalled_ = false;
        component.OnDisable();
    }
    if (component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
    ForgetComponents({&component});
    GameObject& owner = *component.owner_;
    auto& components = owner.components_;
    auto it =
        std::find_if(components.begin(), components.end(), [&](auto& c) { return c.get() == &component; });
    if (it != components.end())
        components.erase(it);
}

void Lifecycle::FlushDestroys() {
    // Callbacks of destroyed objects may destroy more; keep going until nothing is left.
    while (!pendingDestroys_.empty()) {
        std::vector<ObjectId> pending;
        // Callbacks push new requests to pendingDestroys_ while this batch is being walked.
        pending.swap(pendingDestroys_);
        for (ObjectId id : pending) {
            Object* target = ObjectTable::Find(id);
            // With a parent and its child both queued, parent first, deleting the parent deletes
            // the child too, and the child's id finds nothing here.
            if (target == nullptr)
                continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) {
                DestroyCallbacks(*object);
                // The callbacks may already have led to the object's deletion, so the id is looked
                // up again.
                if (ObjectTable::Find(id) != nullptr)
                    DeleteObject(*object);
            } else if (auto* component = dynamic_cast<Component*>(target)) {
                DeleteComponent(*component);
            }
        }
    }
}

}  // namespace engine
