// Bytes as a circuit file: the loader must refuse with a message or accept, never crash, and an accepted
// circuit must give the race kit a closed race line of finite points with a spot for every racer.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/racing/RaceTrack.h"
#include "scenes/levels/CircuitBuilder.h"
#include "scenes/levels/CircuitLoader.h"

namespace {

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    scenes::levels::CircuitResult result = scenes::levels::ParseCircuit(text, "race07.json");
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
