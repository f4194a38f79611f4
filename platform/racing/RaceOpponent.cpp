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

// Traffic: a car ahead is looked for this far (plus a distance that grows with speed and with how fast
// it is caught up) and this far to the side. A car is followed no closer than this (centre to centre),
// slowing with at most the hard deceleration the brakes give.
constexpr float kLookAheadMetres = 7;
constexpr float kLookAheadSeconds = 0.45f;
constexpr float kLaneHalfWidth = 3.0f;
constexpr float kSwerve = 0.3f;
// A pass is under way once the cars are this far apart side to side.
constexpr float kPassedBeside = 3.2f;
constexpr float kFollowMetres = 7;
constexpr float kComfortDeceleration = 4;  // m/s^2
constexpr float kHardDeceleration = 7;     // m/s^2, at full brake
constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kSpareSeconds = 0.8f;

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
    // A finished car is put back too: one that went off the road's edge on its run-out would otherwise
    // lie below the circuit for good.
    if (NeedsRecovery(*model, me)) {
        race->PutBackOnLine(static_cast<size_t>(racerIndex));
        pilot_.reset();
        lane_ = 0;
        return;
    }
    if (me.finished && !runningOut_)
        StartRunOut(me);
    if (!EnsurePilot(*model, me))
        return;
    pilot_->Step();
    Traffic(*model, me);
}

// Off the line to the road's side, slowing to a stop: the new pilot drives the run-out.
void RaceOpponent::StartRunOut(const Racer& me) {
    runningOut_ = true;
    pilot_.reset();
    passing_.reset();
    laneTarget_ = manager->ParkingLane(me);
}

bool RaceOpponent::EnsurePilot(vehicle::VehicleModel& model, const Racer& racer) {
    if (pilot_ != nullptr && pilotModel_ == &model)
        return true;
    pilot_ = std::make_unique<vehicle::Autopilot>(model, manager->PathOnFrom(racer, racer.pace));
    pilotModel_ = &model;
    return pilot_->Valid();
}

// Nearest first, measured along the race line and across it, so that a car round a bend ahead is still
// in its lane. Every one counts: a car that moves aside can show a standing one close behind it.
std::vector<RaceOpponent::CarAhead> RaceOpponent::CarsAhead(vehicle::VehicleModel& model,
                                                            const Racer& me) const {
    const float speed = model.ForwardSpeed();
    const float myLane = manager->LaneOf(me);
    std::vector<CarAhead> cars;
    const auto& racers = manager->racers();
    for (size_t index = 0; index < racers.size(); ++index) {
        const engine::GameObject* car = racers[index].vehicle.Get();
        if (&racers[index] == &me || car == nullptr || !car->activeInHierarchy())
            continue;
        const float ahead = racers[index].progress.Covered() - me.progress.Covered();
        const float lateral = manager->LaneOf(racers[index]) - myLane;
        const auto* body = car->GetComponent<vehicle::VehicleController>();
        const float theirKmh = body != nullptr ? body->Speed() : 0;
        if (ahead > 0 && ahead <= Reach(speed, theirKmh) && std::abs(lateral) <= kLaneHalfWidth)
            cars.push_back(CarAhead{index, ahead, lateral, theirKmh});
    }
    // Cars level with each other (side by side on the grid) keep the racers' order: the standard
    // libraries' sorts put ties in different orders.
    std::sort(cars.begin(), cars.end(), [](const CarAhead& a, const CarAhead& b) {
        return a.ahead != b.ahead ? a.ahead < b.ahead : a.racer < b.racer;
    });
    return cars;
}

// Far enough to brake to a car's speed, or to move over to pass it, before reaching it.
float RaceOpponent::Reach(float metresPerSecond, float theirKmh) {
    const float closing = std::max(0.0f, metresPerSecond - theirKmh / kKmhPerMetrePerSecond);
    const float braking = closing * closing / (2 * kComfortDeceleration);
    const float movingOver = closing * kPassGap / kLaneChangeMetresPerSecond;
    return kLookAheadMetres + metresPerSecond * (kLookAheadSeconds + kSpareSeconds) +
           std::max(braking, movingOver) + kFollowMetres;
}

// Passes a slower car where the road leaves room beside it, else slows behind it; steers into the chosen
// lane a little at a time so the car does not swerve into another. A finished car only keeps clear.
void RaceOpponent::Traffic(vehicle::VehicleModel& model, const Racer& me) {
    if (passing_)
        KeepPassing(model, me);
    const std::vector<CarAhead> cars = CarsAhead(model, me);
    if (!me.finished && !cars.empty() && passing_ != cars.front().racer) {
        const CarAhead& nearest = cars.front();
        if (nearest.speedKmh < pilot_->TargetSpeed() - kPassSpeedKmh)
            StartPassing(me, nearest);
    }
    for (const CarAhead& car : cars) {
        if (passing_ != car.racer || !PassClearsInTime(model, car))
            GiveWay(model, car);
    }
    SteerIntoLane();
}

// Whether moving over gets this car clear beside the one it passes before it would reach it.
bool RaceOpponent::PassClearsInTime(vehicle::VehicleModel& model, const CarAhead& car) const {
    const float moving = laneTarget_ - lane_;                     // still to move, to the left
    const float side = car.lateral - moving >= 0 ? 1.0f : -1.0f;  // where the other car ends up
    if (std::abs(car.lateral - moving) < kPassedBeside)
        return false;  // the lane it aims for is not beside the other car
    const float stillToMove = std::max(0.0f, kPassedBeside - side * car.lateral);
    if (stillToMove <= 0)
        return true;
    const float closing = model.ForwardSpeed() - car.speedKmh / kKmhPerMetrePerSecond;
    if (closing <= 0)
        return true;
    const float untilContact = std::max(0.0f, car.ahead - kFollowMetres) / closing;
    return stillToMove / kLaneChangeMetresPerSecond < untilContact;
}

void RaceOpponent::StartPassing(const Racer& me, const CarAhead& car) {
    const float room = manager->track().WidthAt(me.progress.Covered()) / 2 - kEdgeMargin;
    const float theirLane = manager->LaneOf(manager->racers()[car.racer]);
    const float leftLane = theirLane + kPassGap;
    const float rightLane = theirLane - kPassGap;
    const float leftRoom = room - leftLane;
    const float rightRoom = rightLane + room;
    if (std::max(leftRoom, rightRoom) < 0)
        return;  // no room: it slows behind instead
    passing_ = car.racer;
    // On the side it is on already where there is room: crossing the other car's lane is what hits it.
    const bool onTheLeft = lane_ >= theirLane;
    const bool toTheLeft = onTheLeft ? leftRoom >= 0 : rightRoom < 0;
    laneTarget_ = toTheLeft ? leftLane : rightLane;
}

// Back onto the line once clear ahead of the passed car, once it has pulled away, or when the road
// narrows under it.
void RaceOpponent::KeepPassing(vehicle::VehicleModel& model, const Racer& me) {
    const Racer& other = manager->racers()[*passing_];
    const float room = manager->track().WidthAt(me.progress.Covered()) / 2 - kEdgeMargin;
    const bool clear = me.progress.Covered() > other.progress.Covered() + kPassedMetres;
    const auto* body = other.vehicle ? other.vehicle->GetComponent<vehicle::VehicleController>() : nullptr;
    const bool dropped = body == nullptr || other.progress.Covered() - me.progress.Covered() >
                                                Reach(model.ForwardSpeed(), body->Speed());
    if (clear || dropped || room < std::abs(laneTarget_) - kEdgeMargin) {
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

// Slows behind a car in the way that it cannot pass, the player's included, down to a stop behind a
// standing one: the braking its closing speed needs over the gap left, lifting off as it comes.
void RaceOpponent::GiveWay(vehicle::VehicleModel& model, const CarAhead& car) {
    const float closing = model.ForwardSpeed() - car.speedKmh / kKmhPerMetrePerSecond;
    // Time in hand, at its own speed, for a car ahead that brakes harder still.
    const float gap = car.ahead - kFollowMetres - std::max(0.0f, model.ForwardSpeed()) * kSpareSeconds;
    float deceleration = 0;
    if (gap <= 0)
        deceleration = closing > 0 ? kHardDeceleration : 0;
    else if (closing > 0)
        deceleration = closing * closing / (2 * gap);
    const float brake = std::clamp(deceleration / kHardDeceleration, 0.0f, 1.0f);
    const float lift = gap <= 0 ? 1 : std::clamp(deceleration / kComfortDeceleration, 0.0f, 1.0f);
    model.SetThrottle(model.Throttle() * (1 - lift));
    model.SetBrake(std::max(model.Brake(), brake));
    // A finished car comes up behind the cars parked in its lane by the road's side: it stops behind
    // them, since a swerve there takes it over the edge.
    if (runningOut_)
        return;
    // Steering +1 is to the right; a car on the left sends it right.
    const float closeness = std::clamp(1 - gap / kLookAheadMetres, 0.0f, 1.0f);
    model.SetSteer(
        std::clamp(model.Steer() + (car.lateral > 0 ? kSwerve : -kSwerve) * closeness, -1.0f, 1.0f));
}

bool RaceOpponent::NeedsRecovery(vehicle::VehicleModel& model, const Racer& me) {
    const double dt = engine::Time::FixedDeltaTime();
    // Standing still is how a finished car parks, not a sign that it is stuck.
    slowSeconds_ = model.Speed() < kStuckKmh && !me.finished ? slowSeconds_ + dt : 0;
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
