/*
 * Reorders a mesh's index list so that triangles from the same grid square stand together, and
 * gives each such run a bounding sphere. ClusterTriangles measures the mesh, picks the square size
 * and then does a counting sort: count per cell, turn counts into starts, copy each triangle to
 * its cell's next place. The vertices are only read.
 */
#include "app/window/MeshClusters.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

using engine::Vector3;

// However wide a mesh, its grid has at most this many squares a side: the squares grow instead.
constexpr int kMostSquaresAcross = 64;

// The empty flag makes the first point set both corners; starting from zero would pull the origin
// into each box.
struct Bounds {
    Vector3 low, high;
    bool empty = true;

    void Add(Vector3 p) {
        if (empty) {
            low = high = p;
            empty = false;
            return;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
};

// The sphere goes around the box, so it holds every vertex but may be larger than needed: a box
// from (0, 0, 0) to (2, 4, 4) gives centre (1, 2, 2) and radius 3.
MeshCluster ClusterOf(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                      uint32_t first, uint32_t count) {
    Bounds bounds;
    for (uint32_t i = first; i < first + count; ++i)
        bounds.Add(vertices[indices[i]]);
    return {first, count, (bounds.low + bounds.high) * 0.5f, (bounds.high - bounds.low).Length() * 0.5f};
}

// The square `offset` lies in, of `count`; an offset that is not a number falls in the first.
int SquareOf(float offset, float square, int count) {
    const float at = offset / square;
    // The range is tested before the cast, since converting a float that does not fit an int is
    // undefined.
    if (at >= 0 && at < static_cast<float>(count))
        return static_cast<int>(at);
    return at >= static_cast<float>(count) ? count - 1 : 0;
}

}  // namespace

ClusteredTriangles ClusterTriangles(const std::vector<Vector3>& vertices,
                                    const std::vector<uint32_t>& indices, float cellSize) {
    ClusteredTriangles result;
    // One or two indices left over at the end are dropped.
    const size_t triangles = indices.size() / 3;
    if (triangles == 0)
        return result;
    Bounds all;
    for (uint32_t index : indices)
        all.Add(vertices[index]);
    const Vector3 size = all.high - all.low;
    const float across = std::max(size.x, size.z);
    // Not a number fails the test too, so such a mesh stays whole.
    if (!(cellSize > 0 && across > 2 * cellSize && std::isfinite(across))) {
        result.indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(triangles * 3));
        result.clusters.push_back(
            ClusterOf(vertices, result.indices, 0, static_cast<uint32_t>(triangles * 3)));
        return result;
    }
    // A mesh 1000 across with a cellSize of 5 gets squares of 15.625, so that 64 of them span it.
    const float square = std::max(cellSize, across / kMostSquaresAcross);
    // The 1 added covers the part square at the far edge: 25 over squares of 10 gives 3 columns.
    const int columns = std::min(static_cast<int>(size.x / square) + 1, kMostSquaresAcross);
    const int rows = std::min(static_cast<int>(size.z / square) + 1, kMostSquaresAcross);
    std::vector<int> cellOf(triangles);
    std::vector<uint32_t> perCell(static_cast<size_t>(columns * rows) + 1, 0);
    for (size_t t = 0; t < triangles; ++t) {
        const Vector3 middle =
            (vertices[indices[3 * t]] + vertices[indices[3 * t + 1]] + vertices[indices[3 * t + 2]]) / 3.0f;
        cellOf[t] = SquareOf(middle.z - all.low.z, square, rows) * columns +
                    SquareOf(middle.x - all.low.x, square, columns);
        // Counted one place late so that the running sum yields starts: counts 2, 0, 3 are stored
        // as 0, 2, 0, 3 and become 0, 2, 2, 5.
        ++perCell[static_cast<size_t>(cellOf[t]) + 1];
    }
    // Where each cell's triangles start, then each triangle put in its cell's run.
    for (size_t cell = 1; cell < perCell.size(); ++cell)
        perCell[cell] += perCell[cell - 1];
    // A separate copy moves forward as cells fill; perCell must keep the starts for the cluster
    // loop below.
    std::vector<uint32_t> next(perCell.begin(), perCell.end() - 1);
    result.indices.resize(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        // The increment steps the cell's triangle count; the factor 3 turns the old value into an
        // index position.
        const uint32_t at = 3 * next[static_cast<size_t>(cellOf[t])]++;
        std::copy_n(indices.begin() + static_cast<std::ptrdiff_t>(3 * t), 3, result.indices.begin() + at);
    }
    for (size_t cell = 0; cell + 1 < perCell.size(); ++cell) {
        if (perCell[cell + 1] > perCell[cell])
            result.clusters.push_back(ClusterOf(vertices, result.indices, 3 * perCell[cell],
                                                3 * (perCell[cell + 1] - perCell[cell])));
    }
    return result;
}

}  // namespace window
