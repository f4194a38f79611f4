#pragma once

namespace platform::ads {

// What a load asks the network for. The game sends no keywords, extras or test devices; the only thing
// it says is whether the player has agreed to ads chosen from their data.
struct AdRequest {
    // Set until the player agrees: the network then serves only ads that use none of the player's data.
    bool nonPersonalized = false;
};

}  // namespace platform::ads
