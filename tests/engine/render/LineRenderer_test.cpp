/*
 * Checks how a line's width and colour follow from its fields, calling WidthAt and DrawColor on a
 * bare LineRenderer that belongs to no object.
 */
#include <gtest/gtest.h>

#include "engine/render/Rendering.h"
#include "support/EngineFixture.h"

using engine::Color;
using engine::LineRenderer;

namespace {

class LineRendererTest : public EngineTest {};

TEST_F(LineRendererTest, WidthEasesFromStartToEndAndStaysWithinThem) {
    LineRenderer line;
    line.startWidth = 0.5f;
    line.endWidth = 0.1f;
    struct Case {
        float fraction, width;
    };
    // Half way gives 0.5 + (0.1 - 0.5) * 0.5 = 0.3; the fractions -1 and 2 must hold the end
    // widths, not extrapolate to 0.9 and -0.3.
    for (const Case c : {Case{0, 0.5f}, Case{0.5f, 0.3f}, Case{1, 0.1f}, Case{-1, 0.5f}, Case{2, 0.1f}})
        EXPECT_NEAR(line.WidthAt(c.fraction), c.width, 1e-6f) << "at " << c.fraction;
}

TEST_F(LineRendererTest, TheMaterialColourIsTintedByTheLineColour) {
    LineRenderer line;
    line.color = Color{0.5f, 1, 1, 0.5f};
    EXPECT_EQ(line.DrawColor().r, 0.5f) << "without a material the line colour draws";
    line.material = engine::Material::Make("Paint", Color{1, 0.5f, 0, 1});
    // The two colours multiply channel by channel: green is 1 * 0.5, alpha 0.5 * 1.
    const Color drawn = line.DrawColor();
    EXPECT_FLOAT_EQ(drawn.r, 0.5f);
    EXPECT_FLOAT_EQ(drawn.g, 0.5f);
    EXPECT_FLOAT_EQ(drawn.b, 0.0f);
    EXPECT_FLOAT_EQ(drawn.a, 0.5f);
}

}  // namespace
