#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace engine {
class Rigidbody;
}

// A trigger volume that brakes a fast player's vehicle hard while it is inside: heavier, six times the
// drag, a tenth of the speed; the vehicle gets its own mass and drag back when it leaves.
class PlayerBrakeZone : public engine::Behaviour {
  public:
    // Entries at this speed (km/h) or below pass untouched.
    static constexpr float SpeedThreshold = 200.0f;

    float angular_default_drag = 0.0f;
    float default_drag = 0.0f;
    float default_mass = 0.0f;
    bool is_parameters_change = false;

    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    // Gives the braked vehicle its saved mass and drag back and ends the braking.
    void RestoreBody();

    // The vehicle this zone braked: a vehicle hidden or switched away inside the zone never reports
    // leaving, so the zone watches it to give its values back.
    engine::Ref<engine::GameObject> brakedVehicle_;
};
