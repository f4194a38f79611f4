#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"
#include "engine/ui/Widgets.h"

namespace window {

// A small stunt level built from code: grass, a road with ramps and an elevated sky track, coins,
// a checkpoint gate, barriers, trees and hills, a red car followed by its camera, and a HUD with
// coins, nitro bar, speed, pause and pedals. It stands in for the gameplay scene wherever the
// front end needs something to draw: its tests, its benchmark and its screenshots.
struct DemoOptions {
    bool dialog = false;  // the level-complete dialog with its Next button
};

inline constexpr engine::Color kDemoVehicleColor{0.86f, 0.09f, 0.1f, 1.0f};

struct DemoScene {
    engine::Ref<engine::GameObject> vehicle;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::GameObject> dialog;
    engine::Ref<engine::Button> nextButton;
};

// Builds into the scene being built (call from a scene builder).
DemoScene BuildDemoScene(const DemoOptions& options = {});

// Puts the car at a point, facing `yawDegrees` (0 is +z), at rest; its camera snaps behind it.
void PlaceDemoVehicle(const DemoScene& scene, engine::Vector3 position, float yawDegrees);

// The car: drives on the flat from the player's axes ("Throttle", "Brake", "Steer", "Boost").
class DemoDriver : public engine::Behaviour {
  public:
    float speed = 0;  // m/s
    float yawDegrees = 0;
    float maxSpeed = 32;
    engine::Ref<engine::Text> speedText;

    void FixedUpdate() override;
    void Update() override;
};

// Follows the car from behind and above, looking at it.
class DemoFollowCamera : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target;
    float distance = 8.5f;
    float height = 3.4f;
    float orbitDegrees = 0;  // turns the view around the car (0: from behind)
    bool snap = true;

    void LateUpdate() override;
};

// Spins its object about the world's up axis (coins).
class DemoSpin : public engine::Behaviour {
  public:
    float degreesPerSecond = 120;
    void Update() override;
};

// An on-screen pedal: holds a named axis at 1 while pressed.
class DemoPedal : public engine::Component, public engine::PointerHandler {
  public:
    const char* axis = "Throttle";
    void OnPointerDown(const engine::PointerEvent&) override;
    void OnPointerUp(const engine::PointerEvent&) override;
};

}  // namespace window
