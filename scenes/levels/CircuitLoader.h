#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "scenes/levels/Circuit.h"

namespace scenes::levels {

// A circuit read from a file, or why the file was refused: one line naming the file, the field and the
// reason ("race04.json: grid[2].behind: must stand behind the finish line, at least 5 m (got 0)").
class [[nodiscard]] CircuitResult {
  public:
    static CircuitResult Accepted(Circuit circuit);
    static CircuitResult Refused(std::string message);

    bool ok() const { return circuit_.has_value(); }
    const Circuit& circuit() const { return *circuit_; }
    const std::string& error() const { return error_; }

  private:
    std::optional<Circuit> circuit_;
    std::string error_;
};

// Checks the text of one circuit file; fileName is only used in messages.
CircuitResult ParseCircuit(std::string_view text, const std::string& fileName);
CircuitResult LoadCircuitFile(const std::filesystem::path& path);
// raceNN.json from the directory; its "race" must be that number.
CircuitResult LoadCircuit(const std::filesystem::path& directory, int race);
std::string CircuitFileName(int race);

}  // namespace scenes::levels
