/*
 * Picks the asset root from the environment or, failing that, a path fixed at build time, and
 * derives both data folders from it.
 */
#include "scenes/assets/Assets.h"

#include <cstdlib>

namespace scenes {

std::filesystem::path AssetDirectory() {
    const char* chosen = std::getenv("SKYRAMP_ASSET_DIR");
    if (chosen != nullptr && *chosen != '\0')
        return chosen;
    return SKYRAMP_ASSET_DIR;
}

std::filesystem::path LevelDirectory() {
    return AssetDirectory() / "levels";
}

std::filesystem::path CircuitDirectory() {
    return AssetDirectory() / "circuits";
}

}  // namespace scenes
