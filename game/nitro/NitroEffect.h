#pragma once

// Registers the game's nitro effect with the vehicle package for the running game: while a vehicle
// boosts, its `NosParticles` flame shows and the camera of its `vehicle_camera_ref` widens the view;
// when the boost ends both go back.
namespace nitro {

void RegisterNitroEffect();

}  // namespace nitro
