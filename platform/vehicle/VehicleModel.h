#pragma once

#include "platform/vehicle/VehicleTuning.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>

#include <memory>
#include <string>

class btBoxShape;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btRaycastVehicle;
class btRigidBody;

namespace platform::vehicle {

class ChassisRaycaster;

// Per world axis: true holds the body still along (or about) that axis.
struct AxisLock {
    bool x = false;
    bool y = false;
    bool z = false;
};

// A drivable car on a Bullet raycast vehicle.
//
// Contract: the world outlives the model. Call Step once per fixed step, then step the world once
// by the same time (one substep): Step updates the wheels itself, it is not a world action. The
// same inputs at the same step give the same trajectory. World axes: +Y up. Vehicle frame: +X
// left, +Y up, +Z forward.
//
// A tuning without wheels (or with no mass or wheel radius) is refused with one error line: the
// model then adds nothing to the world and every call does nothing.
//
// Inputs that are NaN or infinite are ignored; the others are clamped to their range.
class VehicleModel {
  public:
    VehicleModel(btDiscreteDynamicsWorld& world, const VehicleTuning& tuning,
                 const btTransform& start = btTransform::getIdentity());
    ~VehicleModel();
    VehicleModel(const VehicleModel&) = delete;
    VehicleModel& operator=(const VehicleModel&) = delete;

    bool Valid() const { return valid_; }
    const VehicleTuning& Tuning() const { return tuning_; }

    // Driver inputs. Ignored while player control is off.
    void SetThrottle(float value);  // -1..1; below 0 drives backwards
    void SetSteer(float value);     // -1..1; +1 turns right
    void SetBoost(float value);     // 0..2; above 1 boosts, scaled up to full at 2
    // Pedals the game itself holds (parking, a held start grid): honoured whatever the control.
    void SetBrake(float value);      // 0..1
    void SetHandBrake(float value);  // 0..1, rear wheels
    void SetClutch(float value);     // 0..1; 1 is the pedal down, engine cut from the wheels
    // The clutch follows its pedal over a short time; this engages it to the pedal at once.
    void ApplyClutch();

    float Throttle() const { return inputs_.throttle; }
    float Steer() const { return inputs_.steer; }
    float Boost() const { return inputs_.boost; }
    float Brake() const { return inputs_.brake; }
    float HandBrake() const { return inputs_.handBrake; }
    float Clutch() const { return inputs_.clutch; }
    float ClutchEngagement() const { return clutchEngagement_; }

    // Off: no drive force and no boost.
    void SetEngineRunning(bool running) { engineRunning_ = running; }
    bool EngineRunning() const { return engineRunning_; }
    // Off: throttle, steering and boost return to rest and later settings are ignored; the car
    // coasts and the pedals above still act.
    void SetPlayerControl(bool enabled);
    bool PlayerControl() const { return playerControl_; }
    // While set, each step in the air turns the tilt towards level so jumps land wheels-down.
    void SetCanBalance(bool enabled) { canBalance_ = enabled; }
    bool CanBalance() const { return canBalance_; }

    // Nitro: an amount that drains while boosting and refills otherwise. Boosting() is what the
    // nitro flame and the camera's nitro flag follow; an empty tank does not boost.
    void SetNitroEnabled(bool enabled) { nitroEnabled_ = enabled; }
    bool NitroEnabled() const { return nitroEnabled_; }
    float Nitro() const { return nitro_; }
    bool Boosting() const { return boosting_; }

    // Kinematic: physics no longer moves the body; it stays where it is (or is teleported).
    void SetKinematic(bool kinematic);
    bool Kinematic() const { return kinematic_; }
    void SetMass(float mass);
    // Extra drag on the chassis (per second, as a rigid body's drag), beside the model's own air drag.
    void SetBodyDrag(float drag, float angularDrag);
    float Mass() const { return mass_; }

    // World-axis locks; setting a lock also drops the velocity along that axis.
    void SetPositionConstraints(AxisLock lock);
    void SetRotationConstraints(AxisLock lock);
    void ClearConstraints();
    AxisLock PositionConstraints() const { return positionLock_; }
    AxisLock RotationConstraints() const { return rotationLock_; }

    // Places the car with no velocity and relaxed suspension.
    void Teleport(const btVector3& position, const btQuaternion& rotation);
    // Rights an overturned, nearly stopped car where it stands (same place and heading, lifted
    // a little). Returns whether it did; an upright or moving car is left alone.
    bool Reset();
    // On its roof, side or nose, nearly stopped: what Reset rights.
    bool Overturned() const;

    // Speed of the body in km/h: |velocity| x 3.6, whatever the direction.
    float Speed() const;
    // Rescales the velocity to this speed (keeping its direction; forwards from rest).
    void SetSpeed(float kmh);
    // "87 KM/H": the speed cut to a whole number.
    std::string SpeedText() const;
    // Metres per second along the car's forward axis; negative when reversing.
    float ForwardSpeed() const;

    btTransform Transform() const;
    btVector3 Position() const;
    btVector3 Forward() const;
    btVector3 Up() const;
    btVector3 LinearVelocity() const;
    btVector3 AngularVelocity() const;  // radians per second about each axis
    int WheelCount() const;
    int WheelsOnGround() const;
    btTransform WheelTransform(int wheel) const;
    // Front-to-rear axle distance and the steering lock at the current speed, for drivers.
    float Wheelbase() const;
    float SteerLimitRadians() const;

    // For wrappers that need Bullet itself (collision filters, drag). Null when not valid.
    btRigidBody* Body() { return body_.get(); }
    btRaycastVehicle* Raycast() { return vehicle_.get(); }

    void Step(double dt);

  private:
    struct Inputs {
        float throttle = 0;
        float steer = 0;
        float boost = 0;
        float brake = 0;
        float handBrake = 0;
        float clutch = 0;
    };

    static bool Accepts(const VehicleTuning& tuning);
    void Build(const btTransform& start);
    bool Driven(int wheel) const;
    float DriveForce(float throttle, float forwardKmh) const;
    void UpdateNitro(float dt);
    void UpdateClutch(float dt);
    void ApplySteering(float dt);
    void ApplyDriveAndBrakes(float dt);
    float BrakeForce(int wheel) const;
    float BrakeScale() const;
    void ApplyResistance();
    void ApplyNitro();
    void Level(float dt);
    void ApplyFactors();
    void HoldLockedAxes();
    void AddBody();

    btDiscreteDynamicsWorld& world_;
    VehicleTuning tuning_;
    bool valid_ = false;

    std::unique_ptr<btBoxShape> box_;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<ChassisRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;

    Inputs inputs_;
    float steerPosition_ = 0;
    float clutchEngagement_ = 1;
    float nitro_ = 0;
    float mass_ = 0;
    float maxBrakeDeceleration_ = 0;
    bool boosting_ = false;
    bool engineRunning_ = true;
    bool playerControl_ = true;
    bool canBalance_ = false;
    bool nitroEnabled_ = true;
    bool kinematic_ = false;
    AxisLock positionLock_;
    AxisLock rotationLock_;
};

}  // namespace platform::vehicle
