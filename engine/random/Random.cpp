/*
 * Draws come from one generator shared by all callers, so each draw changes what the next caller
 * gets. Integer ranges take two draws, floats one.
 */
#include "engine/random/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& Generator() {
    static std::mt19937 generator;
    return generator;
}
}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before drawing, so the sequence stays where it was.
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Our own mapping rather than std::uniform_int_distribution, whose results differ between libraries.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    uint64_t draw = (static_cast<uint64_t>(Generator()()) << 32) | Generator()();
    // With -5 and 5 the span is 10, and a remainder of 7 gives 2.
    return static_cast<int>(minInclusive + static_cast<int64_t>(draw % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

float Random::Value() {
    return static_cast<float>(Generator()()) / static_cast<float>(0xFFFFFFFFu);
}

}  // namespace engine
