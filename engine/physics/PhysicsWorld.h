#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/Object.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
};

// The Bullet world of the runtime, plus our trigger tracking. Triggers meet the colliders of bodies
// (dynamic or kinematic) and other triggers when at least one of the two moves with a body (never two
// static ones, nor two on the same body). A pair's first side is its trigger; of two triggers, the one
// enabled first. Enter and exit events are gathered during the step and handed out after it, exits
// first, each in pair order: by first side in the order triggers were enabled, then its body colliders
// in the order they were enabled, then the triggers enabled after it. A collider that is disabled or
// destroyed leaves its pairs silently.
class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& Native() { return *world_; }
    Vector3 Gravity() const;

    // One fixed step: objects moved by game code are pushed to Bullet, the world steps, dynamic bodies
    // write their poses back, and trigger contacts are compared with the previous step.
    void Step(double seconds);
    void DispatchTriggerEvents();

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance) const;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // A collider joined or left the body's tree.
    void InvalidateBodyShape(Rigidbody* body);

    size_t TriggerPairCount() const { return pairs_.size(); }

  private:
    struct Pair {
        ObjectId trigger;
        ObjectId other;
        bool operator==(const Pair&) const = default;
    };
    struct Event {
        bool enter;
        Pair pair;
    };

    void RebuildBody(Rigidbody& body);
    // A collider whose trigger flag was set after it was enabled changes lists.
    void ReregisterChangedTriggers();
    void SyncIn();
    void SyncOut();
    void DetectTriggers();
    bool Touching(Collider& a, Collider& b) const;
    static void SyncColliderObject(Collider& collider, bool force);
    void Deliver(GameObject& receiver, ObjectId otherId, bool enter);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> statics_;   // in the Bullet world
    std::vector<Collider*> triggers_;  // tested by us
    std::vector<Collider*> proxies_;   // colliders of bodies, tested against triggers
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> pairs_;
    std::vector<Event> events_;
};

// What behaviours call.
class Physics {
  public:
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance);
    // The Bullet world of the running game, for packages that build their own Bullet objects in it
    // (vehicles, the on-foot walker). Valid while the game runs.
    static btDiscreteDynamicsWorld& NativeWorld();
};

}  // namespace engine
