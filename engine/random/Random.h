#pragma once

#include <cstdint>

namespace engine {

// The game's random numbers: one generator, seeded by the runtime, so a seed makes a run repeatable.
class Random {
  public:
    static void Seed(uint32_t seed);
    // min inclusive, max exclusive; max <= min gives min.
    static int Range(int minInclusive, int maxExclusive);
    // Both ends inclusive.
    static float Range(float minInclusive, float maxInclusive);
    // In [0, 1].
    static float Value();
};

}  // namespace engine
