/*
 * Registers colliders with the physics world while they are enabled and builds their Bullet
 * shapes. Shape() makes a shape on first use through the subclass's MakeShape, passing the
 * absolute world scale, and then returns the cached one.
 */
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include "engine/binding/Binding.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
Vector3 Abs(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
    // Uses Find and checks for null because the world may already be gone when a collider is
    // destroyed.
    PhysicsWorld* world = Binding<PhysicsWorld>::Find();
    if (registered_ && world != nullptr)
        world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    Binding<PhysicsWorld>::Get().AddCollider(*this);
}
void Collider::OnDisable() {
    Binding<PhysicsWorld>::Get().RemoveCollider(*this);
}

// The search starts at the collider's own object and goes up, so the nearest body wins; null when
// there is none.
Rigidbody* Collider::attachedRigidbody() const {
    return gameObject()->GetComponentInParent<Rigidbody>();
}

btCollisionShape& Collider::Shape() {
    if (!shape_)
        shape_ = MakeShape(Abs(transform().LossyScale()));
    return *shape_;
}

Vector3 Collider::WorldCenter() const {
    return transform().TransformPoint(center);
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(Vector3 scale) {
    // Bullet boxes take half extents: size 2 at scale 3 gives 3.
    Vector3 half = Vector3::Scale(Abs(size), scale) * 0.5f;
    return std::make_unique<btBoxShape>(ToBullet(half));
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(Vector3 scale) {
    // A sphere cannot be stretched, so the largest axis decides its radius.
    float largest = std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(std::abs(radius) * largest);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(Vector3 scale) {
    float r = std::abs(radius) * std::max(scale.x, scale.z);
    // height includes both caps, while Bullet wants only the part between them. Height 2 with
    // radius 0.5 leaves 1; a capsule shorter than its caps becomes a sphere.
    float cylinder = std::max(0.0f, std::abs(height) * scale.y - 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) {
    if (!mesh || mesh->TriangleCount() == 0) {
        Log::Error("mesh collider on " + gameObject()->name() + " has no triangles");
        // Shape() dereferences the result, so an empty shape is returned instead of null.
        return std::make_unique<btEmptyShape>();
    }
    // Bullet's vertex array keeps pointers to this data instead of copying it, so the scaled
    // vertices and indices live in members and must stay unchanged while the shape is in use.
    scaledVertices_.clear();
    for (Vector3 vertex : mesh->vertices)
        scaledVertices_.push_back(Vector3::Scale(vertex, scale));
    indices_.assign(mesh->indices.begin(), mesh->indices.end());
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(scaledVertices_.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(scaledVertices_.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    triangles_ = std::make_unique<btTriangleIndexVertexArray>();
    triangles_->addIndexedMesh(part, PHY_INTEGER);
    return std::make_unique<btBvhTriangleMeshShape>(triangles_.get(), true);
}

}  // namespace engine
