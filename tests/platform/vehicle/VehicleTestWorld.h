#pragma once

#include "engine/log/Log.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace platform::vehicle::testing {

inline constexpr float kStep = 0.02f;
inline const btVector3 kUp(0, 1, 0);

// A Bullet world with the fixed step the game uses, and builders for static ground.
// Declare it before the models that live in it, so they leave the world first.
class TestWorld {
  public:
    using Quad = std::array<btVector3, 4>;

    TestWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }

    ~TestWorld() {
        for (auto& body : bodies_) {
            world.removeRigidBody(body.get());
        }
    }

    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    void AddPlane(float height = 0, const btVector3& normal = kUp) {
        AddStatic(std::make_unique<btStaticPlaneShape>(normal.normalized(), height),
                  btTransform::getIdentity());
    }

    // A static box, for obstacles; the ground itself should be a plane or a mesh.
    void AddBox(const btVector3& halfExtents, const btTransform& place) {
        AddStatic(std::make_unique<btBoxShape>(halfExtents), place);
    }

    // Road surface as a triangle mesh: each quad's corners go round its edge.
    void AddTrack(const std::vector<Quad>& quads) {
        auto mesh = std::make_unique<btTriangleMesh>();
        for (const Quad& q : quads) {
            mesh->addTriangle(q[0], q[1], q[2]);
            mesh->addTriangle(q[0], q[2], q[3]);
        }
        AddStatic(std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true), btTransform::getIdentity());
        meshes_.push_back(std::move(mesh));
    }

    // A road strip along +Z from (z0, y0) to (z1, y1), halfWidth either side of x = 0.
    static Quad Strip(float z0, float y0, float z1, float y1, float halfWidth = 6) {
        return {btVector3(-halfWidth, y0, z0), btVector3(halfWidth, y0, z0), btVector3(halfWidth, y1, z1),
                btVector3(-halfWidth, y1, z1)};
    }

    void Step() { world.stepSimulation(kStep, 0); }

    // Calls beforeStep (the models' steps) then steps the world, for the given simulated time.
    template <typename BeforeStep>
    void Simulate(float seconds, BeforeStep&& beforeStep) {
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) {
            beforeStep();
            Step();
        }
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

  private:
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& place) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.get());
        info.m_startWorldTransform = place;
        info.m_friction = 0.8f;
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        shapes_.push_back(std::move(shape));
        bodies_.push_back(std::move(body));
    }

    std::vector<std::unique_ptr<btTriangleMesh>> meshes_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Collects log lines for the life of a test.
class LogCapture {
  public:
    LogCapture() { engine::Log::AddSink(sink_); }
    ~LogCapture() { engine::Log::RemoveSink(sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const { return sink_->ErrorLines(); }

  private:
    std::shared_ptr<engine::MemoryLogSink> sink_ = std::make_shared<engine::MemoryLogSink>();
};

inline btTransform Place(const btVector3& position, float yawDegrees = 0) {
    return btTransform(btQuaternion(kUp, yawDegrees * SIMD_RADS_PER_DEG), position);
}

// How upright a body is: 1 wheels-down, -1 on its roof.
inline float Uprightness(const btTransform& t) {
    return t.getBasis().getColumn(1).dot(kUp);
}

}  // namespace platform::vehicle::testing
