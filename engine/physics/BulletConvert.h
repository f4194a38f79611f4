/*
 * Converts vectors, quaternions and poses between the engine's float types and Bullet's, component
 * by component with no change of axes or units, and turns drag into Bullet damping.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/math/Math.h"
#include "engine/math/PortableMath.h"

namespace engine {

inline btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBullet(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vector3 FromBullet(const btVector3& v) {
    // The casts keep this brace initialisation legal when btScalar is built as double.
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline btTransform ToBullet(Vector3 position, Quaternion rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
// Drag per second as the velocity fraction Bullet removes per second.
inline btScalar DampingOfDrag(float dragPerSecond) {
    // Bullet scales velocity by (1 - damping)^dt, so this yields exp(-drag * dt) at any step
    // length: drag 2 gives about 0.865, drag 0 gives 0.
    return 1.0f - math::Exp(-dragPerSecond);
}

}  // namespace engine
