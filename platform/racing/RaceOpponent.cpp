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

constexpr float kPaceAtDefault = 1.0f;
constexpr float kPacePerDifficulty = 0.03f;
// Spread of the field at one difficulty, by place among the opponents.
constexpr float kPaceSpread[] = {0.06f, 0.02f, -0.02f};

// Giving way: a car this far ahead (plus a distance that grows with speed) and this far to the side.
constexpr float kLookAheadMetres = 7;
constexpr float kLookAheadSeconds = 0.45f;
constexpr float kLaneHalfWidth = 3.0f;
constexpr float kSwerve = 0.3f;
constexpr float kCarWidth = 2.2f;

// Passing: a car this much slower than it means to drive is passed with this much space beside it,
// keeping this far from the road's edge, and the lane is left once this far ahead of the car.
constexpr float kPassSpeedKmh = 3;
constexpr float kPassGap = 3.8f;
constexpr float kEdgeMargin = 1.8f;
constexpr float kPassedMetres = 12;
constexpr float kLaneChangeMetresPerSecond = 2.5f;

// Recovery: stopped this long, on its side or roof this long, this far below the line or off it.
constexpr double kStuckSeconds = 3;
constexpr float kStuckKmh = 4;
constexpr double kUpsideDownSeconds = 1.5;
constexpr float kFallenMetres = 8;
constexpr float kOffLineMetres = 25;

Vector3 Flat(const btVector3& v) {
    return {v.x(), 0, v.z()};
}

Vector3 Flat(Vector3 v) {
    return {v.x, 0, v.z};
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
        Traffic(*model, me);
}

bool RaceOpponent::EnsurePilot(vehicle::VehicleModel& model, const Racer& racer) {
    if (pilot_ != nullptr && pilotModel_ == &model)
        return true;
    pilot_ = std::make_unique<vehicle::Autopilot>(model, manager->PathOnFrom(racer, racer.pace));
    pilotModel_ = &model;
    return pilot_->Valid();
}

std::optional<RaceOpponent::CarAhead> RaceOpponent::NearestCarAhead(vehicle::VehicleModel& model,
                                                                    const Racer& me) const {
    Vector3 forward = Flat(model.Forward());
    if (forward.SquaredLength() < 1e-6f)
        return std::nullopt;
    forward = forward.Normalized();
    const Vector3 left = Vector3::Cross(Vector3::Up(), forward);
    const Vector3 position = Flat(model.Position());
    const float reach = kLookAheadMetres + model.ForwardSpeed() * kLookAheadSeconds;
    std::optional<CarAhead> nearest;
    const auto& racers = manager->racers();
    for (size_t index = 0; index < racers.size(); ++index) {
        const engine::GameObject* car = racers[index].vehicle.Get();
        if (&racers[index] == &me || car == nullptr || !car->activeInHierarchy())
            continue;
        const Vector3 offset = Flat(car->transform().Position()) - position;
        const float ahead = Vector3::Dot(offset, forward);
        const float lateral = Vector3::Dot(offset, left);
        if (ahead <= 0 || ahead > reach || std::abs(lateral) > kLaneHalfWidth)
            continue;
        if (nearest && nearest->ahead <= ahead)
            continue;
        const auto* body = car->GetComponent<vehicle::VehicleController>();
        nearest = CarAhead{index, ahead, lateral, body != nullptr ? body->Speed() : 0};
    }
    return nearest;
}

// Passes a slower car where the road leaves room beside it, else lifts off and gives way; steers into
// the chosen lane a little at a time so the car does not swerve into another.
void RaceOpponent::Traffic(vehicle::VehicleModel& model, const Racer& me) {
    if (passing_)
        KeepPassing(me);
    const auto car = NearestCarAhead(model, me);
    if (car && passing_ == car->racer) {
        if (std::abs(car->lateral) < kCarWidth && car->ahead < kLookAheadMetres)
            GiveWay(model, *car);  // the pass has not opened a gap yet
    } else if (car) {
        const bool slower = car->speedKmh < pilot_->TargetSpeed() - kPassSpeedKmh;
        if (!slower || !StartPassing(me, *car))
            GiveWay(model, *car);
    }
    SteerIntoLane();
}

bool RaceOpponent::StartPassing(const Racer& me, const CarAhead& car) {
    const RaceTrack& track = manager->track();
    const Racer& other = manager->racers()[car.racer];
    const float at = other.progress.Covered();
    const float room = track.WidthAt(me.progress.Covered()) / 2 - kEdgeMargin;
    const Vector3 direction = track.DirectionAt(at);
    const Vector3 left = Vector3::Cross(Vector3::Up(), Flat(direction).Normalized());
    const float theirLane =
        Vector3::Dot(Flat(other.vehicle->transform().Position() - track.PositionAt(at)), left);
    const float leftLane = theirLane + kPassGap;
    const float rightLane = theirLane - kPassGap;
    const float leftRoom = room - leftLane;
    const float rightRoom = rightLane + room;
    if (std::max(leftRoom, rightRoom) < 0)
        return false;
    passing_ = car.racer;
    laneTarget_ = leftRoom >= rightRoom ? leftLane : rightLane;
    return true;
}

// Back onto the line once clear ahead of the passed car, or when the road narrows under it.
void RaceOpponent::KeepPassing(const Racer& me) {
    const Racer& other = manager->racers()[*passing_];
    const float room = manager->track().WidthAt(me.progress.Covered()) / 2 - kEdgeMargin;
    const bool clear = me.progress.Covered() > other.progress.Covered() + kPassedMetres;
    const bool dropped = other.progress.Covered() > me.progress.Covered() + kLookAheadMetres * 3;
    if (clear || dropped || room < std::abs(laneTarget_) - kEdgeMargin || !other.vehicle) {
        passing_.reset();
        laneTarget_ = 0;
        return;
    }
    laneTarget_ = std::clamp(laneTarget_, -room, room);
}

void RaceOpponent::SteerIntoLane() {
    const float step = kLaneChangeMetresPerSecond * static_cast<float>(engine::Time::FixedDeltaTime());
    lane_ += std::clamp(laneTarget_ - lane_, -step, step);
    pilot_->SetLateralOffset(lane_);
}

// Lifts off, brakes and edges aside for a car close ahead that it cannot pass, the player's included.
void RaceOpponent::GiveWay(vehicle::VehicleModel& model, const CarAhead& car) {
    const float reach = kLookAheadMetres + model.ForwardSpeed() * kLookAheadSeconds;
    const float closeness = 1 - car.ahead / reach;
    model.SetThrottle(model.Throttle() * (1 - closeness));
    model.SetBrake(std::max(model.Brake(), closeness * 0.6f));
    // Steering +1 is to the right; a car on the left sends it right.
    model.SetSteer(
        std::clamp(model.Steer() + (car.lateral > 0 ? kSwerve : -kSwerve) * closeness, -1.0f, 1.0f));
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
