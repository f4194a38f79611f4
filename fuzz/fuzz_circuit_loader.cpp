// Bytes as a circuit file, parsed and read from a file as the game reads it: the loader must refuse with
// a message or accept, never crash, the same either way; an accepted circuit must give the race kit a
// closed race line of finite points with a spot for every racer; the level-file hash reads the same
// bytes. A folder, a FIFO and an endless device in the file's place are refused by the loader and the
// hash before the first input.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzFiles.h"
#include "platform/racing/RaceTrack.h"
#include "scenes/levels/CircuitBuilder.h"
#include "scenes/levels/CircuitLoader.h"
#include "scenes/replays/ReplayBasics.h"

namespace {

constexpr int kRace = 7;

std::filesystem::path CircuitFile() {
    return fuzz::Folder() / "circuits" / scenes::levels::CircuitFileName(kRace);
}

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::filesystem::create_directories(CircuitFile().parent_path());
    ::setenv("SKYRAMP_ASSET_DIR", fuzz::Folder().c_str(), 1);
    fuzz::MeetSpecialFiles(CircuitFile(), [] {
        return !scenes::levels::LoadCircuitFile(CircuitFile()).ok() &&
               !scenes::replays::CircuitFileHash(kRace);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    scenes::levels::CircuitResult result =
        scenes::levels::ParseCircuit(text, scenes::levels::CircuitFileName(kRace));
    fuzz::WriteInput(CircuitFile(), text);
    if (scenes::levels::LoadCircuitFile(CircuitFile()).error() != result.error() ||
        scenes::replays::CircuitFileHash(kRace) != scenes::replays::HashBytes(text))
        __builtin_trap();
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
