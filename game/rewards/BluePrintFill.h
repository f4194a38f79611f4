#pragma once

#include <cstdint>

// Fill fraction of a blueprint bar: pieces / target, computed as the panels always have, via tenths.
// A target of 0 or less (no row for the vehicle) reads as full when the pieces reach it, else empty,
// so a bar never gets a non-finite fill.
inline float BluePrintFillFraction(int pieces, int target) {
    if (target <= 0)
        return pieces >= target ? 1.0f : 0.0f;
    return static_cast<float>(std::int64_t{pieces} * 10) / static_cast<float>(target) * 0.1f;
}
