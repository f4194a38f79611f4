#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"

namespace window {

// A run of a mesh's triangles that lie close together, with a sphere around them (mesh space).
struct MeshCluster {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    engine::Vector3 center;
    float radius = 0;
};

struct ClusteredTriangles {
    std::vector<uint32_t> indices;  // every triangle once, corners in their own order, cluster by cluster
    std::vector<MeshCluster> clusters;
};

// Groups a mesh's triangles by the square of `cellSize` (across x and z) their middle lies in, so that
// scenery merged across a whole field is culled square by square instead of drawn whole wherever the
// camera looks. A mesh no wider than two squares stays one cluster; a very wide one gets larger squares,
// at most 64 a side. Every index must name a vertex.
ClusteredTriangles ClusterTriangles(const std::vector<engine::Vector3>& vertices,
                                    const std::vector<uint32_t>& indices, float cellSize);

}  // namespace window
