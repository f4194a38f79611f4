/*
 * Adds a line component to its own object in Start and fills in both ends from the markers'
 * positions at that moment; if either marker is missing, no component is added.
 */
#include "game/props/create_line_renderer.h"

#include "engine/render/Rendering.h"

void create_line_renderer::Start() {
    if (!start_point || !end_point)
        return;
    auto* line = gameObject()->AddComponent<engine::LineRenderer>();
    line->material = material_;
    line->startWidth = line_start_width;
    line->endWidth = line_end_width;
    line->alignment = engine::LineAlignment::TransformZ;
    line->positions = {start_point->transform().Position() + engine::Vector3{x, y, z},
                       end_point->transform().Position() + engine::Vector3{0, y, z}};
}
