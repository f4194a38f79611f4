#pragma once

#include "engine/math/Math.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. World values are derived on
// demand and cached until the object or an ancestor moves.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }

    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(Vector3 localEulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(localEulerDegrees));
    }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    // Counts every change of the world pose of this transform (its own or an ancestor's), so physics can
    // tell whether a collider was moved by game code since it last looked.
    unsigned long long PoseVersion() const { return poseVersion_; }

    // Called by GameObject when the parent changes or an ancestor moved.
    void MarkWorldChanged();

  private:
    void UpdateWorld() const;
    const Transform* ParentTransform() const;

    GameObject& owner_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();

    mutable bool worldValid_ = false;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_ = Vector3::One();
    unsigned long long poseVersion_ = 0;
};

}  // namespace engine
