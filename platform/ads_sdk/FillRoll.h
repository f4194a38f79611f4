#pragma once

#include <cstdint>
#include <random>

namespace platform::ads {

// Answers whether a load fills. Only chances strictly between 0 and 1 draw a number, so kinds set to
// always or never do not shift the seeded sequence the others see.
class FillRoll {
  public:
    explicit FillRoll(std::uint32_t seed) : random_(seed) {}
    bool Fills(double chance);

  private:
    std::mt19937 random_;
};

}  // namespace platform::ads
