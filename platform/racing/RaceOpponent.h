#pragma once

#include <memory>
#include <optional>
#include <vector>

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
// for), passes a slower car on the side with room and then comes back onto the line, slows behind a
// slower car where the road leaves no room, and goes back onto the line after a fall, a spin or getting
// stuck. Once its racer has finished (the player's car too, handed over at its finish) it pulls off the
// line to a stop by the road's side, and is still put back on the line after a fall or a roll.
class RaceOpponent : public engine::Behaviour {
  public:
    engine::Ref<RaceManager> manager;
    int racerIndex = 0;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void PreStep();
    bool EnsurePilot(vehicle::VehicleModel& model, const Racer& racer);
    struct CarAhead {
        size_t racer = 0;
        float ahead = 0;    // metres along its heading
        float lateral = 0;  // metres to its left
        float speedKmh = 0;
    };
    std::vector<CarAhead> CarsAhead(vehicle::VehicleModel& model, const Racer& me) const;
    static float Reach(float metresPerSecond, float theirKmh);
    void StartRunOut(const Racer& me);
    void Traffic(vehicle::VehicleModel& model, const Racer& me);
    bool PassClearsInTime(vehicle::VehicleModel& model, const CarAhead& car) const;
    void StartPassing(const Racer& me, const CarAhead& car);
    void KeepPassing(vehicle::VehicleModel& model, const Racer& me);
    void GiveWay(vehicle::VehicleModel& model, const CarAhead& car);
    void SteerIntoLane();
    bool NeedsRecovery(vehicle::VehicleModel& model, const Racer& me);

    std::unique_ptr<vehicle::Autopilot> pilot_;
    vehicle::VehicleModel* pilotModel_ = nullptr;
    double slowSeconds_ = 0;
    double upsideDownSeconds_ = 0;
    // Passing: the racer being passed, the lane it aims for and the lane it drives in (metres left of
    // the line).
    std::optional<size_t> passing_;
    float laneTarget_ = 0;
    float lane_ = 0;
    bool runningOut_ = false;
};

}  // namespace platform::racing
