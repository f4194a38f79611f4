#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/objects/ClassWide.h"
#include "platform/vehicle/VehicleModel.h"
#include "platform/vehicle/VehicleTuning.h"

namespace engine {
class Rigidbody;
}

namespace platform::vehicle {

class OnFootCharacter;
class VehicleController;

// What a vehicle steps with, as its model holds it just before a physics step.
struct DriveControls {
    float throttle = 0;  // -1..1, below 0 reverses
    float brake = 0;
    float steer = 0;
    float boost = 0;
    float handBrake = 0;
    bool autopilot = false;  // driven from outside the player's axes: control is kept, axes unread
};

// What the on-foot walker steps with: the move axes and the heading (radians) they are relative to.
struct WalkControls {
    float horizontal = 0;
    float vertical = 0;
    float cameraYaw = 0;
};

// Extension points the game registers on, so the package never names a game class. Class-wide: reset
// with every new runtime.
struct VehicleHooks {
    // Every physics step of a vehicle under control: the vehicle and its speed text ("87 KM/H").
    std::function<void(engine::GameObject& vehicle, const std::string& speedText)> speedText;
    // A vehicle's controller became active (enabled on an active object).
    std::function<void(engine::GameObject& controllerObject)> controllerActivated;
    // The nitro flame of this vehicle should show (true) or hide (false); called when boosting starts
    // and stops.
    std::function<void(engine::GameObject& vehicle, bool on)> nitroEffect;
    // Every physics step of a vehicle and of the walker, once their drivers have set the controls and
    // before the model steps: a recorder of runs reads them, a replay replaces them.
    std::function<void(VehicleController& vehicle, DriveControls& controls)> driveControls;
    std::function<void(OnFootCharacter& walker, WalkControls& controls)> walkControls;
    // The walker was stood somewhere by hand (OnFootCharacter::Teleport), not walked there.
    std::function<void(OnFootCharacter& walker, engine::Vector3 feet, float headingDegrees)> walkerPlaced;

    static VehicleHooks& Current();
};

// Named inputs of the player's vehicle, set by the keyboard, the pedals, the touch joystick, a gamepad
// or the automation driver as engine axes.
inline constexpr const char* kThrottleAxis = "Throttle";    // 0..1
inline constexpr const char* kBrakeAxis = "Brake";          // 0..1 (held at a stop: reverse)
inline constexpr const char* kSteerAxis = "Steer";          // -1..1
inline constexpr const char* kBoostAxis = "Boost";          // 0..2, above 1 boosts
inline constexpr const char* kHandbrakeAxis = "Handbrake";  // 0..1

// The drivable vehicle: a component on the vehicle's root object, with a Bullet raycast vehicle behind it.
// Its Rigidbody (added by the controller if missing) adopts the chassis, so the vehicle's collider
// children (the "Player"-tagged body) take part in triggers. While `canControl` is set and no autopilot
// drives it, it reads the named player axes every physics step.
class VehicleController : public engine::Behaviour {
  public:
    VehicleTuning tuning;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // Inputs (NaN or infinite values are ignored).
    void SetThrottle(float value);
    void SetBrake(float value);
    void SetHandBrake(float value);
    void SetClutch(float value);
    void SetSteer(float value);
    void SetBoost(float value);
    void ApplyClutch();

    bool engineRunning() const { return settings_.engineRunning; }
    void SetEngineRunning(bool running);
    // Control by the player: off ignores the player's axes (the vehicle coasts or holds its brakes).
    bool canControl() const { return settings_.canControl; }
    void SetCanControl(bool enabled);
    // Permits the levelling step each physics step.
    bool canBalance() const { return settings_.canBalance; }
    void SetCanBalance(bool enabled);
    // Driven by an autopilot: the player's axes are not read.
    void SetAutopilotDriving(bool driving);
    bool autopilotDriving() const { return autopilotDriving_; }

    // Rights an overturned, nearly stopped vehicle where it stands; false when it was not needed.
    bool ResetCar();
    // Km/h; writing rescales the body's velocity.
    float Speed() const;
    void SetSpeed(float kmh);
    std::string SpeedText() const;

    bool isKinematic() const;
    void SetKinematic(bool kinematic);
    void SetPositionConstraints(AxisLock lock);
    void SetRotationConstraints(AxisLock lock);
    void ClearConstraints();
    // Places the vehicle with zero velocity.
    void Teleport(engine::Vector3 position, engine::Quaternion rotation);

    // Runs at the start of each physics step, before the player's axes are read and the model steps:
    // where an autopilot sets its inputs.
    void SetPreStep(std::function<void()> preStep) { preStep_ = std::move(preStep); }

    // Null until Awake, or when the tuning was refused.
    VehicleModel* Model() { return model_.get(); }
    engine::Rigidbody* Body() const;

  private:
    // Kept here too, because the Bullet vehicle is remade each time the object is shown.
    struct Settings {
        bool engineRunning = true;
        bool canControl = true;
        bool canBalance = false;
    };

    void ReadPlayerAxes();
    void ExchangeControls();
    void RightIfOverturned(double seconds);
    void ShowSpeed();
    void ApplyControl();
    void ReleaseModel();

    std::unique_ptr<VehicleModel> model_;
    std::function<void()> preStep_;
    Settings settings_;
    bool autopilotDriving_ = false;
    bool wasBoosting_ = false;
    double overturnedSeconds_ = 0;
    struct BodySettings {
        float mass = 0;
        float drag = 0;
        float angularDrag = 0;
    };
    static BodySettings SettingsOf(const engine::Rigidbody& body);
    void ForwardBodySettings();
    BodySettings forwarded_;
};

}  // namespace platform::vehicle
