/*
 * Checks how window::LookOf turns a sky material, a stand-alone colour and the render settings
 * into a sky's colours and light. Both tests pass the same Settings(), so two looks differ only by
 * the material or colour that was handed in.
 */
#include "app/window/SkyLook.h"

#include <gtest/gtest.h>

namespace {

// Adds the channels so that two lights compare by total strength, whatever their tint.
float Sum(engine::Vector3 v) {
    return v.x + v.y + v.z;
}

engine::RenderSettings Settings() {
    engine::RenderSettings settings;
    settings.fog = {0.7f, 0.8f, 0.9f, 1};
    settings.ambient = {0.4f, 0.4f, 0.4f, 1};
    return settings;
}

TEST(SkyLookTest, AHazeBecomesTheHorizonAndTheFogOtherwiseTheSharedFogStays) {
    auto plain = engine::Material::Make("Plain", {0.3f, 0.5f, 0.9f, 1});
    const window::SkyLook kept = window::LookOf(plain.get(), {}, Settings());
    EXPECT_FLOAT_EQ(kept.fog.x, 0.7f);
    EXPECT_GT(kept.horizon.x, kept.zenith.x);  // paler towards the horizon

    auto hazy = engine::Material::Make("Hazy", {0.3f, 0.5f, 0.9f, 1});
    // The shared fog has 0.9 in blue and this haze has 0.3, so a fog.z of 0.3 can only have come
    // from the material.
    hazy->emissionColor = {1.0f, 0.6f, 0.3f, 1};
    const window::SkyLook dusk = window::LookOf(hazy.get(), {}, Settings());
    EXPECT_FLOAT_EQ(dusk.horizon.x, 1.0f);
    EXPECT_FLOAT_EQ(dusk.fog.z, 0.3f);

    // Without a material the second argument supplies the colour, here seen in the zenith's blue.
    const window::SkyLook none = window::LookOf(nullptr, {0.1f, 0.2f, 0.3f, 1}, Settings());
    EXPECT_FLOAT_EQ(none.zenith.z, 0.3f);
}

TEST(SkyLookTest, NightAndOvercastDimTheSunAndOnlyTheNightHasStars) {
    auto day = engine::Material::Make("Day", {0.3f, 0.5f, 0.9f, 1});
    auto night = engine::Material::Make("Night", {0.03f, 0.05f, 0.14f, 1});
    night->EnableKeyword("_STARS");
    auto storm = engine::Material::Make("Storm", {0.3f, 0.33f, 0.38f, 1});
    storm->EnableKeyword("_OVERCAST");
    const window::SkyLook sunny = window::LookOf(day.get(), {}, Settings());
    const window::SkyLook dark = window::LookOf(night.get(), {}, Settings());
    const window::SkyLook grey = window::LookOf(storm.get(), {}, Settings());
    EXPECT_EQ(sunny.stars, 0);
    EXPECT_EQ(dark.stars, 1);
    EXPECT_EQ(grey.stars, 0);
    EXPECT_LT(Sum(dark.sunLight), Sum(sunny.sunLight) / 2);
    EXPECT_LT(Sum(dark.ambient), Sum(sunny.ambient));
    EXPECT_LT(Sum(grey.sunLight), Sum(sunny.sunLight));
    EXPECT_EQ(grey.cloudCover, 1);
}

}  // namespace
