#pragma once

namespace platform::vehicle {

// Keys and on-screen pads steer all or nothing. The steering they ask for is reached over a short time
// that grows with speed, so a tap corrects the line and only a held key turns hard, as on phones' touch
// controls; letting go comes back to the centre twice as fast. Every step's value depends on that
// step's inputs alone, so a replay of the inputs steers the same.
//
// The steering after a step of dt seconds from `current` towards `target` (both -1..1) at this speed.
float RampSteer(float current, float target, float speedKmh, float dt);

}  // namespace platform::vehicle
