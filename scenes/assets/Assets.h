#pragma once

#include <filesystem>

namespace scenes {

// The game's assets folder: $SKYRAMP_ASSET_DIR when it is set and not empty, else the assets/ of the
// checkout the game was built from. Read on every call, so a run (or a test) can point it elsewhere.
std::filesystem::path AssetDirectory();

// The ramp course files, assets/levels.
std::filesystem::path LevelDirectory();

// The race circuit files, assets/circuits.
std::filesystem::path CircuitDirectory();

}  // namespace scenes
