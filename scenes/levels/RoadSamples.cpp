#include "scenes/levels/RoadSamples.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scenes::levels {

namespace {

// Props stand within tens of metres of the road: cells of this size keep a query to a few of them.
constexpr float kCellSize = 16;
// Bounds the grid's memory for a line that sprawls; a larger cell only means more samples per query.
constexpr int kMostCellsAcross = 256;

}  // namespace

RoadSamples::RoadSamples(const CentreLine& line) {
    // The same distances, summed the same way, as a walk along the line in two-metre steps.
    for (float s = 0; s <= line.Length(); s += kStep)
        samples_.push_back({s, line.At(s)});
    if (samples_.empty())
        return;
    float inf = std::numeric_limits<float>::max();
    float highX = -inf, highZ = -inf;
    lowX_ = inf;
    lowZ_ = inf;
    for (const Sample& sample : samples_) {
        lowX_ = std::min(lowX_, sample.frame.position.x);
        lowZ_ = std::min(lowZ_, sample.frame.position.z);
        highX = std::max(highX, sample.frame.position.x);
        highZ = std::max(highZ, sample.frame.position.z);
        halfWidest_ = std::max(halfWidest_, sample.frame.width / 2);
    }
    float span = std::max(highX - lowX_, highZ - lowZ_);
    cellSize_ = std::max(kCellSize, span / static_cast<float>(kMostCellsAcross - 1));
    columns_ = CellX(highX) + 1;
    rows_ = CellZ(highZ) + 1;
    cells_.resize(static_cast<size_t>(columns_ * rows_));
    for (size_t i = 0; i < samples_.size(); ++i) {
        const engine::Vector3& p = samples_[i].frame.position;
        cells_[static_cast<size_t>(CellZ(p.z) * columns_ + CellX(p.x))].push_back(static_cast<int>(i));
    }
}

int RoadSamples::CellX(float x) const {
    return static_cast<int>(std::floor((x - lowX_) / cellSize_));
}

int RoadSamples::CellZ(float z) const {
    return static_cast<int>(std::floor((z - lowZ_) / cellSize_));
}

std::vector<const RoadSamples::Sample*> RoadSamples::Near(engine::Vector3 place, float reach) const {
    std::vector<int> found;
    if (samples_.empty())
        return {};
    // Cells past the grid's edge hold nothing.
    const int fromX = std::max(CellX(place.x - reach), 0),
              toX = std::min(CellX(place.x + reach), columns_ - 1);
    const int fromZ = std::max(CellZ(place.z - reach), 0), toZ = std::min(CellZ(place.z + reach), rows_ - 1);
    for (int z = fromZ; z <= toZ; ++z) {
        for (int x = fromX; x <= toX; ++x) {
            const std::vector<int>& cell = cells_[static_cast<size_t>(z * columns_ + x)];
            found.insert(found.end(), cell.begin(), cell.end());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<const Sample*> near;
    near.reserve(found.size());
    for (int i : found)
        near.push_back(&samples_[static_cast<size_t>(i)]);
    return near;
}

}  // namespace scenes::levels
