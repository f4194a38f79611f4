#pragma once

#include <string>
#include <vector>

#include "scenes/levels/Course.h"

// A race circuit as plain data, read from assets/circuits/raceNN.json (docs/LEVELS.md).
//
// The road is a closed loop of segments, the same kinds a ramp course has. Distances ("at", "behind")
// are metres along the centre line from the finish line, which is where the first segment begins.
namespace scenes::levels {

inline constexpr int kCircuitCount = 20;
// The race kit races at most this many cars, so every circuit has a spot on the grid for each.
inline constexpr int kMostRacers = 4;
// Every circuit is built on a plot of its own: its road fits in a square of twice this.
inline constexpr float kCircuitHalfSize = 700;

// A spot on the starting grid: `behind` metres back from the finish line, `offset` to the right.
struct GridSpot {
    float behind = 0;
    float offset = 0;
};

// Drawn beside the road only: nothing of it is solid.
enum class DressingKind { Stand, Flag, Tyres, Tree };

struct Dressing {
    DressingKind kind = DressingKind::Flag;
    float at = 0;
    float offset = 0;  // to the right of the centre line, clear of the road
};

struct Circuit {
    int race = 0;
    std::string name;
    std::string file;  // for messages

    float width = 14;
    float elevation = 60;
    float heading = 0;
    std::vector<Segment> segments;
    std::vector<GridSpot> grid;          // front to back
    std::vector<std::string> opponents;  // vehicle names the opponents race in, front first
    float opponentPace = 1;              // scales the race kit's pace of every opponent
    std::vector<Dressing> dressing;
    FallVolume fallVolume;

    // The same road as a course, for the centre line and the road meshes.
    Course AsCourse() const;
};

}  // namespace scenes::levels
