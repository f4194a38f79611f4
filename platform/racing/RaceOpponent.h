#pragma once

#include <memory>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "platform/vehicle/Autopilot.h"

namespace platform::vehicle {
class VehicleController;
class VehicleModel;
}  // namespace platform::vehicle

namespace platform::racing {

class RaceManager;
struct Racer;

// The pace of the opponent at this place among the opponents, at a difficulty: the share of the race
// line's speeds it drives at. Higher difficulties are faster; at one difficulty the opponents differ a
// little, so the field spreads out.
float OpponentPace(int difficulty, int opponentIndex);

// Drives a computer opponent round the circuit on the vehicle controller of its object: holds the
// brake until the race runs, follows the race line at its pace (braking for the turns the line plans
// for), gives way to a car close ahead, and goes back onto the line after a fall, a spin or getting stuck.
class RaceOpponent : public engine::Behaviour {
  public:
    engine::Ref<RaceManager> manager;
    int racerIndex = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void PreStep();
    bool EnsurePilot(vehicle::VehicleModel& model, const Racer& racer);
    void GiveWay(vehicle::VehicleModel& model, const Racer& me);
    bool NeedsRecovery(vehicle::VehicleModel& model, const Racer& me);

    std::unique_ptr<vehicle::Autopilot> pilot_;
    vehicle::VehicleModel* pilotModel_ = nullptr;
    double slowSeconds_ = 0;
    double upsideDownSeconds_ = 0;
};

}  // namespace platform::racing
