#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace platform::vehicle {
class VehicleController;
}

// The level's end point. Parking stops the vehicle and holds its brakes; in the career it then pays the
// parking coins and completes the level. In a race the kit's finish line completes it instead.
class VehicleParkingScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> finish_camera;  // not used
    engine::Ref<platform::vehicle::VehicleController> player_root;
    engine::Ref<engine::GameObject> celebrationObjects;  // optional

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    const engine::CallTable& Calls() const override;

    void make_kinematic();
    void wait_and_open_panels();

    // Whether the player's vehicle has reached the end point.
    bool Parked() const { return done; }

  private:
    platform::vehicle::VehicleController* FindPlayerVehicle();

    int gameEconomyRuntime = 0;
    bool done = false;
    bool game_end_called = false;
};
