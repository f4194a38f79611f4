#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "scenes/levels/CentreLine.h"

namespace scenes::levels {

// The centre line's frames every two metres from its beginning, worked out once, with a grid over
// them in plan: a course's checks of what stands near the road look only at the frames near a place
// rather than walking and re-evaluating the whole line for every prop.
class RoadSamples {
  public:
    static constexpr float kStep = 2;

    struct Sample {
        float at = 0;  // distance along the line
        TrackFrame frame;
    };

    explicit RoadSamples(const CentreLine& line);

    // In order along the line.
    const std::vector<Sample>& All() const { return samples_; }
    // Half the widest road anywhere on the line.
    float HalfWidest() const { return halfWidest_; }
    // Every sample whose plan position lies within `reach` of `place` (and some a little farther), in
    // order along the line.
    std::vector<const Sample*> Near(engine::Vector3 place, float reach) const;

  private:
    int CellX(float x) const;
    int CellZ(float z) const;

    std::vector<Sample> samples_;
    float halfWidest_ = 0;
    float cellSize_ = 1, lowX_ = 0, lowZ_ = 0;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<int>> cells_;  // sample indices, rising, per cell (row-major)
};

}  // namespace scenes::levels
