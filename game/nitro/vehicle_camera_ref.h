#pragma once

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"
#include "platform/vehicle/FollowCamera.h"

// The camera that follows this vehicle, which widens its view while the vehicle boosts.
class vehicle_camera_ref : public engine::Behaviour {
  public:
    engine::Ref<platform::vehicle::FollowCamera> vehicle_cam;
};
