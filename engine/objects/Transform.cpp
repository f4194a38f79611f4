/*
 * Keeps local pose as the source of truth and derives the world pose from the parent chain when it
 * is read. Setters store local values and invalidate the whole subtree; world setters first
 * convert into the parent's space.
 */
#include "engine/objects/Transform.h"

#include "engine/objects/GameObject.h"

namespace engine {

const Transform* Transform::ParentTransform() const {
    GameObject* parent = owner_.Parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

void Transform::UpdateWorld() const {
    if (worldValid_)
        return;
    if (const Transform* parent = ParentTransform()) {
        // These calls update the parent first, so one read refreshes every stale ancestor up to
        // the root.
        worldPosition_ = parent->TransformPoint(localPosition_);
        worldRotation_ = (parent->Rotation() * localRotation_).Normalized();
        worldScale_ = Vector3::Scale(parent->LossyScale(), localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldValid_ = true;
}

void Transform::MarkWorldChanged() {
    worldValid_ = false;
    // Counts even when the cache was already stale, since PoseVersion reports changes, not
    // recalculations.
    ++poseVersion_;
    for (size_t i = 0; i < owner_.ChildCount(); ++i)
        owner_.Child(i)->transform().MarkWorldChanged();
}

void Transform::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    MarkWorldChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    localRotation_ = rotation.Normalized();
    MarkWorldChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    MarkWorldChanged();
}

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    // World rotation is parent * local, so local is the parent's inverse * world.
    SetLocalRotation(parent != nullptr ? parent->Rotation().Inverse() * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    // Scales, then rotates, then moves. Unrotated at x = 1 with scale 2, local x = 3 gives 1 + 2 *
    // 3 = 7; the inverse gives (7 - 1) / 2 = 3.
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    Vector3 unrotated = worldRotation_.Inverse() * (world - worldPosition_);
    // An axis scaled to almost zero has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDivide = [](float value, float scale) { return std::abs(scale) > 1e-9f ? value / scale : 0.0f; };
    return {safeDivide(unrotated.x, worldScale_.x), safeDivide(unrotated.y, worldScale_.y),
            safeDivide(unrotated.z, worldScale_.z)};
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    Vector3 direction = worldTarget - Position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays.
    if (direction.SquaredLength() < 1e-12f)
        return;
    SetRotation(Quaternion::LookRotation(direction, up));
}

}  // namespace engine
