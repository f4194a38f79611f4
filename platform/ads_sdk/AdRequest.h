#pragma once

namespace platform::ads {

// What a load asks the network for. The game sends empty requests (no keywords, extras or test
// devices), so there is nothing to set yet; the type keeps the load calls shaped for when there is.
struct AdRequest {};

}  // namespace platform::ads
