// Bytes as a circuit file, parsed and read from a file as the game reads it: the loader must refuse with
// a message or accept, never crash, the same either way; an accepted circuit must give the race kit a
// closed race line of finite points with a spot for every racer; the level-file hash reads the same
// bytes. A folder, a FIFO and an endless device in the file's place are refused by the loader and the
// hash before the first input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzLevelFiles.h"
#include "platform/racing/RaceTrack.h"
#include "scenes/levels/CircuitBuilder.h"
#include "scenes/levels/CircuitLoader.h"

namespace {

constexpr int kRace = 7;

std::filesystem::path CircuitFile() {
    return fuzz::Folder() / "circuits" / scenes::levels::CircuitFileName(kRace);
}

std::optional<uint64_t> Hash() {
    return scenes::replays::CircuitFileHash(kRace);
}

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MeetLevelFileSpecials(CircuitFile(), scenes::levels::LoadCircuitFile, Hash);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const scenes::levels::CircuitResult result = fuzz::ParseAndLoad(
        text, CircuitFile(), scenes::levels::ParseCircuit, scenes::levels::LoadCircuitFile, Hash);
    if (!result.ok()) {
        if (result.error().empty())
            __builtin_trap();
        return 0;
    }
    const scenes::levels::Circuit& circuit = result.circuit();
    const auto line = scenes::levels::RaceLine(circuit, scenes::levels::CircuitRootPosition(circuit));
    for (const platform::racing::TrackPoint& point : line) {
        if (!Finite(point.position) || !std::isfinite(point.speedKmh))
            __builtin_trap();
    }
    if (!platform::racing::RaceTrack(line).Valid() || circuit.grid.size() < scenes::levels::kMostRacers)
        __builtin_trap();
    return 0;
}
