#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace platform::vehicle {

struct FollowCameraSettings {
    float distance = 7;       // metres from the look-at point
    float lookHeight = 1.2f;  // look-at point above the target's origin
    float pitchDegrees = 15;  // third-person pitch: how far above the horizon the camera sits
    // Smoothing rates per second, higher follows more tightly: the look-at point after the
    // target, the bearing around it, and the field of view.
    float positionRate = 6;
    float yawRate = 4;
    float fieldOfViewRate = 3;
    float fieldOfViewMin = 60;      // degrees, at rest ...
    float fieldOfViewMax = 72;      // ... and at fieldOfViewSpeedKmh and above
    float jumpFieldOfViewMin = 50;  // the range used while a side view is on
    float jumpFieldOfViewMax = 65;
    float fieldOfViewSpeedKmh = 160;
    float nitroFieldOfView = 120;
};

// Rotation axes as the vehicle's: +Z towards the look-at point, +Y up, +X left.
struct CameraPose {
    btVector3 position{0, 0, 0};
    btQuaternion rotation = btQuaternion::getIdentity();
    btVector3 lookAt{0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
};

// Pose maths of the follow camera: target pose in, camera pose out. Behind and above the target,
// turned around it while a side view is on, smoothed so that the result after a given time does
// not depend on the frame rate. The first Update places the camera without smoothing.
class FollowCameraRig {
  public:
    explicit FollowCameraRig(FollowCameraSettings settings = {});

    // Side views: MM turns the view 230 degrees around the target, jump 90 (MM wins if both).
    void SetMM(bool on) { mm_ = on; }
    void SetJump(bool on) { jump_ = on; }
    // While set, the field of view eases towards the nitro field of view.
    void SetNitro(bool on) { nitro_ = on; }
    void SetPitch(float degrees);
    bool MM() const { return mm_; }
    bool Jump() const { return jump_; }
    bool Nitro() const { return nitro_; }
    float Pitch() const { return settings_.pitchDegrees; }
    float ViewTurnDegrees() const;

    // The next Update places the camera at once (after a teleport or a new target).
    void Snap() { placed_ = false; }
    const CameraPose& Update(const btTransform& target, float speedKmh, double dt);
    const CameraPose& Pose() const { return pose_; }

  private:
    float FieldOfViewGoal(float speedKmh) const;
    btVector3 Offset(float yaw) const;

    FollowCameraSettings settings_;
    CameraPose pose_;
    float yaw_ = 0;  // bearing of the camera from the target, radians about +Y
    bool placed_ = false;
    bool mm_ = false;
    bool jump_ = false;
    bool nitro_ = false;
};

}  // namespace platform::vehicle
