/*
 * Fills a SkyLook in layers: first the sky colour or background with the render settings, then the
 * haze, then the night and overcast keywords, which adjust what earlier layers set.
 */
#include "app/window/SkyLook.h"

namespace window {

namespace {

engine::Vector3 Rgb(engine::Color c) {
    return {c.r, c.g, c.b};
}

engine::Vector3 Mix(engine::Vector3 a, engine::Vector3 b, float t) {
    return a + (b - a) * t;
}

}  // namespace

SkyLook LookOf(const engine::Material* sky, engine::Color background,
               const engine::RenderSettings& settings) {
    SkyLook look;
    look.zenith = Rgb(sky != nullptr ? sky->color : background);
    // Goes 55% of the way to white: a zenith channel of 0.2 gives 0.64 at the horizon.
    look.horizon = Mix(look.zenith, engine::Vector3::One(), 0.55f);
    look.fog = Rgb(settings.fog);
    look.ambient = Rgb(settings.ambient);
    look.sunDisc = {1.0f, 0.93f, 0.8f};
    look.sunLight = {0.92f, 0.86f, 0.76f};
    if (sky == nullptr)
        return look;
    const engine::Color haze = sky->emissionColor;
    // Black emission counts as unset.
    if (haze.r + haze.g + haze.b > 0) {
        look.horizon = Rgb(haze);
        look.fog = look.horizon;
    }
    if (sky->IsKeywordEnabled("_STARS")) {
        look.stars = 1;
        look.sunDisc = {0.75f, 0.8f, 0.9f};
        look.sunLight = {0.3f, 0.36f, 0.52f};
        look.ambient = look.ambient * 0.55f;
    }
    // Comes after the stars because it scales what they replace: with both on, the sunlight's red
    // is 0.3 * 0.6 = 0.18.
    if (sky->IsKeywordEnabled("_OVERCAST")) {
        look.cloudCover = 1;
        look.sunDisc = look.sunDisc * 0.15f;
        look.sunLight = look.sunLight * 0.6f;
    }
    return look;
}

}  // namespace window
