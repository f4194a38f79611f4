#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/objects/GameObject.h"
#include "platform/racing/RaceTrack.h"
#include "scenes/levels/Circuit.h"
#include "scenes/levels/CourseBuilder.h"

namespace scenes::levels {

// What the scene assembly wires up: the race environment with the race kit's path at child 0 and its
// spawn points at child 1, the finish line and the fall volume.
struct CircuitHandles {
    int race = 0;
    engine::Ref<engine::GameObject> root;         // "Circuit_NN"
    engine::Ref<engine::GameObject> path;         // child 0: carries the race line
    engine::Ref<engine::GameObject> spawnPoints;  // child 1: the grid spots, front first
    engine::Ref<engine::GameObject> finishLine;   // trigger tagged "FinishLine", across the road
    engine::Ref<engine::GameObject> fallVolume;   // trigger under the whole circuit
    std::vector<engine::Ref<engine::GameObject>> track;
};

// Circuits lie on a grid of plots of their own, clear of every ramp course's plot.
engine::Vector3 CircuitPlotCentre(int race);
inline constexpr float kCircuitPlotSpacing = 2000;
engine::Vector3 CircuitRootPosition(const Circuit& circuit);

// The race line along the centre of the road in world coordinates (origin: the circuit root), a point
// every few metres from the finish line round to just before it, each with its segment's speed.
std::vector<platform::racing::TrackPoint> RaceLine(const Circuit& circuit, engine::Vector3 origin);

// Creates the circuit's objects, inactive, under the parent. The circuit must be one the loader accepted.
CircuitHandles BuildCircuit(const Circuit& circuit, engine::GameObject* parent,
                            const std::shared_ptr<const Palette>& palette);

}  // namespace scenes::levels
