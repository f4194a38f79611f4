#pragma once

#include <deque>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Math.h"
#include "platform/vehicle/Autopilot.h"
#include "scenes/players/PlayerSkill.h"

namespace engine {
class GameObject;
class InputState;
}  // namespace engine

namespace platform::vehicle {
class OnFootCharacter;
class VehicleController;
class VehicleModel;
}  // namespace platform::vehicle

namespace scenes::players {

// A simulated person's hands: the walker's stick, the vehicle's pedals, steering and nitro as the input
// axes a keyboard, the pedals or a gamepad feed, and taps through engine::UserInterface. It reads the
// autopilot's line and speeds and drives them late and with errors, as its skill says. Everything it
// draws comes from its own seeded generator, so a seed replays the same hands.
class PlayerModel {
  public:
    PlayerModel(PlayerSkill skill, unsigned seed, engine::InputState& input);
    ~PlayerModel();

    const PlayerSkill& skill() const { return skill_; }

    // Before a frame of frameSeconds: pushes the stick towards the point; true once within reach.
    bool WalkTowards(platform::vehicle::OnFootCharacter& walker, engine::Vector3 target, double frameSeconds);
    void LetGoOfTheStick();

    // The line to drive; taken up again from where the car stands.
    void SetLine(std::vector<platform::vehicle::PathPoint> line);
    // Before a frame: sets the driving axes from the line, as late and as loosely as the skill says.
    void Drive(platform::vehicle::VehicleController& vehicle, double frameSeconds);
    // Past the end of the line.
    bool Finished() const;
    // All pedals and the wheel let go.
    void LetGoOfTheControls();

    // Whether a dialog shown for a while has been looked at long enough to tap: a person reads first.
    bool ReadyToTap(double frameSeconds);
    bool Chance(double probability);

  private:
    struct Moment {
        double time = 0;
        platform::vehicle::AutopilotControls plan;
    };
    enum class AfterFinish { Undecided, DriveOn, Coast, Stop };

    void Rethink();
    platform::vehicle::AutopilotControls PlanAt(double time) const;
    platform::vehicle::AutopilotControls Hands(const platform::vehicle::AutopilotControls& seen,
                                               const platform::vehicle::AutopilotControls& late,
                                               float speedKmh, double frameSeconds);
    platform::vehicle::AutopilotControls AfterTheFinish(float speedKmh);
    void SetAxes(const platform::vehicle::AutopilotControls& controls);
    double Uniform(double low, double high);
    float Gaussian();

    PlayerSkill skill_;
    std::mt19937 random_;
    engine::InputState& input_;
    std::vector<platform::vehicle::PathPoint> line_;
    std::unique_ptr<platform::vehicle::Autopilot> pilot_;
    platform::vehicle::VehicleModel* pilotModel_ = nullptr;
    std::deque<Moment> seen_;
    double time_ = 0;
    double nextRethink_ = 0;
    double reaction_ = 0;
    float offset_ = 0;
    float offsetTarget_ = 0;
    float steerNoise_ = 0;
    float wheel_ = 0;
    double stopLeft_ = 0;
    double backLeft_ = 0;
    bool backAfterStop_ = false;
    AfterFinish afterFinish_ = AfterFinish::Undecided;
    double looking_ = 0;
};

}  // namespace scenes::players
