#include "scenes/gameplay/DressingDigits.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using scenes::gameplay_scene::DigitsMesh;

// Each bar is one box of twelve triangles, so the count shows which bars a number lights.
TEST(DigitsMeshTest, LightsTheBarsOfEachDigitAndSkipsOtherCharacters) {
    struct Case {
        const char* number;
        size_t bars;
    };
    for (const Case& c :
         {Case{"1", 2}, Case{"8", 7}, Case{"10", 8}, Case{"20", 11}, Case{"7a", 3}, Case{"", 0}}) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(DigitsMesh(c.number, 1)->TriangleCount(), c.bars * 12);
    }
}

TEST(DigitsMeshTest, StandsCentredAndAsTallAsAsked) {
    const auto mesh = DigitsMesh("42", 2);
    float low = 0, high = 0, left = 0, right = 0;
    for (const auto& v : mesh->vertices) {
        low = std::min(low, v.y), high = std::max(high, v.y);
        left = std::min(left, v.x), right = std::max(right, v.x);
    }
    EXPECT_NEAR(high - low, 2 + 0.12f * 2, 1e-4f);  // the bars' own thickness sticks out top and bottom
    EXPECT_NEAR(left, -right, 1e-4f);
}

}  // namespace
