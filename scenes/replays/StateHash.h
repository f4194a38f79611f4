#pragma once

#include <cstdint>

namespace engine {
class Runtime;
}

namespace scenes::replays {

// The proof that two runs went the same way: every vehicle's and the walker's pose and velocities (the
// physics bodies' own floats, byte for byte), the game time and frame count, the coin balance and every
// saved key and value in key order.
uint64_t StateHash(engine::Runtime& runtime);

}  // namespace scenes::replays
