#include "platform/vehicle/VehicleController.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/SteerRamp.h"

namespace platform::vehicle {
namespace {

engine::ClassWide<VehicleHooks> hooks;
// Longer than a roll takes to settle, and than the racing kit waits to put an opponent back.
constexpr double kSelfRightSeconds = 3;

btTransform PoseOf(const engine::Transform& transform) {
    return engine::ToBullet(transform.Position(), transform.Rotation());
}

}  // namespace

VehicleHooks& VehicleHooks::Current() {
    return hooks.Value();
}

void VehicleController::Awake() {
    if (GetComponent<engine::Rigidbody>() == nullptr)
        gameObject()->AddComponent<engine::Rigidbody>();
}

// The Bullet vehicle exists only while the object is active, so hidden vehicles neither move nor collide.
void VehicleController::OnEnable() {
    model_ = std::make_unique<VehicleModel>(engine::Physics::NativeWorld(), tuning, PoseOf(transform()));
    // A refused tuning leaves no model, so the vehicle stays inert until a later enable finds a
    // tuning that is accepted.
    if (!model_->Valid()) {
        model_.reset();
        return;
    }
    // A new model knows none of the earlier settings, so they are given again before its first
    // step.
    model_->SetEngineRunning(settings_.engineRunning);
    model_->SetCanBalance(settings_.canBalance);
    ApplyControl();
    if (engine::Rigidbody* body = Body()) {
        body->AdoptNativeBody(model_->Body());
        // The body reports the chassis' real mass, so game code that scales it (brake zones) scales that.
        body->SetMass(model_->Mass());
        // Taken after SetMass, so the first step does not mistake the model's own mass for a
        // change.
        forwarded_ = SettingsOf(*body);
    }
    if (hooks->controllerActivated)
        hooks->controllerActivated(*gameObject());
}

void VehicleController::OnDisable() {
    ReleaseModel();
}
void VehicleController::OnDestroy() {
    ReleaseModel();
}

void VehicleController::ReleaseModel() {
    if (!model_)
        return;
    if (engine::Rigidbody* body = Body())
        body->AdoptNativeBody(nullptr);
    model_.reset();
}

void VehicleController::FixedUpdate() {
    if (preStep_)
        preStep_();
    if (!model_)
        return;
    ForwardBodySettings();
    if (settings_.canControl && !autopilotDriving_)
        ReadPlayerAxes();
    if (hooks->driveControls)
        ExchangeControls();
    model_->Step(engine::Time::FixedDeltaTime());
    RightIfOverturned(engine::Time::FixedDeltaTime());
    bool boosting = model_->Boosting();
    if (boosting != wasBoosting_ && hooks->nitroEffect)
        hooks->nitroEffect(*gameObject(), boosting);
    wasBoosting_ = boosting;
    ShowSpeed();
}

void VehicleController::ShowSpeed() {
    if (settings_.canControl && hooks->speedText)
        hooks->speedText(*gameObject(), model_->SpeedText());
}

// A car left on its roof, side or nose cannot drive off again, and nothing else puts it back while it lies
// on the road: once it has lain there a moment it is righted where it lies.
void VehicleController::RightIfOverturned(double seconds) {
    const bool lying = settings_.canControl && !model_->Kinematic() && model_->Overturned();
    overturnedSeconds_ = lying ? overturnedSeconds_ + seconds : 0;
    if (overturnedSeconds_ < kSelfRightSeconds)
        return;
    overturnedSeconds_ = 0;
    model_->Reset();
}

VehicleController::BodySettings VehicleController::SettingsOf(const engine::Rigidbody& body) {
    return {body.mass(), body.drag(), body.angularDrag()};
}

// The model owns the Bullet chassis; mass and drag that game code writes on the vehicle's body reach it
// here, once per change.
void VehicleController::ForwardBodySettings() {
    engine::Rigidbody* body = Body();
    if (body == nullptr)
        return;
    BodySettings now = SettingsOf(*body);
    if (now.mass != forwarded_.mass)
        model_->SetMass(now.mass);
    // The model takes both drags in one call, so a change of either sends both.
    if (now.drag != forwarded_.drag || now.angularDrag != forwarded_.angularDrag)
        model_->SetBodyDrag(now.drag, now.angularDrag);
    forwarded_ = now;
}

void VehicleController::ReadPlayerAxes() {
    float throttle = engine::Input::GetAxis(kThrottleAxis);
    float brake = engine::Input::GetAxis(kBrakeAxis);
    // The brake pedal reverses once the car has stopped, as on phones' two-pedal controls.
    bool reversing = brake > 0 && throttle <= 0 && model_->ForwardSpeed() < 0.5f;
    model_->SetThrottle(reversing ? -brake : throttle);
    model_->SetBrake(reversing ? 0.0f : brake);
    // The player's +1 is right as the camera shows the world (+x, the world being left-handed); the
    // model's +1 turns towards its own right, -x, which the screen shows on the left.
    const float steer = RampSteer(-model_->Steer(), engine::Input::GetAxis(kSteerAxis), model_->Speed(),
                                  static_cast<float>(engine::Time::FixedDeltaTime()));
    model_->SetSteer(-steer);
    model_->SetBoost(engine::Input::GetAxis(kBoostAxis));
    model_->SetHandBrake(engine::Input::GetAxis(kHandbrakeAxis));
}

void VehicleController::ExchangeControls() {
    // The hook sees the values after the model's clamping, whoever set them, and can change any of
    // them.
    DriveControls controls{model_->Throttle(), model_->Brake(),     model_->Steer(),
                           model_->Boost(),    model_->HandBrake(), autopilotDriving_};
    hooks->driveControls(*this, controls);
    // Control is switched before the values are written, because losing it clears throttle, steer
    // and boost, and the model refuses those three without it.
    if (controls.autopilot != autopilotDriving_)
        SetAutopilotDriving(controls.autopilot);
    model_->SetThrottle(controls.throttle);
    model_->SetBrake(controls.brake);
    model_->SetSteer(controls.steer);
    model_->SetBoost(controls.boost);
    model_->SetHandBrake(controls.handBrake);
}

void VehicleController::SetThrottle(float value) {
    // Without a model the input is dropped, not kept for the next one.
    if (model_)
        model_->SetThrottle(value);
}
void VehicleController::SetBrake(float value) {
    if (model_)
        model_->SetBrake(value);
}
void VehicleController::SetHandBrake(float value) {
    if (model_)
        model_->SetHandBrake(value);
}
void VehicleController::SetClutch(float value) {
    if (model_)
        model_->SetClutch(value);
}
void VehicleController::SetSteer(float value) {
    if (model_)
        model_->SetSteer(value);
}
void VehicleController::SetBoost(float value) {
    if (model_)
        model_->SetBoost(value);
}
void VehicleController::ApplyClutch() {
    if (model_)
        model_->ApplyClutch();
}

void VehicleController::SetEngineRunning(bool running) {
    // Stored even while hidden; OnEnable gives it to the next model.
    settings_.engineRunning = running;
    if (model_)
        model_->SetEngineRunning(running);
}

void VehicleController::SetCanControl(bool enabled) {
    settings_.canControl = enabled;
    ApplyControl();
}

void VehicleController::SetAutopilotDriving(bool driving) {
    autopilotDriving_ = driving;
    ApplyControl();
}

// The model ignores throttle, steer and boost without control; an autopilot drives through those, so it
// keeps control while the player's axes are left unread.
void VehicleController::ApplyControl() {
    if (model_)
        model_->SetPlayerControl(settings_.canControl || autopilotDriving_);
}

void VehicleController::SetCanBalance(bool enabled) {
    settings_.canBalance = enabled;
    if (model_)
        model_->SetCanBalance(enabled);
}

bool VehicleController::ResetCar() {
    return model_ && model_->Reset();
}

float VehicleController::Speed() const {
    return model_ ? model_->Speed() : 0.0f;
}

void VehicleController::SetSpeed(float kmh) {
    if (model_)
        model_->SetSpeed(kmh);
}

std::string VehicleController::SpeedText() const {
    return model_ ? model_->SpeedText() : "0 KM/H";
}

bool VehicleController::isKinematic() const {
    return model_ && model_->Kinematic();
}

void VehicleController::SetKinematic(bool kinematic) {
    // Neither this state nor the axis locks below are kept here, so they must be set again after
    // the object is hidden and shown.
    if (model_)
        model_->SetKinematic(kinematic);
}

void VehicleController::SetPositionConstraints(AxisLock lock) {
    if (model_)
        model_->SetPositionConstraints(lock);
}

void VehicleController::SetRotationConstraints(AxisLock lock) {
    if (model_)
        model_->SetRotationConstraints(lock);
}

void VehicleController::ClearConstraints() {
    if (model_)
        model_->ClearConstraints();
}

void VehicleController::Teleport(engine::Vector3 position, engine::Quaternion rotation) {
    if (!engine::math::IsFinite(position))
        return;
    transform().SetPositionAndRotation(position, rotation);
    if (!model_)
        return;
    model_->Teleport(engine::ToBullet(position), engine::ToBullet(rotation));
    // At once: a car put back behind the revive panel, with the game frozen, would otherwise show the
    // speed it fell at until the game steps again.
    ShowSpeed();
}

engine::Rigidbody* VehicleController::Body() const {
    return GetComponent<engine::Rigidbody>();
}

}  // namespace platform::vehicle
