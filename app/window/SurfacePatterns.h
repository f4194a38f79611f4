#pragma once

#include <string_view>

#include "app/window/Screenshot.h"

namespace window {

// Surface patterns drawn for a material's texture name (matched by the name containing the word, any
// case): checker, stripes, hazard, road or asphalt, grass, arrow or chevron, grid, dots, brick,
// water, wood or plank. Another non-empty name gets a faint grain; an empty one is plain colour.
enum class Pattern : int {
    None,
    Checker,
    Stripes,
    Road,
    Grass,
    Chevron,
    Grid,
    Dots,
    Brick,
    Water,
    Grain,
    Wood,
    Hazard
};
inline constexpr int kPatternCount = static_cast<int>(Pattern::Hazard) + 1;
Pattern PatternFor(std::string_view textureName);

// Patterns are baked once into repeating pictures, so a pixel of a surface costs two texture reads
// instead of evaluating noise. Brightness is stored halved (the shader doubles it) so that mortar and
// grass can be brighter than their base colour.
//
// The surface picture repeats once per texture-coordinate unit: rgb is brightness, alpha the white
// paint mask (lines, stripes). Plain patterns are one texel.
const Picture& SurfacePicture(Pattern pattern);
// Grey brightness laid over the ground in world metres (grain of asphalt, patches of grass), one
// repeat every kDetailTileMetres; other patterns get one neutral texel.
inline constexpr float kDetailTileMetres = 64.0f;
const Picture& DetailPicture(Pattern pattern);
// Cloud cover in red, repeating every kCloudTileUnits of the sky's cloud plane.
inline constexpr float kCloudTileUnits = 16.0f;
const Picture& CloudPicture();

// Surfaces that move with time: how far the surface picture slides per second.
struct Slide {
    float u = 0, v = 0;
};
Slide SlideOf(Pattern pattern);

}  // namespace window
