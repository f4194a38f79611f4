#include "engine/math/PortableMath.h"

#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace {

// Bullet's own compiled code (a shared library on the desktop) must reach the portable functions too:
// it damps a body's velocity by powf every step. The C library rounds this factor the other way.
TEST(LibraryMathTest, BulletsCallsReachThePortableFunctions) {
    btSphereShape shape(1);
    btRigidBody body(1, nullptr, &shape);
    body.setDamping(0.781f, 0);
    body.setLinearVelocity({1, 0, 0});
    body.applyDamping(1.0f / 60);
    EXPECT_EQ(body.getLinearVelocity().x(), engine::math::Pow(1 - 0.781f, 1.0f / 60));
    EXPECT_EQ(body.getLinearVelocity().x(), 0x1.f33404p-1f);
}

}  // namespace
