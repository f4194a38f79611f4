#pragma once

#include <string>
#include <vector>

#include "app/window/WidgetPainter.h"
#include "engine/objects/GameObject.h"

struct ImDrawList;

namespace window {

// One flat-shaded triangle of a picture, in screen pixels.
struct PictureTriangle {
    engine::Vector2 a, b, c;
    engine::Color color;
};

// A three-quarter front view of every renderer under `model`, shown or hidden, in its materials'
// colours lit from above, fitted into `rect` with a margin; far triangles first, so painting them in
// order hides what is behind.
std::vector<PictureTriangle> ModelPicture(const engine::GameObject& model, const ScreenRect& rect);

// The picture of the vehicle a sprite names (the panels name theirs after the vehicle), drawn from
// that vehicle's model in the running scene; empty for any other sprite or when the scene has no
// such vehicle.
std::vector<PictureTriangle> SpritePicture(const std::string& sprite, const ScreenRect& rect);

void PaintPicture(ImDrawList& list, const std::vector<PictureTriangle>& picture);

}  // namespace window
