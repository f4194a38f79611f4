#include "app/window/SurfacePatterns.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using window::Pattern;

int Channel(const window::Picture& picture, int x, int y, int channel) {
    const auto at = (static_cast<size_t>(y) * picture.width + x) * static_cast<size_t>(picture.channels);
    return picture.pixels[at + static_cast<size_t>(channel)];
}

// Across the seam where a picture repeats, neighbouring texels differ no more than neighbours inside it:
// a jump there would draw a line on every repeat of the surface. `acrossColumns` compares the last
// column with the first, otherwise the last row with the first.
int LargestStep(const window::Picture& picture, bool acrossSeam, bool acrossColumns) {
    int largest = 0;
    int length = acrossColumns ? picture.height : picture.width;
    int last = (acrossColumns ? picture.width : picture.height) - 1;
    int from = acrossSeam ? last : last / 2, to = acrossSeam ? 0 : last / 2 + 1;
    for (int i = 0; i < length; ++i) {
        for (int c = 0; c < picture.channels; ++c) {
            int a = acrossColumns ? Channel(picture, from, i, c) : Channel(picture, i, from, c);
            int b = acrossColumns ? Channel(picture, to, i, c) : Channel(picture, i, to, c);
            largest = std::max(largest, std::abs(a - b));
        }
    }
    return largest;
}

TEST(SurfacePatternsTest, NoisyPicturesRepeatWithoutASeam) {
    struct Case {
        const char* name;
        const window::Picture& picture;
        bool columns;  // wood's plank seam sits at its left and right edges on purpose
    };
    const Case cases[] = {
        {"asphalt grain", window::DetailPicture(Pattern::Road), true},
        {"grass patches", window::DetailPicture(Pattern::Grass), true},
        {"clouds", window::CloudPicture(), true},
        {"grain", window::SurfacePicture(Pattern::Grain), true},
        {"wood", window::SurfacePicture(Pattern::Wood), false},
        {"water", window::SurfacePicture(Pattern::Water), true},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.picture.width, 1) << c.name;
        EXPECT_LE(LargestStep(c.picture, true, false), LargestStep(c.picture, false, false) + 8) << c.name;
        if (c.columns) {
            EXPECT_LE(LargestStep(c.picture, true, true), LargestStep(c.picture, false, true) + 8) << c.name;
        }
    }
}

TEST(SurfacePatternsTest, TheBrickCutByTheEdgeContinuesAtTheOtherEdge) {
    const window::Picture& brick = window::SurfacePicture(Pattern::Brick);
    // Row 1 of 8 is shifted by half a brick, so a brick straddles the seam there.
    int y = brick.height * 3 / 16;
    EXPECT_EQ(Channel(brick, brick.width - 1, y, 0), Channel(brick, 0, y, 0));
}

TEST(SurfacePatternsTest, TextureNamesChooseTheirPattern) {
    const std::pair<const char*, Pattern> cases[] = {
        {"", Pattern::None},       {"Road_Asphalt", Pattern::Road},
        {"GRASS", Pattern::Grass}, {"hazard_stripes", Pattern::Hazard},
        {"plank", Pattern::Wood},  {"finish_checker", Pattern::Checker},
        {"metal", Pattern::Grain},
    };
    for (const auto& [name, pattern] : cases)
        EXPECT_EQ(window::PatternFor(name), pattern) << name;
}

}  // namespace
