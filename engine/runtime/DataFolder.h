#pragma once

#include <filesystem>

namespace engine {

// The folder the running game keeps its files in, beside the save; empty when the run writes nothing
// to disk (tests, a save kept in memory) or no game runs.
const std::filesystem::path& DataFolder();

}  // namespace engine
