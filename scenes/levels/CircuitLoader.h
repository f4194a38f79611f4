#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "scenes/levels/Circuit.h"
#include "scenes/levels/LevelResult.h"

namespace scenes::levels {

// A circuit read from a file, or why the file was refused: one line naming the file, the field and the
// reason ("race04.json: grid[2].behind: must stand behind the finish line, at least 5 m (got 0)").
class [[nodiscard]] CircuitResult : public LevelResult<CircuitResult, Circuit> {
  public:
    // Only when ok().
    const Circuit& circuit() const { return level(); }
};

// Checks the text of one circuit file; fileName is only used in messages.
CircuitResult ParseCircuit(std::string_view text, const std::string& fileName);
CircuitResult LoadCircuitFile(const std::filesystem::path& path);
// raceNN.json from the directory; its "race" must be that number.
CircuitResult LoadCircuit(const std::filesystem::path& directory, int race);
std::string CircuitFileName(int race);

}  // namespace scenes::levels
