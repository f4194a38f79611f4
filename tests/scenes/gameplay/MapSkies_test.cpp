/*
 * Checks the list of map skies by position: each must have haze and a look of its own, and the
 * night and storm entries must carry their keywords. No scene is loaded; the materials are read
 * straight from MapSkies.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "engine/render/Rendering.h"
#include "scenes/gameplay/GameplayScene.h"

namespace {

float Brightness(engine::Color c) {
    return c.r + c.g + c.b;
}

TEST(MapSkiesTest, SixSkiesEachWithItsOwnColoursAndHaze) {
    const auto skies = scenes::gameplay_scene::MapSkies();
    // Stops here on a wrong count; the next test does the same before it indexes up to 5.
    ASSERT_EQ(skies.size(), 6u);
    std::set<std::tuple<float, float, float, float>> looks;
    for (const auto& sky : skies) {
        // A sky without haze would fall back to the shared fog, and two maps would look alike far off.
        EXPECT_GT(Brightness(sky->emissionColor), 0) << sky->name;
        // Each look is brightness and blue minus red, for the sky and for its haze: a colour of
        // (0.2, 0.3, 0.5) gives 1.0 and 0.3. Skies alike in all four numbers merge in the set,
        // which then falls short of six.
        looks.insert({Brightness(sky->color), sky->color.b - sky->color.r, Brightness(sky->emissionColor),
                      sky->emissionColor.b - sky->emissionColor.r});
    }
    EXPECT_EQ(looks.size(), skies.size());
}

TEST(MapSkiesTest, TheNightIsDarkAndStarryAndTheStormOvercast) {
    const auto skies = scenes::gameplay_scene::MapSkies();
    ASSERT_EQ(skies.size(), 6u);
    const auto& noon = *skies[1];
    const auto& night = *skies[3];
    const auto& storm = *skies[5];
    ASSERT_EQ(night.name, "Sky_Night");
    EXPECT_LT(Brightness(night.color), Brightness(noon.color) / 3);
    EXPECT_TRUE(night.IsKeywordEnabled("_STARS"));
    EXPECT_TRUE(storm.IsKeywordEnabled("_OVERCAST"));
    // Checks both ways: the night must have stars, and no other sky may.
    for (size_t i = 0; i < skies.size(); ++i)
        EXPECT_EQ(skies[i]->IsKeywordEnabled("_STARS"), i == 3) << skies[i]->name;
}

}  // namespace
