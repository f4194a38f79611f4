#pragma once

#include "engine/math/Math.h"
#include "engine/objects/Behaviour.h"

// Circles its object round a point, slowly, in game time, looking at a spot above it: the menu's view
// of the player's vehicle on the plaza. Aiming above keeps the vehicle low in the picture, under the
// menu's title, and on a screen wider than tall aiming aside moves it out from behind the buttons in
// the middle. A paused game holds the view still.
class OrbitCamera : public engine::Behaviour {
  public:
    engine::Vector3 centre;
    float radius = 10;
    float height = 3;        // of the camera above the centre
    float aimHeight = 0;     // of the spot looked at above the centre
    float wideAimAside = 0;  // on a wide screen, the spot moves this far to the camera's right
    float degreesPerSecond = 6;
    float angle = 0;  // round the centre: 0 on its +z side, 90 on its +x side

    void Start() override;
    void Update() override;

  private:
    void Place();
};
