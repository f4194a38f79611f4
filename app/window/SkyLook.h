#pragma once

#include "engine/math/Math.h"
#include "engine/render/Rendering.h"

namespace window {

// How the sky and the light under it look, read from the scene's sky material: its colour is the
// sky overhead, its emission colour (when set) the haze at the horizon, which distant surfaces also
// fade into. "_STARS" makes a night sky with a pale moon for a sun; "_OVERCAST" a sky under cloud.
struct SkyLook {
    engine::Vector3 zenith;
    engine::Vector3 horizon;
    engine::Vector3 fog;
    engine::Vector3 sunDisc;   // the disc and glow drawn in the sky
    engine::Vector3 sunLight;  // the light the sun casts on surfaces
    engine::Vector3 ambient;
    float cloudCover = 0;  // 0 fair weather, 1 overcast
    float stars = 0;
};

// `settings` gives the fog and ambient light a sky without its own haze keeps.
SkyLook LookOf(const engine::Material* sky, engine::Color background, const engine::RenderSettings& settings);

}  // namespace window
