#pragma once

#include <memory>

#include "engine/objects/Behaviour.h"
#include "engine/objects/Object.h"

namespace engine {
struct Material;
}

// Draws one straight line between two markers when it first runs (a painted lane line, a cable). The
// line lies along its object's orientation rather than turning to the camera, and does not follow the
// markers later.
class create_line_renderer : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Material> material_;
    engine::Ref<engine::GameObject> start_point;
    engine::Ref<engine::GameObject> end_point;
    float line_start_width = 0.0f;
    float line_end_width = 0.0f;
    // Added to both ends, except that x moves only the start.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    void Start() override;
};
