#include "platform/racing/RaceOpponent.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "platform/racing/RaceManager.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleModel.h"

namespace platform::racing {
namespace {

using engine::Vector3;

constexpr float kPaceAtDefault = 0.95f;
constexpr float kPacePerDifficulty = 0.03f;
// Spread of the field at one difficulty, by place among the opponents.
constexpr float kPaceSpread[] = {0.03f, 0.0f, -0.025f};

// Giving way: a car this far ahead (plus a distance that grows with speed) and this far to the side.
constexpr float kLookAheadMetres = 7;
constexpr float kLookAheadSeconds = 0.45f;
constexpr float kLaneHalfWidth = 3.0f;
constexpr float kSwerve = 0.3f;

// Recovery: stopped this long, on its side or roof this long, this far below the line or off it.
constexpr double kStuckSeconds = 3;
constexpr float kStuckKmh = 4;
constexpr double kUpsideDownSeconds = 1.5;
constexpr float kFallenMetres = 8;
constexpr float kOffLineMetres = 25;

Vector3 Flat(const btVector3& v) {
    return {v.x(), 0, v.z()};
}

}  // namespace

float OpponentPace(int difficulty, int opponentIndex) {
    const int spot = std::clamp(opponentIndex, 0, static_cast<int>(std::size(kPaceSpread)) - 1);
    return kPaceAtDefault + kPacePerDifficulty * static_cast<float>(difficulty) + kPaceSpread[spot];
}

void RaceOpponent::OnEnable() {
    auto* controller = GetComponent<vehicle::VehicleController>();
    if (controller == nullptr)
        return;
    controller->SetCanControl(true);
    controller->SetAutopilotDriving(true);
    engine::Ref<RaceOpponent> self(this);
    controller->SetPreStep([self] {
        if (RaceOpponent* opponent = self.Get())
            opponent->PreStep();
    });
}

void RaceOpponent::OnDisable() {
    if (auto* controller = GetComponent<vehicle::VehicleController>())
        controller->SetPreStep(nullptr);
    pilot_.reset();
    pilotModel_ = nullptr;
}

void RaceOpponent::PreStep() {
    auto* controller = GetComponent<vehicle::VehicleController>();
    RaceManager* race = manager.Get();
    vehicle::VehicleModel* model = controller != nullptr ? controller->Model() : nullptr;
    if (model == nullptr || race == nullptr || racerIndex >= static_cast<int>(race->racers().size()))
        return;
    const Racer& me = race->racers()[static_cast<size_t>(racerIndex)];
    if (!race->Running()) {
        model->SetThrottle(0);
        model->SetBrake(1);
        return;
    }
    if (!me.finished && NeedsRecovery(*model, me)) {
        race->PutBackOnLine(static_cast<size_t>(racerIndex));
        pilot_.reset();
        return;
    }
    if (!EnsurePilot(*model, me))
        return;
    pilot_->Step();
    if (!me.finished)
        GiveWay(*model, me);
}

bool RaceOpponent::EnsurePilot(vehicle::VehicleModel& model, const Racer& racer) {
    if (pilot_ != nullptr && pilotModel_ == &model)
        return true;
    pilot_ = std::make_unique<vehicle::Autopilot>(model, manager->PathOnFrom(racer, racer.pace));
    pilotModel_ = &model;
    return pilot_->Valid();
}

// Lifts off, brakes and steers aside for a slower car close ahead in its lane, the player's included.
void RaceOpponent::GiveWay(vehicle::VehicleModel& model, const Racer& me) {
    Vector3 forward = Flat(model.Forward());
    if (forward.SquaredLength() < 1e-6f)
        return;
    forward = forward.Normalized();
    const Vector3 left = Vector3::Cross(Vector3::Up(), forward);
    const Vector3 position = Flat(model.Position());
    const float speed = model.ForwardSpeed();
    const float reach = kLookAheadMetres + speed * kLookAheadSeconds;
    for (const Racer& other : manager->racers()) {
        const engine::GameObject* car = other.vehicle.Get();
        if (&other == &me || car == nullptr || !car->activeInHierarchy())
            continue;
        const Vector3 offset = car->transform().Position() - position;
        const float ahead = Vector3::Dot({offset.x, 0, offset.z}, forward);
        const float lateral = Vector3::Dot({offset.x, 0, offset.z}, left);
        if (ahead <= 0 || ahead > reach || std::abs(lateral) > kLaneHalfWidth)
            continue;
        const auto* body = car->GetComponent<vehicle::VehicleController>();
        const float theirs = body != nullptr ? body->Speed() / 3.6f : 0;
        // Close behind, it keeps its distance even from a car as fast as itself.
        if (theirs >= speed && ahead > kLookAheadMetres)
            continue;
        const float closeness = 1 - ahead / reach;
        model.SetThrottle(model.Throttle() * (1 - closeness));
        model.SetBrake(std::max(model.Brake(), closeness * 0.6f));
        // Steering +1 is to the right; a car on the left sends it right.
        model.SetSteer(
            std::clamp(model.Steer() + (lateral > 0 ? kSwerve : -kSwerve) * closeness, -1.0f, 1.0f));
    }
}

bool RaceOpponent::NeedsRecovery(vehicle::VehicleModel& model, const Racer& me) {
    const double dt = engine::Time::FixedDeltaTime();
    slowSeconds_ = model.Speed() < kStuckKmh ? slowSeconds_ + dt : 0;
    upsideDownSeconds_ = model.Up().y() < 0.3f ? upsideDownSeconds_ + dt : 0;
    const float lineHeight = manager->track().PositionAt(me.progress.Covered()).y;
    const bool fallen = model.Position().y() < lineHeight - kFallenMetres;
    const bool lost = me.progress.Offset() > kOffLineMetres;
    if (slowSeconds_ < kStuckSeconds && upsideDownSeconds_ < kUpsideDownSeconds && !fallen && !lost)
        return false;
    slowSeconds_ = 0;
    upsideDownSeconds_ = 0;
    return true;
}

}  // namespace platform::racing
