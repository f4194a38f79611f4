/*
 * Checks that bit_cast carries bit patterns unchanged between floating-point and integer types, at
 * compile time and at run time.
 */
#include "engine/compat/BitCast.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

using engine::compat::bit_cast;

static_assert(bit_cast<uint32_t>(1.0f) == 0x3f800000u, "usable in constant expressions");

TEST(BitCastTest, KeepsEveryBit) {
    EXPECT_EQ(bit_cast<uint64_t>(-2.0), 0xc000000000000000u);
    EXPECT_EQ(bit_cast<float>(uint32_t{0x00000001}), std::numeric_limits<float>::denorm_min());
    // A NaN's payload survives the trip, as a replay's bytes need.
    const uint64_t payload = 0x7ff8000000000abcu;
    const double nan = bit_cast<double>(payload);
    EXPECT_TRUE(std::isnan(nan));
    // Compared as integers, because a NaN is unequal even to itself.
    EXPECT_EQ(bit_cast<uint64_t>(nan), payload);
}

}  // namespace
