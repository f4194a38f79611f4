#pragma once

#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace scenes::gameplay_scene {

// A number drawn in bars, like a scoreboard's digits, so signs and pads can carry it without text
// rendering in the scene. It stands in the XY plane, centred on the origin, `height` metres tall, a
// little thick along z; laid flat it paints a pad. Characters other than digits are left out.
std::shared_ptr<engine::Mesh> DigitsMesh(const std::string& number, float height,
                                         std::string name = "Digits");

}  // namespace scenes::gameplay_scene
