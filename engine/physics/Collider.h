#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/objects/Component.h"
#include "engine/render/Mesh.h"

class btCollisionShape;
class btCollisionObject;
class btTriangleIndexVertexArray;

namespace engine {

class Rigidbody;

// A collision volume on an object. Under an object with a Rigidbody (itself or an ancestor) it moves
// with that body; otherwise it is static. A trigger reports bodies entering and leaving it instead of
// pushing them.
class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vector3 center;

    void OnEnable() override;
    void OnDisable() override;

    // The body this collider moves with, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // The shape in the object's local frame, scaled by the object's scale. Built on first use.
    btCollisionShape& Shape();
    // Pose of the collider's centre in the world.
    Vector3 WorldCenter() const;

  protected:
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) = 0;

  private:
    friend class PhysicsWorld;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static collider, trigger, or proxy of a body collider
    unsigned long long syncedPose_ = ~0ull;
    // World bounds of object_, refreshed whenever its pose is synced.
    Vector3 boundsLow_, boundsHigh_;
    bool registered_ = false;
    // How it was registered, to notice when the trigger flag or the body above it changes later.
    bool registeredTrigger_ = false;
    ObjectId registeredBody_;
};

class BoxCollider : public Collider {
  public:
    Vector3 size = Vector3::One();

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) override;
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, along Y

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) override;
};

// Static triangle mesh (track surfaces: wheel rays are precise against these, unlike huge boxes).
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;
    std::shared_ptr<const Mesh> mesh;

  protected:
    std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) override;

  private:
    std::unique_ptr<btTriangleIndexVertexArray> triangles_;
    std::vector<Vector3> scaledVertices_;
    std::vector<int> indices_;
};

}  // namespace engine
