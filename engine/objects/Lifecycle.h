#pragma once

#include <cstdint>
#include <vector>

#include "engine/objects/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class SequenceRunner;

// Calls the lifecycle callbacks of components: wakes objects as they become active, queues Start,
// keeps per-phase lists of the components that take part in each phase, and runs deferred destroys.
// The lists are rebuilt only when a component starts or the hierarchy's order changes: enabling,
// showing and hiding are checked as each phase runs, and deletions are taken out in place.
class Lifecycle {
  public:
    // Sequences end with their object's deactivation and destruction.
    explicit Lifecycle(SequenceRunner& sequences) : sequences_(sequences) {}

    // While deferring (scene building, start-up), objects that become active wake later in WakePending.
    void BeginDeferWakes() { ++deferDepth_; }
    void EndDeferWakes() { --deferDepth_; }
    bool DeferringWakes() const { return deferDepth_ > 0; }

    // An object's active-in-hierarchy flag changed; called for the topmost object whose flag changed.
    void Activated(GameObject& object);
    void Deactivated(GameObject& object);
    void ComponentAdded(Component& component);
    void ComponentEnabledChanged(Component& component);
    void HierarchyChanged() { ++version_; }

    // Wakes every active object of the tree that has not woken yet.
    void WakeTree(GameObject& root);
    void WakePending();

    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void FlushDestroys();
    // Runs OnDisable and OnDestroy of a whole tree that is about to be deleted (destroyed, or unloaded
    // with its scene).
    void DestroyCallbacks(GameObject& root);

    // Roots of the live scenes, in the order phases visit them.
    void SetLiveScenes(std::vector<Scene*> scenes) {
        liveScenes_ = std::move(scenes);
        ++version_;
    }
    const std::vector<Scene*>& LiveScenes() const { return liveScenes_; }

  private:
    void WakeObject(GameObject& object);
    void DisableObject(GameObject& object);
    void QueueStart(Component& component);
    void RebuildPhaseLists();
    // Takes deleted components out of the phase lists, which keeps their order without a rebuild.
    void ForgetComponents(std::vector<const Component*> gone);
    void DeleteObject(GameObject& object);
    void DeleteComponent(Component& component);
    template <class Call>
    void RunPhase(std::vector<Component*>& list, Call call);

    SequenceRunner& sequences_;
    int deferDepth_ = 0;
    uint64_t version_ = 1;
    uint64_t builtVersion_ = 0;
    std::vector<Scene*> liveScenes_;
    std::vector<ObjectId> pendingWakes_;
    std::vector<ObjectId> pendingStarts_;
    std::vector<ObjectId> pendingDestroys_;
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> updates_;
    std::vector<Component*> lateUpdates_;
};

}  // namespace engine
