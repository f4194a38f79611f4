#include "platform/ads_sdk/FillRoll.h"

namespace platform::ads {

bool FillRoll::Fills(double chance) {
    if (chance >= 1.0)
        return true;
    if (chance <= 0.0)
        return false;
    // The engine's raw output is the same everywhere; the standard distributions are not.
    const double draw = static_cast<double>(random_()) / 4294967296.0;
    return draw < chance;
}

}  // namespace platform::ads
