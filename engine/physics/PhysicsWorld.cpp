/*
 * Steps a Bullet world, keeps engine transforms and Bullet bodies in agreement, and works out
 * which colliders entered or left a trigger. Registered components are borrowed through raw
 * pointers, while each collider owns its Bullet object and shape. Step pushes changed transforms
 * in, simulates, writes dynamic poses back, then compares the touching pairs with those of the
 * step before. The resulting events wait in events_ until DispatchTriggerEvents calls the
 * components. Pose version numbers tell game code's moves from the world's own writes.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/binding/Binding.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Stores the id and not a pointer, so OwnerOf goes through ObjectTable. The casts lose nothing:
// 4294967295 is kept as -1 and comes back as 4294967295.
void StoreOwner(btCollisionObject& object, const Object& owner) {
    object.setUserIndex(static_cast<int>(owner.Id().index));
    object.setUserIndex2(static_cast<int>(owner.Id().generation));
}

Object* OwnerOf(const btCollisionObject& object) {
    return ObjectTable::Find(ObjectId{static_cast<uint32_t>(object.getUserIndex()),
                                      static_cast<uint32_t>(object.getUserIndex2())});
}

// Contact distance is negative in overlap and 0 at bare contact; a point still 0.01 apart leaves
// the flag alone. One touching point is enough, and later ones cannot clear it.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
    bool touching = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0)
            touching = true;
        return 0;
    }
};

struct Bounds {
    Vector3 low, high;
};

// Shared edges count: x ranges 0..1 and 1..2 overlap. A pair refused here gets no exact test, so
// this must not be stricter than Touching.
bool Overlap(const Bounds& a, const Bounds& b) {
    return a.low.x <= b.high.x && b.low.x <= a.high.x && a.low.y <= b.high.y && b.low.y <= a.high.y &&
           a.low.z <= b.high.z && b.low.z <= a.high.z;
}

Bounds Union(const Bounds& a, const Bounds& b) {
    return {{std::min(a.low.x, b.low.x), std::min(a.low.y, b.low.y), std::min(a.low.z, b.low.z)},
            {std::max(a.high.x, b.high.x), std::max(a.high.y, b.high.y), std::max(a.high.z, b.high.z)}};
}

// Everything one body carries (its colliders and its triggers), in one box.
struct Reach {
    ObjectId body;
    Bounds bounds;
};

void Extend(std::vector<Reach>& reaches, const Bounds& bounds, ObjectId body) {
    for (Reach& reach : reaches) {
        if (reach.body == body) {
            reach.bounds = Union(reach.bounds, bounds);
            return;
        }
    }
    reaches.push_back({body, bounds});
}

// An empty list gives false, so with nothing moving about, DetectTriggers skips the static
// triggers.
bool WithinAny(const std::vector<Reach>& reaches, const Bounds& bounds) {
    return std::any_of(reaches.begin(), reaches.end(),
                       [&](const Reach& reach) { return Overlap(reach.bounds, bounds); });
}

// Keeps the order of the rest, on which the order of trigger events depends, and does nothing when
// the value is absent, which RemoveCollider counts on for triggers_.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Bullet's pools hold 4096 contact manifolds and as many pair algorithms, some 4 MB touched at every
// world's creation, while a level or race keeps under ten alive; past a pool's end Bullet takes memory
// from the heap, so a smaller pool changes nothing that is simulated.
btDefaultCollisionConstructionInfo PoolSizes() {
    constexpr int kPooled = 256;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = kPooled;
    info.m_defaultMaxCollisionAlgorithmPoolSize = kPooled;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders do not move on their own; we update their bounds when game code moves them.
    world_->setForceUpdateAllAabbs(false);
}

// Runs before the members go, while world_ can still release its objects. Clearing registered_
// lets the components join another world, as AddCollider and AddBody return at once while it is
// set.
PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* body : bodies_) {
        if (body->body_ != nullptr && body->adopted_ == nullptr)
            world_->removeRigidBody(body->body_);
        body->registered_ = false;
    }
    for (Collider* collider : statics_)
        world_->removeCollisionObject(collider->object_.get());
    for (auto* list : {&statics_, &triggers_, &proxies_}) {
        for (Collider* collider : *list)
            collider->registered_ = false;
    }
}

Vector3 PhysicsWorld::Gravity() const {
    return FromBullet(world_->getGravity());
}

// A trigger goes to triggers_, a body's collider to proxies_, any other to statics_, and only the
// last kind is added to the Bullet world. A proxy stands in for its collider in trigger tests,
// while the body's own shape does the colliding.
void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.registered_)
        return;
    collider.registered_ = true;
    collider.syncedPose_ = ~0ull;
    Rigidbody* body = collider.attachedRigidbody();
    collider.registeredTrigger_ = collider.isTrigger;
    collider.registeredBody_ = body != nullptr ? body->Id() : ObjectId{};
    collider.object_ = std::make_unique<btCollisionObject>();
    collider.object_->setCollisionShape(&collider.Shape());
    StoreOwner(*collider.object_, collider);
    // Must precede addCollisionObject, which takes the broadphase box from the object's transform;
    // the world does not refresh static boxes on its own afterwards.
    SyncColliderObject(collider, true);
    if (collider.isTrigger) {
        collider.object_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        triggers_.push_back(&collider);
    } else if (body != nullptr) {
        proxies_.push_back(&collider);
        InvalidateBodyShape(body);
    } else {
        collider.object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // Filtered like Bullet's own static bodies: no broadphase pairs between statics, so an
        // obstacle that game code moves is not re-paired with the track on every step.
        world_->addCollisionObject(collider.object_.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics_.push_back(&collider);
    }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (!collider.registered_)
        return;
    collider.registered_ = false;
    if (std::find(statics_.begin(), statics_.end(), &collider) != statics_.end()) {
        world_->removeCollisionObject(collider.object_.get());
        EraseValue(statics_, &collider);
    }
    EraseValue(triggers_, &collider);
    if (std::find(proxies_.begin(), proxies_.end(), &collider) != proxies_.end()) {
        EraseValue(proxies_, &collider);
        InvalidateBodyShape(collider.attachedRigidbody());
    }
    // Dropping the pairs here keeps the next DetectTriggers from seeing them vanish and queueing
    // exits. If the collider comes back still touching, the pair counts as new and gives an enter.
    std::erase_if(pairs_, [&](const Pair& pair) {
        return pair.trigger == collider.Id() || pair.other == collider.Id();
    });
    collider.object_.reset();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.registered_)
        return;
    body.registered_ = true;
    bodies_.push_back(&body);
    // Colliders below that woke first registered as static ones; they move with this body now.
    for (Collider* collider : body.gameObject()->GetComponentsInChildren<Collider>()) {
        // A collider under a nested body already has that body's id and stays put. A solid one
        // registered as static must leave the Bullet world, or it would remain there as an
        // obstacle to its own body.
        if (collider->registered_ && collider->registeredBody_ != collider->attachedRigidbody()->Id()) {
            RemoveCollider(*collider);
            AddCollider(*collider);
        }
    }
    // Built at once so velocities can be set before the first step; colliders enabled later rebuild it.
    RebuildBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body.registered_)
        return;
    body.registered_ = false;
    if (body.body_ != nullptr && body.adopted_ == nullptr)
        world_->removeRigidBody(body.body_);
    EraseValue(bodies_, &body);
}

// Only marks the body; SyncIn rebuilds it, so five colliders enabled together cost one rebuild. An
// adopted body keeps the shape its maker gave it.
void PhysicsWorld::InvalidateBodyShape(Rigidbody* body) {
    if (body != nullptr && body->adopted_ == nullptr)
        body->shapeDirty_ = true;
}

void PhysicsWorld::SyncColliderObject(Collider& collider, bool force) {
    unsigned long long pose = collider.transform().PoseVersion();
    if (!force && pose == collider.syncedPose_)
        return;
    collider.syncedPose_ = pose;
    collider.object_->setWorldTransform(ToBullet(collider.WorldCenter(), collider.transform().Rotation()));
    btVector3 low, high;
    collider.Shape().getAabb(collider.object_->getWorldTransform(), low, high);
    collider.boundsLow_ = FromBullet(low);
    collider.boundsHigh_ = FromBullet(high);
}

// Leaves body_ set and syncedPose_ at ~0ull, so that the next SyncIn pushes the transform to
// Bullet. An owned body is taken out of the world, built, configured and added again.
void PhysicsWorld::RebuildBody(Rigidbody& body) {
    body.shapeDirty_ = false;
    if (body.adopted_ != nullptr) {
        // Whoever made the body adds it to the world and sets it up; we only follow and pair it.
        body.body_ = body.adopted_;
        body.syncedPose_ = ~0ull;
        StoreOwner(*body.body_, body);
        return;
    }
    if (body.body_ != nullptr)
        world_->removeRigidBody(body.body_);
    body.Build();
    body.registered_ = false;  // ApplySettings must not re-add before the first add
    body.ApplySettings();
    body.registered_ = true;
    world_->addRigidBody(body.body_);
    body.ApplySettings();  // gravity flags after the add, which sets world gravity
    body.syncedPose_ = ~0ull;
    StoreOwner(*body.body_, body);
}

void PhysicsWorld::ReregisterChangedTriggers() {
    std::vector<Collider*> changed;
    // Gathered first, since RemoveCollider and AddCollider change the very lists walked here.
    for (auto* list : {&statics_, &triggers_, &proxies_}) {
        for (Collider* collider : *list) {
            if (collider->isTrigger != collider->registeredTrigger_)
                changed.push_back(collider);
        }
    }
    for (Collider* collider : changed) {
        RemoveCollider(*collider);
        AddCollider(*collider);
    }
}

// Trigger flags come first: a collider that changes sides marks its body's shape dirty, and the
// loop below then rebuilds it within the same step.
void PhysicsWorld::SyncIn() {
    ReregisterChangedTriggers();
    for (Rigidbody* body : bodies_) {
        if (body->shapeDirty_)
            RebuildBody(*body);
        unsigned long long pose = body->transform().PoseVersion();
        // SyncOut stores the version its own write produced, so a difference means other code
        // moved the object: 7 stored and 7 found is skipped, 8 is a teleport. A rebuilt body gets
        // past this too.
        if (pose == body->syncedPose_)
            continue;
        body->syncedPose_ = pose;
        btTransform moved = ToBullet(body->transform().Position(), body->transform().Rotation());
        body->body_->setWorldTransform(moved);
        if (body->body_->getMotionState() != nullptr)
            body->body_->getMotionState()->setWorldTransform(moved);
        body->body_->setInterpolationWorldTransform(moved);
        // A sleeping body would otherwise stay asleep at its new place, even in mid-air.
        body->body_->activate(true);
    }
    for (Collider* collider : statics_) {
        unsigned long long before = collider->syncedPose_;
        SyncColliderObject(*collider, false);
        // The constructor turned off Bullet's refresh of resting objects, so a moved one needs its
        // broadphase box updated by hand; rays and bodies would otherwise look for it in the old
        // place.
        if (before != collider->syncedPose_)
            world_->updateSingleAabb(collider->object_.get());
    }
}

void PhysicsWorld::SyncOut() {
    for (Rigidbody* body : bodies_) {
        if (body->body_ == nullptr || body->body_->isStaticOrKinematicObject() || !body->IsActiveAndEnabled())
            continue;
        const btTransform& pose = body->body_->getWorldTransform();
        body->transform().SetPositionAndRotation(FromBullet(pose.getOrigin()),
                                                 FromBullet(pose.getRotation()));
        // Recording the version after the write keeps the next SyncIn from taking it for a
        // teleport and waking the body every step.
        body->syncedPose_ = body->transform().PoseVersion();
    }
}

// DetectTriggers comes after SyncOut because it tests the transforms, not the Bullet bodies, and
// would otherwise lag a step behind.
void PhysicsWorld::Step(double seconds) {
    SyncIn();
    // Zero sub-steps turns off Bullet's own time slicing: 0.02 advances the world by 0.02 in one
    // go, not by whole 1/60 slices with the rest carried over.
    world_->stepSimulation(static_cast<btScalar>(seconds), 0);
    SyncOut();
    DetectTriggers();
}

bool PhysicsWorld::Touching(Collider& a, Collider& b) const {
    TouchCallback touch;
    world_->contactPairTest(a.object_.get(), b.object_.get(), touch);
    return touch.touching;
}

// Builds the list of touching pairs from scratch, then turns its difference from pairs_ into
// events. Tests run from cheap to dear: reach of the moving bodies, box against box, then
// Touching.
void PhysicsWorld::DetectTriggers() {
    for (Collider* trigger : triggers_)
        SyncColliderObject(*trigger, false);
    for (Collider* proxy : proxies_)
        SyncColliderObject(*proxy, false);

    // Only triggers that move with a body can meet another trigger; they are few (a vehicle's
    // detectors), while static triggers (coins, zones) are many. A static trigger outside every moving
    // body's reach meets nothing this step, so a far coin costs one box test.
    auto boundsOf = [](const Collider& collider) {
        return Bounds{collider.boundsLow_, collider.boundsHigh_};
    };
    std::vector<size_t> moving;
    std::vector<Reach> reaches;
    for (size_t i = 0; i < triggers_.size(); ++i) {
        Collider* trigger = triggers_[i];
        if (!trigger->registeredBody_.IsNone() && trigger->IsActiveAndEnabled()) {
            moving.push_back(i);
            Extend(reaches, boundsOf(*trigger), trigger->registeredBody_);
        }
    }
    for (Collider* proxy : proxies_) {
        if (proxy->IsActiveAndEnabled())
            Extend(reaches, boundsOf(*proxy), proxy->registeredBody_);
    }

    std::vector<Pair> current;
    for (size_t i = 0; i < triggers_.size(); ++i) {
        Collider* trigger = triggers_[i];
        // The body each collider moved with when it registered: no walk up the parents every step.
        ObjectId triggerBody = trigger->registeredBody_;
        const Bounds triggerBounds = boundsOf(*trigger);
        // A trigger on a body needs no reach test: its own bounds went into reaches, so it would
        // pass.
        if (!trigger->IsActiveAndEnabled() || (triggerBody.IsNone() && !WithinAny(reaches, triggerBounds)))
            continue;
        for (Collider* proxy : proxies_) {
            if (!proxy->IsActiveAndEnabled())
                continue;
            if (!triggerBody.IsNone() && proxy->registeredBody_ == triggerBody)
                continue;
            if (Overlap(triggerBounds, boundsOf(*proxy)) && Touching(*trigger, *proxy))
                current.push_back({trigger->Id(), proxy->Id()});
        }
        // Called with j above i, so two triggers are tested once and keep the same first side. A
        // pair that turned up reversed would look like an exit and an enter.
        auto meetLater = [&](size_t j) {
            Collider* later = triggers_[j];
            if (!later->IsActiveAndEnabled() || later->registeredBody_ == triggerBody)
                return;
            if (Overlap(triggerBounds, boundsOf(*later)) && Touching(*trigger, *later))
                current.push_back({trigger->Id(), later->Id()});
        };
        // Take triggers 0 static, 1 moving, 2 static. Trigger 0 tries 1 alone, trigger 1 tries 2,
        // and trigger 2 has no later one; the static pair 0 and 2 is left out.
        if (triggerBody.IsNone()) {
            for (size_t j : moving) {
                if (j > i)
                    meetLater(j);
            }
        } else {
            for (size_t j = i + 1; j < triggers_.size(); ++j)
                meetLater(j);
        }
    }
    // With pairs P and Q before and Q and R now, P exits, R enters and Q gives nothing.
    for (const Pair& pair : pairs_) {
        if (std::find(current.begin(), current.end(), pair) == current.end())
            events_.push_back({false, pair});
    }
    for (const Pair& pair : current) {
        if (std::find(pairs_.begin(), pairs_.end(), pair) == pairs_.end())
            events_.push_back({true, pair});
    }
    pairs_ = std::move(current);
}

void PhysicsWorld::Deliver(GameObject& receiver, ObjectId otherId, bool enter) {
    if (!receiver.activeInHierarchy())
        return;
    const auto& components = receiver.Components();
    // Goes by index and asks for the size each round, because a callback may add components, which
    // could invalidate iterators.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        if (!(component->OverriddenCallbacksMask() & kTrigger))
            continue;
        // A callback may have removed the other side (end of its object) or this one.
        auto* other = static_cast<Collider*>(ObjectTable::Find(otherId));
        if (other == nullptr)
            return;
        if (enter) {
            component->OnTriggerEnter(*other);
        } else {
            component->OnTriggerExit(*other);
        }
    }
}

void PhysicsWorld::DispatchTriggerEvents() {
    std::vector<Event> events;
    // Swapped out so that events queued during a callback wait for the next dispatch and do not
    // disturb this loop.
    events.swap(events_);
    for (const Event& event : events) {
        auto* trigger = static_cast<Collider*>(ObjectTable::Find(event.pair.trigger));
        auto* other = static_cast<Collider*>(ObjectTable::Find(event.pair.other));
        if (trigger == nullptr || other == nullptr)
            continue;
        // Each receiver is told about the collider on the far side of the pair.
        std::vector<std::pair<Ref<GameObject>, ObjectId>> receivers;
        // An object is told once per event and the first entry wins: if a trigger sits on its
        // body's own object, the second add is ignored.
        auto add = [&](GameObject* receiver, ObjectId far) {
            for (const auto& [known, unused] : receivers) {
                if (known.Get() == receiver)
                    return;
            }
            receivers.emplace_back(receiver, far);
        };
        add(trigger->gameObject(), event.pair.other);
        add(other->gameObject(), event.pair.trigger);
        // The body's object hears about its child colliders too: the other side's, and when two
        // triggers meet, the first trigger's as well.
        if (Rigidbody* body = other->attachedRigidbody())
            add(body->gameObject(), event.pair.trigger);
        if (Rigidbody* body = trigger->attachedRigidbody(); body != nullptr && other->registeredTrigger_)
            add(body->gameObject(), event.pair.other);
        // The list is complete before the first callback, so reparenting in a callback does not
        // change who hears of this event.
        for (const auto& [receiver, far] : receivers) {
            if (receiver)
                Deliver(*receiver, far, event.enter);
        }
    }
}

// Rays meet what is in the Bullet world: statics, bodies and whatever other code put there.
// Triggers and proxies are not in it, so rays pass through triggers.
std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance) const {
    Vector3 unit = direction.Normalized();
    // Written as !(maxDistance > 0) so that NaN is refused along with zero and negatives.
    if (!math::IsFinite(origin) || unit.SquaredLength() == 0 || !(maxDistance > 0))
        return std::nullopt;
    btVector3 from = ToBullet(origin), to = ToBullet(origin + unit * maxDistance);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    world_->rayTest(from, to, result);
    if (!result.hasHit())
        return std::nullopt;
    RaycastHit hit;
    hit.point = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld);
    // The fraction runs from 0 at the origin to 1 at maxDistance: 0.25 with a range of 40 is 10.
    hit.distance = static_cast<float>(result.m_closestHitFraction) * maxDistance;
    Object* owner = OwnerOf(*result.m_collisionObject);
    if (auto* collider = dynamic_cast<Collider*>(owner)) {
        hit.collider = collider;
        hit.rigidbody = collider->attachedRigidbody();
    } else if (auto* body = dynamic_cast<Rigidbody*>(owner)) {
        hit.rigidbody = body;
        // Only the body is known here, so this is the collider the search finds; with several on
        // one body it need not be the one struck.
        hit.collider = body->gameObject()->GetComponentInChildren<Collider>();
    }
    return hit;
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance) {
    return Binding<PhysicsWorld>::Get().Raycast(origin, direction, maxDistance);
}

btDiscreteDynamicsWorld& Physics::NativeWorld() {
    return Binding<PhysicsWorld>::Get().Native();
}

}  // namespace engine
