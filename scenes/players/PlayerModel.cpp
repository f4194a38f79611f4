#include "scenes/players/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/math/PortableMath.h"
#include "engine/objects/GameObject.h"
#include "platform/touch_input/TouchInput.h"
#include "platform/vehicle/OnFootCharacter.h"
#include "platform/vehicle/VehicleController.h"

namespace scenes::players {
namespace {

using platform::vehicle::AutopilotControls;
namespace vehicle = platform::vehicle;

// How often the player's attention, reaction time and chosen line change.
constexpr double kRethinkSeconds = 3;
// How fast the steering error comes and goes (1/seconds).
constexpr double kNoiseRate = 2;
constexpr double kBackUpSeconds = 1.2;
constexpr float kWithinReach = 1.0f;   // metres from the target the walk ends
constexpr double kReadingSeconds = 1;  // before a dialog is tapped
constexpr float kMovingKmh = 10;       // a stop is only chosen while moving
// The wheel's lag behind the line, as a share of the reaction time.
constexpr double kSteerLagShare = 0.5;

}  // namespace

PlayerModel::PlayerModel(PlayerSkill skill, unsigned seed, engine::InputState& input)
    : skill_(std::move(skill)), random_(seed), input_(input) {
    Rethink();
}

PlayerModel::~PlayerModel() = default;

// From the engine's raw output, which the standard fixes; the standard distributions differ between
// libraries, and a player drawn differently would drive differently in another build.
double PlayerModel::Uniform(double low, double high) {
    return low + (high - low) * (static_cast<double>(random_()) / 4294967296.0);
}

// Box and Muller's transform of two uniform draws, the first kept off zero for its logarithm.
float PlayerModel::Gaussian() {
    const double radius = std::sqrt(-2 * engine::math::Log(1 - Uniform(0, 1)));
    return static_cast<float>(radius * engine::math::Cos(2 * std::numbers::pi * Uniform(0, 1)));
}

bool PlayerModel::Chance(double probability) {
    return Uniform(0, 1) < probability;
}

void PlayerModel::Rethink() {
    reaction_ = Uniform(skill_.reactionMin, skill_.reactionMax);
    offsetTarget_ = static_cast<float>(Uniform(-skill_.lineOffset, skill_.lineOffset));
    nextRethink_ = time_ + kRethinkSeconds;
}

bool PlayerModel::WalkTowards(vehicle::OnFootCharacter& walker, engine::Vector3 target, double frameSeconds) {
    const engine::Vector3 feet = walker.Feet();
    engine::Vector3 way{target.x - feet.x, 0, target.z - feet.z};
    if (way.Length() < kWithinReach) {
        LetGoOfTheStick();
        return true;
    }
    way = way.Normalized();
    // The stick is relative to the camera's heading, as the thumb feels it.
    float yaw = 0;
    if (const engine::GameObject* camera = walker.cameraObject.Get()) {
        const engine::Vector3 forward = camera->transform().Forward();
        yaw = engine::math::Atan2(forward.x, forward.z);
    }
    const float wobble = static_cast<float>(Uniform(-1, 1)) * skill_.steerNoise;
    const float angle = engine::math::Atan2(way.x, way.z) - yaw + wobble;
    input_.SetAxis(platform::touch_input::kHorizontalAxis, engine::math::Sin(angle));
    input_.SetAxis(platform::touch_input::kVerticalAxis, engine::math::Cos(angle));
    time_ += frameSeconds;
    looking_ = 0;
    return false;
}

void PlayerModel::LetGoOfTheStick() {
    input_.SetAxis(platform::touch_input::kHorizontalAxis, 0);
    input_.SetAxis(platform::touch_input::kVerticalAxis, 0);
}

void PlayerModel::SetLine(std::vector<vehicle::PathPoint> line) {
    line_ = std::move(line);
    pilot_.reset();
    pilotModel_ = nullptr;
    afterFinish_ = AfterFinish::Undecided;
}

bool PlayerModel::Finished() const {
    return pilot_ != nullptr && pilot_->Finished();
}

AutopilotControls PlayerModel::PlanAt(double time) const {
    for (auto moment = seen_.rbegin(); moment != seen_.rend(); ++moment) {
        if (moment->time <= time)
            return moment->plan;
    }
    return {};  // not yet reacted: the hands are still
}

void PlayerModel::Drive(vehicle::VehicleController& car, double frameSeconds) {
    vehicle::VehicleModel* model = car.Model();
    if (model == nullptr) {
        LetGoOfTheControls();
        return;
    }
    // The vehicle's model is remade whenever the vehicle is shown again.
    if (model != pilotModel_ || pilot_ == nullptr) {
        pilot_ = std::make_unique<vehicle::Autopilot>(*model, line_);
        pilot_->SetSpeedScale(skill_.speedFactor);
        pilotModel_ = model;
    }
    time_ += frameSeconds;
    looking_ = 0;
    if (time_ >= nextRethink_)
        Rethink();
    offset_ += (offsetTarget_ - offset_) * static_cast<float>(std::min(1.0, frameSeconds));
    pilot_->SetLateralOffset(offset_);
    seen_.push_back({time_, pilot_->Plan()});
    while (seen_.size() > 1 && seen_.front().time < time_ - skill_.reactionMax - skill_.brakeLateness - 1)
        seen_.pop_front();
    // The road is seen ahead, so the wheel follows it without the full reaction time, only as fast as
    // hands turn it; the pedals answer what the road asked for a reaction time ago.
    const double follow = 1 - engine::math::Exp(-frameSeconds / (reaction_ * kSteerLagShare));
    wheel_ += static_cast<float>((seen_.back().plan.steer - wheel_) * follow);
    AutopilotControls seen = PlanAt(time_ - reaction_);
    seen.steer = wheel_;
    const AutopilotControls late = PlanAt(time_ - reaction_ - skill_.brakeLateness);
    const float speed = car.Speed();
    SetAxes(pilot_->Finished() ? AfterTheFinish(speed) : Hands(seen, late, speed, frameSeconds));
}

AutopilotControls PlayerModel::Hands(const AutopilotControls& seen, const AutopilotControls& late,
                                     float speedKmh, double frameSeconds) {
    const double decay = engine::math::Exp(-kNoiseRate * frameSeconds);
    steerNoise_ = static_cast<float>(steerNoise_ * decay +
                                     skill_.steerNoise * std::sqrt(1 - decay * decay) * Gaussian());
    AutopilotControls hands{std::clamp(seen.steer + steerNoise_, -1.0f, 1.0f), seen.throttle, late.brake,
                            seen.boost};
    if (backLeft_ > 0) {
        // The brake held at a stop reverses.
        backLeft_ -= frameSeconds;
        return {0, 0, 1, 0};
    }
    if (stopLeft_ > 0) {
        stopLeft_ -= frameSeconds;
        if (stopLeft_ <= 0 && backAfterStop_)
            backLeft_ = kBackUpSeconds;
        return {hands.steer, 0, std::abs(speedKmh) > 1 ? 1.0f : 0.0f, 0};
    }
    if (std::abs(speedKmh) > kMovingKmh && Chance(skill_.stopsPerMinute / 60 * frameSeconds)) {
        stopLeft_ = Uniform(1, 2.5);
        backAfterStop_ = Chance(skill_.backUpChance);
    }
    return hands;
}

AutopilotControls PlayerModel::AfterTheFinish(float speedKmh) {
    if (afterFinish_ == AfterFinish::Undecided) {
        const double draw = Uniform(0, 1);
        afterFinish_ = draw < skill_.driveOnChance                        ? AfterFinish::DriveOn
                       : draw < skill_.driveOnChance + skill_.coastChance ? AfterFinish::Coast
                                                                          : AfterFinish::Stop;
    }
    switch (afterFinish_) {
        case AfterFinish::DriveOn:
            return {0, speedKmh < 40 ? 0.5f : 0.0f, 0, 0};
        case AfterFinish::Coast:
            return {};
        default:
            return {0, 0, std::abs(speedKmh) > 1 ? 1.0f : 0.0f, 0};
    }
}

void PlayerModel::SetAxes(const AutopilotControls& controls) {
    input_.SetAxis(vehicle::kThrottleAxis, controls.throttle);
    input_.SetAxis(vehicle::kBrakeAxis, controls.brake);
    // The line's steer turns towards the car's own right; the player's Steer axis is right as the screen
    // shows it, the other way.
    input_.SetAxis(vehicle::kSteerAxis, -controls.steer);
    input_.SetAxis(vehicle::kBoostAxis, controls.boost);
    input_.SetAxis(vehicle::kHandbrakeAxis, 0);
}

void PlayerModel::LetGoOfTheControls() {
    SetAxes({});
}

bool PlayerModel::ReadyToTap(double frameSeconds) {
    looking_ += frameSeconds;
    if (looking_ < kReadingSeconds + reaction_)
        return false;
    looking_ = 0;
    return true;
}

}  // namespace scenes::players
